// Native work that a script starts and whose cost grows with what the script gives (markup and
// style parses, text builds, serialisations) asks, as it goes, whether it should stop: the library
// points the question at the termination requests of its running script; unset, nothing stops.
// Work that stops leaves a partial result, which no script sees: its script is being ended.
#pragma once

namespace WorkInterruption {

using Test = bool (*)();

void install(Test);
// Asks the installed test now.
bool requested();

// For loops whose steps are cheap: asks the test once every `stride` steps, and answers true from
// the first answer that was true on.
class Poll {
public:
    explicit Poll(unsigned stride = 4096) : m_stride(stride ? stride : 1), m_left(m_stride) {}

    bool stop()
    {
        if (m_stopped || --m_left)
            return m_stopped;
        m_left = m_stride;
        return m_stopped = requested();
    }

private:
    unsigned m_stride;
    unsigned m_left;
    bool m_stopped = false;
};

}  // namespace WorkInterruption
