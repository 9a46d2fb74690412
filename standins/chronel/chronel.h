// Time-string library: writes a 32-bit time (seconds since 1970 UTC) as text.
//
// Styles: 1 the date "YYYY-MM-DD", 2 the time "HH:MM:SS" (24-hour clock), 3 both,
// "YYYY-MM-DD HH:MM:SS". Flags: 128 (CHRONEL_LOCAL_TIME) shows local time, otherwise UTC;
// other bits are ignored. The result is the number of units written before the terminator,
// or 0 (buffer left holding an empty text when it has room for one) for an unknown style,
// a time the calendar cannot show, or a buffer too small for the text and its terminator.
#pragma once

#include <cstdint>

constexpr int CHRONEL_DATE = 1;
constexpr int CHRONEL_TIME = 2;
constexpr int CHRONEL_DATE_TIME = 3;
constexpr int CHRONEL_LOCAL_TIME = 128;

extern "C" int _vxGetDateChronelW(int32_t time, char16_t* buffer, int bufferUnits, int style, int flags);
