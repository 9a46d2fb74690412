/*
 * Joins prefix, text and suffix in one zero-terminated buffer and cuts it into tokens from left to
 * right. setup has to run first: without it position_ is null and nextToken answers the end. Each
 * call matches at position_, carries the resulting start state into the next match, skips
 * comments, and has the token's text decoded before a number is read from it.
 */
#include "css/parser/CSSTokenizer.h"

#include <new>

#include <cstdint>
#include <cstring>

#include "css/parser/CSSTokenizerText.h"
#include "platform/String.h"

namespace {

void appendWidened(Vector<Utf16Unit>& buffer, const char* text) {
    for (; *text; ++text)
        buffer.uncheckedAppend(static_cast<unsigned char>(*text));
}

int countLineFeeds(const Utf16Unit* from, const Utf16Unit* to) {
    int count = 0;
    for (; from < to; ++from)
        count += *from == '\n';
    return count;
}

}  // namespace

void CSSTokenizer::setup(const char* prefix, const Utf16Unit* text, size_t length, const char* suffix) {
    // The 2 stands for the closing zero units: "@-webkit-value{" and "} " give 15 + 2 + 2 = 19.
    size_t wrapping = std::strlen(prefix) + std::strlen(suffix) + 2;
    // Subtracting on the right keeps the comparison free of overflow for a huge length.
    if (length > static_cast<size_t>(INT32_MAX) - wrapping)
        length = 0;
    Vector<Utf16Unit> buffer;
    // A sheet's text can be as long as the budget allows: a block the heap refuses ends the parse.
    if (!buffer.tryReserveCapacity(wrapping + length))
        throw std::bad_alloc();
    appendWidened(buffer, prefix);
    buffer.append(text, length);
    appendWidened(buffer, suffix);
    buffer.uncheckedAppend(0);
    buffer.uncheckedAppend(0);
    buffer_ = std::move(buffer);
    // Taken after the move, since position_ must point into the storage that buffer_ now owns.
    position_ = buffer_.data();
    ended_ = false;
    interruption_ = WorkInterruption::Poll();
    kind_ = 0;
    text_ = position_;
    length_ = 0;
    number_ = 0;
}

int CSSTokenizer::nextToken() {
    for (;;) {
        if (!position_ || ended_ || !*position_) {
            ended_ = true;
            kind_ = 0;
            length_ = 0;
            return kind_;
        }
        CSSTokenMatch match = matchCSSToken(position_, state_, interruption_);
        // Checked before position_ and state_ change, so a match that touched the end leaves no
        // trace; the next round answers 0.
        if (match.reachedEnd) {
            ended_ = true;
            continue;
        }
        Utf16Unit* start = position_;
        position_ += match.end - start;
        state_ = match.nextState;
        if (match.isComment || match.kind == tokenKindNumber(CSSTokenKind::WHITESPACE))
            lineNumber_ += countLineFeeds(start, position_);
        if (match.isComment)
            continue;
        kind_ = match.kind;
        CSSTokenText text = cssTokenText(kind_, start, static_cast<int>(position_ - start));
        text_ = text.characters;
        length_ = text.length;
        number_ = 0;
        if (cssTokenValueKind(kind_) == CSSTokenValueKind::Number) {
            int suffix = cssTokenUnitSuffixLength(kind_);
            // "12px" has length 4 and a suffix of 2, so only "12" is converted.
            number_ = charactersToDouble(text_, length_ > suffix ? length_ - suffix : 0);
        }
        return kind_;
    }
}
