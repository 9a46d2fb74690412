/*
 * Converts between an OLE date number and calendar parts. Both directions pass through a count of
 * days from 1970-01-01, with kEpochOffset as the shift between the two day numberings. The time of
 * day is handled apart from the days, as a fraction whose size counts and whose sign does not.
 * Each conversion checks its range and writes its output only on success.
 */
#include "ado/ole_date.h"

#include <cmath>

namespace {

constexpr double kFirstDate = -657434.0;       // 0100-01-01
constexpr double kPastLastDate = 2958466.0;    // 10000-01-01
constexpr long kEpochOffset = 25569;           // 1899-12-30 to 1970-01-01
constexpr int kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
long daysFromCivil(long year, unsigned month, unsigned day) {
    // Years are counted from March, which puts the leap day at the very end; January and February
    // belong to the year before.
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    // The term in 153 gives the days before a month counted from March: 0 for March, 31 for April,
    // 61 for May.
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era is 400 years or 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    return era * 146097 + static_cast<long>(dayOfEra) - 719468;
}

void civilFromDays(long days, int& year, int& month, int& day) {
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(static_cast<long>(yearOfEra) + era * 400 + (month <= 2));
}

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool VariantTimeToSystemTime(DATE date, SYSTEMTIME& time) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused before the
    // cast to long.
    if (!(date >= kFirstDate && date < kPastLastDate))
        return false;
    double whole = std::trunc(date);
    long days = static_cast<long>(whole);
    // Before 1899-12-30 the fraction still counts forward from the start of the day.
    long seconds = std::lround(std::fabs(date - whole) * kSecondsPerDay);
    // Rounding can fill the day: 1.999999 leaves 86399.91 seconds, rounded to 86400, and becomes
    // day 2 at 00:00:00.
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        ++days;
    }
    SYSTEMTIME result;
    civilFromDays(days - kEpochOffset, result.wYear, result.wMonth, result.wDay);
    // The carry above can push the last moment of 9999-12-31 into year 10000, which the test on
    // the input lets through.
    if (result.wYear > 9999)
        return false;
    result.wHour = static_cast<int>(seconds / 3600);
    result.wMinute = static_cast<int>(seconds / 60 % 60);
    result.wSecond = static_cast<int>(seconds % 60);
    time = result;
    return true;
}

bool SystemTimeToVariantTime(const SYSTEMTIME& time, DATE& date) {
    if (time.wYear < 100 || time.wYear > 9999 || time.wMonth < 1 || time.wMonth > 12 || time.wDay < 1 ||
        time.wDay > daysInMonth(time.wYear, time.wMonth) || time.wHour < 0 || time.wHour > 23 ||
        time.wMinute < 0 || time.wMinute > 59 || time.wSecond < 0 || time.wSecond > 59)
        return false;
    long days = daysFromCivil(time.wYear, static_cast<unsigned>(time.wMonth), static_cast<unsigned>(time.wDay)) +
                kEpochOffset;
    double fraction = (time.wHour * 3600.0 + time.wMinute * 60.0 + time.wSecond) / kSecondsPerDay;
    // Before 1899-12-30 the fraction is subtracted, so day -1 at 06:00 is -1.25, the form the
    // other direction reads with fabs.
    date = days >= 0 ? days + fraction : days - fraction;
    return true;
}
