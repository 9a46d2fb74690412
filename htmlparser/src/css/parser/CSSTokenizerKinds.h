// Token kinds of the CSS tokenizer and what each one carries.
#pragma once

enum class CSSTokenKind : int {
    EndOfInput = 0,
#define CSS_TOKEN_KIND(name, number, value, suffix) name = number,
#include "css/parser/CSSTokenizerKindList.h"
#undef CSS_TOKEN_KIND
};

enum class CSSTokenValueKind { None, Text, Number };

inline int tokenKindNumber(CSSTokenKind kind) {
    return static_cast<int>(kind);
}

// The kind's name as the grammar spells it; null for single-character kinds and the end of input.
const char* cssTokenKindName(int kind);
// None for single-character kinds and the end of input.
CSSTokenValueKind cssTokenValueKind(int kind);
// Units of the text after the number that the value leaves out ("px" of PXS).
int cssTokenUnitSuffixLength(int kind);
