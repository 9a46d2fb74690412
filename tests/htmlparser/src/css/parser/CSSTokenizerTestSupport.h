// Tokenizes a text and lists its tokens compactly: "IDENT a|WHITESPACE|'{'|PXS 5|EOF".
#pragma once

#include <cstdio>
#include <string>

#include "css/parser/CSSTokenizer.h"
#include "css/parser/CSSTokenizerKinds.h"
#include "os/utf8_conversion.h"

inline std::string describeToken(const CSSTokenizer& tokenizer) {
    int kind = tokenizer.kind();
    if (!kind)
        return "EOF";
    const char* name = cssTokenKindName(kind);
    if (!name)
        return std::string("'") + static_cast<char>(kind) + "'";
    std::string text = name;
    if (cssTokenValueKind(kind) == CSSTokenValueKind::Text)
        text += " " + OS::utf8FromWide(std::u16string(tokenizer.characters(), tokenizer.length()));
    if (cssTokenValueKind(kind) == CSSTokenValueKind::Number) {
        char number[40];
        std::snprintf(number, sizeof number, " %.6lg", tokenizer.number());
        text += number;
    }
    return text;
}

// Every token up to and including the end of input, in a buffer without prefix or suffix.
inline std::string describeTokens(const std::u16string& text, CSSStartState state = CSSStartState::Normal) {
    CSSTokenizer tokenizer;
    if (state != CSSStartState::Normal) {
        // The start state survives a new set-up: enter it through a token that sets it.
        const char16_t* opener = state == CSSStartState::MediaQuery ? u"@media " : u"@-webkit-define ";
        tokenizer.setup("", opener, std::char_traits<char16_t>::length(opener), "");
        tokenizer.nextToken();
    }
    tokenizer.setup("", text.data(), text.size(), "");
    std::string result;
    do {
        tokenizer.nextToken();
        result += (result.empty() ? "" : "|") + describeToken(tokenizer);
    } while (tokenizer.kind());
    return result;
}
