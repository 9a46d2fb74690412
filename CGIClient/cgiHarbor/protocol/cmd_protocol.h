// A command line for a local service: the name, then each field after one TAB, in UTF-16.
#pragma once

#include <cstddef>
#include <string>

class CCmdProtocol {
public:
    CCmdProtocol();
    virtual ~CCmdProtocol() = default;

    // length -1: up to the terminator. A null text appends an empty field.
    CCmdProtocol& Append(const char16_t* text, int length = -1);
    CCmdProtocol& Append(int value);
    CCmdProtocol& Append(unsigned value);

    const char16_t* c_str() const { return text_.c_str(); }
    size_t size() const { return text_.size(); }
    // The bytes on the wire: UTF-16LE with the terminating zero unit.
    size_t WireBytes() const { return (text_.size() + 1) * 2; }

private:
    std::u16string separator_;
    std::u16string text_;
    bool first_;
};
