#include "html/parser/TitleSearchMemo.h"

namespace {

constexpr uintptr_t sampleSpacing = 64;
constexpr unsigned stateBits = 4;

}  // namespace

void TitleSearchMemo::forget()
{
    m_known.clear();
    m_reached.clear();
    m_searching = m_stoppedAtKnown = false;
}

void TitleSearchMemo::start()
{
    m_reached.clear();
    m_searching = true;
    m_stoppedAtKnown = false;
}

bool TitleSearchMemo::knownEmpty(const Utf16Unit* position, unsigned stateKey)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(position);
    if (address / sizeof(Utf16Unit) % sampleSpacing)
        return false;
    const uint64_t key = static_cast<uint64_t>(address) << stateBits | stateKey;
    if (m_known.count(key))
        return m_stoppedAtKnown = true;
    m_reached.push_back(key);
    return false;
}

void TitleSearchMemo::finish(bool foundNone)
{
    if (foundNone && m_searching)
        m_known.insert(m_reached.begin(), m_reached.end());
    m_reached.clear();
    m_searching = m_stoppedAtKnown = false;
}
