// The CSS tokenizer: turns a buffer of UTF-16 units into tokens, one per call.
// The buffer is a prefix, the text and a suffix followed by two zero units; the first zero unit
// ends the input. A token that touches the end (one that could still have grown there) is lost,
// and the end of input, once reached, is answered to every later call. A scan that the work
// interruption asks to stop reaches the end there.
#pragma once

#include <cstddef>

#include "css/parser/CSSTokenizerRules.h"
#include "platform/UnicodeTypes.h"
#include "platform/Vector.h"
#include "platform/WorkInterruption.h"

class CSSTokenizer {
public:
    // Replaces the buffer: prefix and suffix are 8-bit texts, widened. A buffer that would pass
    // INT32_MAX units is made without the text. Positions and the interruption's poll are reset,
    // the start state is not.
    void setup(const char* prefix, const Utf16Unit* text, size_t length, const char* suffix);

    // Scans the next token, computes its text and value, and answers its kind (0 at the end).
    int nextToken();

    int kind() const { return kind_; }
    // The token's decoded text inside the buffer (not terminated); set for every token.
    const Utf16Unit* characters() const { return text_; }
    int length() const { return length_; }
    // The number of a numeric token, read from its text without the unit suffix.
    double number() const { return number_; }

    int lineNumber() const { return lineNumber_; }
    void setLineNumber(int line) { lineNumber_ = line; }
    CSSStartState startState() const { return state_; }

    const Utf16Unit* buffer() const { return buffer_.data(); }
    size_t bufferLength() const { return buffer_.size(); }

private:
    Vector<Utf16Unit> buffer_;
    Utf16Unit* position_ = nullptr;
    bool ended_ = false;
    CSSStartState state_ = CSSStartState::Normal;
    int lineNumber_ = 0;
    int kind_ = 0;
    Utf16Unit* text_ = nullptr;
    int length_ = 0;
    double number_ = 0;
    WorkInterruption::Poll interruption_;
};
