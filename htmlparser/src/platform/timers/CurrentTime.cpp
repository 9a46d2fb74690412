#include "platform/timers/CurrentTime.h"

#include "os/clock.h"

#include <cstdlib>

namespace WTF {

namespace {

// Counter and tick count may disagree by this much before the wall clock is read again.
constexpr int64_t kCounterDriftMs = 500;
// Elapsed counter and wall-clock time may disagree by this much within one calibration.
constexpr double kCalibrationDriftMs = 31.25;
// A result this much smaller than the previous one is hidden.
constexpr double kHiddenStepBackMs = 2000;

int64_t counterDeltaMs(int64_t delta, int64_t frequency) {
    return delta / frequency * 1000 + delta % frequency * 1000 / frequency;
}

}  // namespace

double CurrentTimeCalibration::highResolutionMs() {
    OS::Clock& clock = OS::clock();
    int64_t counter = clock.performanceCounter();
    uint32_t tick = clock.tickCount();
    if (m_haveReading) {
        int64_t tickElapsed = static_cast<uint32_t>(tick - m_lastTick);
        int64_t counterElapsed = counterDeltaMs(counter - m_lastCounter, m_frequency);
        if (std::llabs(tickElapsed - counterElapsed) > kCounterDriftMs)
            m_synced = false;
    }
    m_haveReading = true;
    m_lastCounter = counter;
    m_lastTick = tick;
    return counter * 1000.0 / m_frequency;
}

double CurrentTimeCalibration::nowMs() {
    OS::Clock& clock = OS::clock();
    double lowMs = static_cast<double>(clock.wallClockMs());
    if (!m_counterQueried) {
        m_counterQueried = true;
        int64_t frequency = clock.performanceFrequency();
        m_frequency = frequency > 0 ? frequency : 0;
    }
    if (!m_frequency)
        return lowMs;

    double highMs = highResolutionMs();
    if (!m_synced) {
        m_syncLowMs = static_cast<double>(clock.wallClockMs());
        m_syncHighMs = highMs;
        m_synced = true;
    }
    double elapsedHighMs = highMs - m_syncHighMs;
    double resultMs = m_syncLowMs + elapsedHighMs;
    double elapsedLowMs = lowMs - m_syncLowMs;
    if (elapsedHighMs - elapsedLowMs > kCalibrationDriftMs || elapsedLowMs - elapsedHighMs > kCalibrationDriftMs)
        m_synced = false;

    if (resultMs < m_lastReturnedMs && m_lastReturnedMs - resultMs < kHiddenStepBackMs)
        return m_lastReturnedMs;
    m_lastReturnedMs = resultMs;
    return resultMs;
}

double currentTime() {
    static CurrentTimeCalibration calibration;
    return calibration.nowMs() / 1000.0;
}

}  // namespace WTF
