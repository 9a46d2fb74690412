/*
 * Remembers reader positions from which a search found no end tag, so that a later search can stop
 * there. A search calls start, asks knownEmpty at positions that are due, and ends with finish,
 * which keeps or drops what it noted.
 */
#include "html/parser/TitleSearchMemo.h"

namespace {

constexpr uintptr_t runLength = 64;

}  // namespace

size_t TitleSearchMemo::KeyHash::operator()(const Key& key) const
{
    uint64_t h = 0;
    for (const uint64_t word : key)
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h ^ h >> 32);
}

void TitleSearchMemo::forget()
{
    m_known.clear();
    m_reached.clear();
    m_searching = m_stoppedAtKnown = false;
}

void TitleSearchMemo::start()
{
    m_reached.clear();
    m_lastRun = 0;
    m_searching = true;
    m_stoppedAtKnown = false;
}

bool TitleSearchMemo::due(const Utf16Unit* position)
{
    // Runs follow memory addresses, 128 bytes each: 0x1000 and 0x107E both fall in run 32, and
    // 0x1080 begins run 33.
    const uintptr_t run = reinterpret_cast<uintptr_t>(position) / sizeof(Utf16Unit) / runLength;
    if (run == m_lastRun)
        return false;
    m_lastRun = run;
    return true;
}

bool TitleSearchMemo::knownEmpty(const Utf16Unit* position, const ReaderState& state)
{
    // Address (48 bits) and the small fields in the first word, the tail's units in the others.
    Key key = { static_cast<uint64_t>(reinterpret_cast<uintptr_t>(position)) << 16 | state.tailLength << 12
                    | state.decodedDistance << 8 | state.quote << 2 | state.inEndTag << 1 | state.escaped,
                0, 0 };
    // Four units fit in a word, so tail unit 5 goes to bits 16 to 31 of the third word.
    for (unsigned i = 0; i < state.tailLength; ++i)
        key[1 + i / 4] |= static_cast<uint64_t>(state.tail[i]) << (i % 4 * 16);
    if (m_known.count(key))
        return m_stoppedAtKnown = true;
    m_reached.push_back(key);
    return false;
}

void TitleSearchMemo::finish(bool foundNone)
{
    // If forget() ran during the search, m_searching is false and the positions noted since are
    // dropped too.
    if (foundNone && m_searching)
        m_known.insert(m_reached.begin(), m_reached.end());
    m_reached.clear();
    m_searching = m_stoppedAtKnown = false;
}
