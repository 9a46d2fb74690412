// The longest match of the CSS token rules at one position of the buffer.
#pragma once

#include "css/parser/CSSTokenizerKinds.h"
#include "platform/UnicodeTypes.h"
#include "platform/WorkInterruption.h"

enum class CSSStartState { Normal, MediaQuery, ForKeyword };

struct CSSTokenMatch {
    // True when the search read the first zero unit while some rule could still have grown:
    // the token is dropped and the input has ended.
    bool reachedEnd = false;
    bool isComment = false;  // the match is a comment, which yields no token
    int kind = 0;
    const Utf16Unit* end = nullptr;
    CSSStartState nextState = CSSStartState::Normal;
};

// The match at start, which must not be a zero unit. Rules are tried in their order of priority;
// among matches of equal length the earlier rule wins. Once `interruption` asks to stop, the
// match reaches the end.
CSSTokenMatch matchCSSToken(const Utf16Unit* start, CSSStartState state, WorkInterruption::Poll& interruption);
