// Messages built the way a peer builds them, without the serializer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct RawMessage {
    std::vector<uint8_t> bytes;

    // Appends the length as its four raw bytes in host order, then the data without padding. On a
    // little-endian host a length of 3 gives 03 00 00 00 and three bytes.
    void Item(const void* data, uint32_t length) {
        const auto* p = static_cast<const uint8_t*>(data);
        const auto* l = reinterpret_cast<const uint8_t*>(&length);
        bytes.insert(bytes.end(), l, l + 4);
        bytes.insert(bytes.end(), p, p + length);
    }
    void Int(int32_t value) { Item(&value, 4); }
    void Wide(const std::u16string& text) {
        // The length is in bytes and counts the terminator: two characters give (2 + 1) * 2 = 6.
        Item(text.c_str(), static_cast<uint32_t>((text.size() + 1) * 2));
    }
    void Wide(const std::string& ascii) { Wide(std::u16string(ascii.begin(), ascii.end())); }
    void Header(int32_t returnCode, uint32_t flags = 0, uint32_t length = 16) {
        // What is not set below stays zero. The length must be at least 12, because the return
        // code fills bytes 8 to 11.
        std::vector<uint8_t> header(length, 0);
        header[0] = 0x20;
        header[1] = 0xAC;
        std::memcpy(&header[4], &flags, 4);
        std::memcpy(&header[8], &returnCode, 4);
        Item(header.data(), length);
    }
    // Version, header, name and identifier.
    static RawMessage Start(int32_t returnCode, uint32_t flags = 0) {
        RawMessage m;
        m.Int(1);
        m.Header(returnCode, flags);
        m.Wide(u"CMDHSAV2_DATA");
        m.Wide(u"0105CMDHSAV2_DATA1_2_3");
        return m;
    }
    uint32_t size() const { return static_cast<uint32_t>(bytes.size()); }
};
