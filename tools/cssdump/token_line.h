// One line of cssdump's token listing.
#pragma once

#include <string>

#include "css/parser/CSSTokenizer.h"

// The kind's name, a space and the text or number when the kind carries one; a single-character
// token as that character in single quotes; "EOF" for the end of input.
std::string tokenLine(const CSSTokenizer& tokenizer);
