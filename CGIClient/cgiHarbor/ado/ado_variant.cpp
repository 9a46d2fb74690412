/*
 * Turns a variant into a 32-bit time: integers pass through unchanged, while DateToTime splits a
 * date into its parts and lets mktime count them as local time.
 */
#include "ado/ado_variant.h"

#include <ctime>
#include <limits>

#include "ado/ole_date.h"

namespace ADOHelper {

bool CADOVariant::GetAbsoluteTime(int32_t& time) const {
    switch (value_.vt()) {
    case VT_EMPTY:
    case VT_NULL:
        time = 0;
        return true;
    case VT_I4:
    case VT_INT:
        time = value_.as<int32_t>();
        return true;
    case VT_DATE:
        time = DateToTime(value_.as<DATE>());
        return true;
    default:
        return false;
    }
}

int32_t DateToTime(DATE date) {
    SYSTEMTIME parts{-1, -1, -1, -1, -1, -1};
    if (!VariantTimeToSystemTime(date, parts))
        return -1;
    std::tm local{};
    // tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    local.tm_year = parts.wYear - 1900;
    local.tm_mon = parts.wMonth - 1;
    local.tm_mday = parts.wDay;
    local.tm_hour = parts.wHour;
    local.tm_min = parts.wMinute;
    local.tm_sec = parts.wSecond;
    local.tm_isdst = -1;  // the zone's rules decide whether summer time applies
    std::time_t seconds = std::mktime(&local);
    // An mktime failure, itself -1, passes this test and is returned as the same -1.
    if (seconds < std::numeric_limits<int32_t>::min() || seconds > std::numeric_limits<int32_t>::max())
        return -1;
    return static_cast<int32_t>(seconds);
}

}  // namespace ADOHelper
