#include "platform/Base64.h"

#include <array>
#include <cstdint>

namespace WebCore {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kFill = '=';
constexpr uint8_t kInvalid = 0xFF;

constexpr std::array<uint8_t, 256> makeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& value : table)
        value = kInvalid;
    for (uint8_t value = 0; value < 64; ++value)
        table[static_cast<uint8_t>(kAlphabet[value])] = value;
    table[static_cast<uint8_t>(kFill)] = 0;
    return table;
}

constexpr std::array<uint8_t, 256> kDecodeTable = makeDecodeTable();

char encoded(unsigned value) { return kAlphabet[value & 0x3F]; }

}  // namespace

bool base64Decode(const Vector<char>& input, Vector<char>& output) {
    output.clear();
    if (input.size() > UINT32_MAX)
        return false;
    return base64Decode(input.data(), static_cast<unsigned>(input.size()), output);
}

bool base64Decode(const char* input, unsigned length, Vector<char>& output) {
    output.clear();
    if (!length)
        return true;
    while (length && input[length - 1] == kFill)
        --length;

    // The values go into the output first; the bytes then overwrite them from the front.
    output.grow(length);
    uint8_t* values = reinterpret_cast<uint8_t*>(output.data());
    for (unsigned i = 0; i < length; ++i) {
        uint8_t value = kDecodeTable[static_cast<uint8_t>(input[i])];
        if (value == kInvalid)
            return false;
        values[i] = value;
    }

    uint64_t byteCount = length - (static_cast<uint64_t>(length) + 3) / 4;
    if (!byteCount || (byteCount + 2) / 3 * 4 < length)
        return false;

    uint8_t* bytes = values;
    uint64_t from = 0;
    uint64_t to = 0;
    for (; byteCount - to >= 3; from += 4, to += 3) {
        uint8_t a = values[from], b = values[from + 1], c = values[from + 2], d = values[from + 3];
        bytes[to] = static_cast<uint8_t>(a << 2 | b >> 4);
        bytes[to + 1] = static_cast<uint8_t>(b << 4 | c >> 2);
        bytes[to + 2] = static_cast<uint8_t>(c << 6 | d);
    }
    if (to < byteCount) {
        uint8_t a = values[from], b = values[from + 1];
        bytes[to++] = static_cast<uint8_t>(a << 2 | b >> 4);
        if (to < byteCount)
            bytes[to++] = static_cast<uint8_t>(b << 4 | values[from + 2] >> 2);
    }
    output.shrink(byteCount);
    return true;
}

void base64Encode(const Vector<char>& input, Vector<char>& output, bool insertLineFeeds) {
    output.clear();
    size_t length = input.size();
    if (!length || length > kBase64MaxEncodeInput)
        return;

    uint64_t outputLength = (static_cast<uint64_t>(length) + 2) / 3 * 4;
    bool lineFeeds = insertLineFeeds && outputLength > kBase64LineLength;
    if (lineFeeds)
        outputLength += (outputLength - 1) / kBase64LineLength;
    output.grow(outputLength);

    const uint8_t* in = reinterpret_cast<const uint8_t*>(input.data());
    char* out = output.data();
    uint64_t written = 0;  // characters, line feeds not counted
    auto breakLine = [&] {
        if (lineFeeds && written && written % kBase64LineLength == 0)
            *out++ = '\n';
    };

    size_t from = 0;
    for (; length - from >= 3; from += 3, written += 4) {
        breakLine();
        *out++ = encoded(in[from] >> 2);
        *out++ = encoded(in[from] << 4 | in[from + 1] >> 4);
        *out++ = encoded(in[from + 1] << 2 | in[from + 2] >> 6);
        *out++ = encoded(in[from + 2]);
    }
    if (from < length) {
        breakLine();
        *out++ = encoded(in[from] >> 2);
        if (length - from == 2) {
            *out++ = encoded(in[from] << 4 | in[from + 1] >> 4);
            *out++ = encoded(in[from + 1] << 2);
        } else {
            *out++ = encoded(in[from] << 4);
        }
    }
    char* end = output.data() + outputLength;
    while (out < end)
        *out++ = kFill;
}

}  // namespace WebCore
