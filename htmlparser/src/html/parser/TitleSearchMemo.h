// Where searches for a title's end tag went on to the end of the write's input without finding
// one, each position with the raw-text reader's state there. A later search that reaches such a
// position in the same state reads the same units the same way from there, so it finds none
// either and can stop. Positions are kept only at every 64th unit address and only once the
// reader has taken eight plain input units in a row, so that the state there is the key alone:
// the text a stopper or comment start could match is those units, for every search alike.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/UnicodeTypes.h"

class TitleSearchMemo {
public:
    static constexpr unsigned plainRunNeeded = 8;

    // The input changed other than by being read: what is known no longer holds, and a search
    // under way keeps nothing.
    void forget();
    // A search starts; positions it reaches are kept once it ends without an end tag.
    void start();
    bool searching() const { return m_searching; }
    // Whether a search that ended without an end tag reached |position| in the state |stateKey|;
    // otherwise the position is noted for this search. Only sample positions are looked at.
    bool knownEmpty(const Utf16Unit* position, unsigned stateKey);
    // Whether this search stopped at a known position.
    bool stoppedAtKnown() const { return m_stoppedAtKnown; }
    // The search ended; |foundNone| when it read to the end of the input without an end tag.
    void finish(bool foundNone);

private:
    std::unordered_set<uint64_t> m_known;
    std::vector<uint64_t> m_reached;
    bool m_searching = false;
    bool m_stoppedAtKnown = false;
};
