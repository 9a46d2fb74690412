/*
 * Formats a time in two steps: break it into calendar parts, then print the chosen style into a
 * local array and widen it into the caller's buffer.
 */
#include "chronel.h"

#include <cstdio>
#include <ctime>

extern "C" int _vxGetDateChronelW(int32_t time, char16_t* buffer, int bufferUnits, int style, int flags) {
    if (!buffer || bufferUnits <= 0)
        return 0;
    // Done before anything can fail, so the later error returns leave an empty text.
    buffer[0] = 0;
    std::time_t seconds = time;
    std::tm parts{};
    bool converted = (flags & CHRONEL_LOCAL_TIME) ? ::localtime_r(&seconds, &parts) : ::gmtime_r(&seconds, &parts);
    if (!converted)
        return 0;
    char text[64];
    int length;
    switch (style) {
    case CHRONEL_DATE:
        // tm_year counts from 1900 and tm_mon from 0, so time 0 in UTC prints as 1970-01-01.
        length = std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                               parts.tm_mday);
        break;
    case CHRONEL_TIME:
        length = std::snprintf(text, sizeof text, "%02d:%02d:%02d", parts.tm_hour, parts.tm_min, parts.tm_sec);
        break;
    case CHRONEL_DATE_TIME:
        length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900,
                               parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
        break;
    default:
        return 0;
    }
    // The terminator needs a unit too: a 10-character date fits in 11 units but not in 10.
    if (length < 0 || length >= bufferUnits)
        return 0;
    for (int i = 0; i <= length; ++i)
        buffer[i] = static_cast<unsigned char>(text[i]);
    return length;
}
