// UTF-16 to UTF-8, each code unit on its own: a surrogate pair becomes two three-byte sequences.
#pragma once

// A new heap text (release with free), or null for a null text or no memory.
char* Utf16ToUtf8(const char16_t* text);

// Owns the UTF-8 form of a UTF-16 text.
class Utf8Text {
public:
    explicit Utf8Text(const char16_t* text);
    ~Utf8Text();
    Utf8Text(const Utf8Text&) = delete;
    Utf8Text& operator=(const Utf8Text&) = delete;

    // Never null: a failed conversion reads as "".
    const char* c_str() const { return text_ ? text_ : ""; }

private:
    char* text_;
};
