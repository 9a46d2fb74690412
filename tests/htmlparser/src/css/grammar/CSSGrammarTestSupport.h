// Helpers of the grammar tests: a sheet's rules as one text, and long texts made of one piece.
#pragma once

#include <string>

#include "css/CSSRule.h"
#include "tests/htmlparser/src/css/CSSObjectModelSupport.h"

namespace csstest {

// Each rule's cssText followed by "|".
inline std::string rulesOf(CSSStyleSheet* sheet)
{
    std::string out;
    for (unsigned i = 0; i < sheet->length(); ++i)
        out += text(static_cast<CSSRule*>(sheet->item(i))->cssText()) + "|";
    return out;
}

// The head followed by count copies of the piece.
inline std::string repeated(const std::string& head, const std::string& piece, unsigned count)
{
    std::string out = head;
    out.reserve(head.size() + piece.size() * count);
    for (unsigned i = 0; i < count; ++i)
        out += piece;
    return out;
}

}  // namespace csstest
