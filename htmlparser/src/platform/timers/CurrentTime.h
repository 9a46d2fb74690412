// Wall-clock time with sub-millisecond resolution, kept in step with the system clock.
#pragma once

#include <cstdint>

namespace WTF {

// Seconds since 1970-01-01 UTC.
double currentTime();

// Joins the coarse wall clock with the high-resolution counter. The counter gives the
// resolution; the wall clock is re-read whenever the two drift apart, and small steps back
// are hidden so that callers see a steady time.
class CurrentTimeCalibration {
public:
    // Milliseconds since 1970-01-01 UTC.
    double nowMs();

private:
    double highResolutionMs();

    bool m_counterQueried = false;
    int64_t m_frequency = 0;  // 0: no high-resolution counter
    bool m_synced = false;
    double m_syncLowMs = 0;
    double m_syncHighMs = 0;
    bool m_haveReading = false;
    int64_t m_lastCounter = 0;
    uint32_t m_lastTick = 0;
    double m_lastReturnedMs = 0;
};

}  // namespace WTF
