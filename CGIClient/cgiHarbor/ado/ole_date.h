// OLE dates (days since 1899-12-30, the fraction the time of day) to calendar parts and back.
#pragma once

#include "ado/variant.h"

struct SYSTEMTIME {
    int wYear = 0;
    int wMonth = 0;  // 1 to 12
    int wDay = 0;
    int wHour = 0;
    int wMinute = 0;
    int wSecond = 0;
};

// Years 100 to 9999; the time rounds to the nearest second. False outside that range.
bool VariantTimeToSystemTime(DATE date, SYSTEMTIME& time);
// The reverse, for valid calendar parts in the same range; false otherwise.
bool SystemTimeToVariantTime(const SYSTEMTIME& time, DATE& date);
