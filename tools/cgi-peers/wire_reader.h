// Reads the length-prefixed items of a service message, written apart from the program's own
// serializer so that a fault in one is not mirrored in the other.
#pragma once

#include <cstdint>
#include <string>

namespace peers {

class WireReader {
public:
    explicit WireReader(const std::string& bytes) : bytes_(bytes) {}

    bool Word(uint32_t& value);
    // One item: its length field, then that many bytes.
    bool Item(std::string& content);
    bool IntItem(int32_t& value);
    // A UTF-16LE item with its terminating unit, given back as UTF-8.
    bool WideItem(std::string& utf8);
    size_t Offset() const { return offset_; }
    std::string Rest() const { return bytes_.substr(offset_); }

private:
    const std::string& bytes_;
    size_t offset_ = 0;
};

// UTF-16LE bytes (an odd last byte is dropped) as UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16LeToUtf8(const std::string& bytes);
// UTF-8 as UTF-16LE bytes with a terminating zero unit.
std::string Utf8ToUtf16LeZ(const std::string& utf8);
std::string Hex(const std::string& bytes);

}  // namespace peers
