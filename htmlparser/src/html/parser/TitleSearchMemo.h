// Where searches for a title's end tag went on to the end of the write's input without finding
// one, each position with the raw-text reader's state there. A later search that reaches such a
// position in the same state reads the same units the same way from there, so it finds none
// either and can stop. A search looks at the first position it reaches in each run of 64 unit
// addresses; searches in the same state reach the same positions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/UnicodeTypes.h"

class TitleSearchMemo {
public:
    // The longest text the reader matches backwards: the end-tag stopper "</title".
    static constexpr unsigned tailCapacity = 7;
    // Distances from the last decoded reference at or past this one read alike.
    static constexpr unsigned farDistance = 8;

    // What decides how the raw-text reader reads on from a position.
    struct ReaderState {
        bool escaped = false;
        bool inEndTag = false;  // past "</title", looking for the '>'
        unsigned quote = 0;     // the open quote in the end tag
        unsigned decodedDistance = farDistance;
        unsigned tailLength = 0;
        Utf16Unit tail[tailCapacity] = {};  // the last units of the raw text
    };

    // The input changed other than by being read: what is known no longer holds, and a search
    // under way keeps nothing.
    void forget();
    // A search starts; positions it reaches are kept once it ends without an end tag.
    void start();
    bool searching() const { return m_searching; }
    // Whether the search looks at |position|: the first it reaches in a run of 64 addresses.
    bool due(const Utf16Unit* position);
    // Whether a search that ended without an end tag reached |position| in |state|; otherwise
    // the position is noted for this search.
    bool knownEmpty(const Utf16Unit* position, const ReaderState& state);
    // Whether this search stopped at a known position.
    bool stoppedAtKnown() const { return m_stoppedAtKnown; }
    // The search ended; |foundNone| when it read to the end of the input without an end tag.
    void finish(bool foundNone);

private:
    using Key = std::array<uint64_t, 3>;
    struct KeyHash {
        size_t operator()(const Key&) const;
    };

    std::unordered_set<Key, KeyHash> m_known;
    std::vector<Key> m_reached;
    uintptr_t m_lastRun = 0;
    bool m_searching = false;
    bool m_stoppedAtKnown = false;
};
