/*
 * Converts between bytes and Base64 text using tables built at compile time. Decoding turns four
 * characters into three bytes, and encoding turns three bytes into four characters by two lookups
 * of 12 bits each. Both work out the exact output size first, grow the output once and then write
 * straight into it, so the size formulas and the loops must agree.
 */
#include "platform/Base64.h"

#include <array>
#include <cstdint>
#include <cstring>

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
    // The fill reads as 0 rather than as invalid, so an '=' left inside the text passes the check
    // in the decoder.
    table[static_cast<uint8_t>(kFill)] = 0;
    return table;
}

constexpr std::array<uint8_t, 256> kDecodeTable = makeDecodeTable();

// The two characters of every 12-bit value, for encoding half a group at a time.
constexpr std::array<char, 8192> makePairTable() {
    std::array<char, 8192> table{};
    for (unsigned value = 0; value < 4096; ++value) {
        // Each value owns two neighbouring characters: 65 is 1 and 1 in six-bit halves, so "BB"
        // sits at 130 and 131.
        table[value * 2] = kAlphabet[value >> 6];
        table[value * 2 + 1] = kAlphabet[value & 0x3F];
    }
    return table;
}

constexpr std::array<char, 8192> kPairTable = makePairTable();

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
    // Drops any number of fill characters; the checks below use only what remains.
    while (length && input[length - 1] == kFill)
        --length;

    // Takes away one for each group begun: 4 characters give 3 bytes, 3 give 2 and 2 give 1.
    uint64_t byteCount = length - (static_cast<uint64_t>(length) + 3) / 4;
    // Refuses text that was only fill, and a single character left over after full groups, which
    // carries too few bits for a byte. For 5 characters the count is 3 bytes, which need only 4
    // characters, so 4 < 5 fails.
    if (!byteCount || (byteCount + 2) / 3 * 4 < length)
        return false;
    output.grow(byteCount);

    // Every character left is read once: kInvalid has the top bit set, the values do not.
    const uint8_t* in = reinterpret_cast<const uint8_t*>(input);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(output.data());
    uint64_t from = 0;
    uint64_t to = 0;
    for (; byteCount - to >= 3; from += 4, to += 3) {
        uint8_t a = kDecodeTable[in[from]], b = kDecodeTable[in[from + 1]];
        uint8_t c = kDecodeTable[in[from + 2]], d = kDecodeTable[in[from + 3]];
        if ((a | b | c | d) & 0x80)
            return false;
        // "TWFu" reads as 19, 22, 5, 46 and gives 77, 97, 110, which is "Man". The casts drop the
        // bits that belong to the byte before.
        bytes[to] = static_cast<uint8_t>(a << 2 | b >> 4);
        bytes[to + 1] = static_cast<uint8_t>(b << 4 | c >> 2);
        bytes[to + 2] = static_cast<uint8_t>(c << 6 | d);
    }
    if (to < byteCount) {
        // Two characters give one byte, three give two.
        uint8_t a = kDecodeTable[in[from]], b = kDecodeTable[in[from + 1]];
        uint8_t c = byteCount - to == 2 ? kDecodeTable[in[from + 2]] : 0;
        if ((a | b | c) & 0x80)
            return false;
        bytes[to++] = static_cast<uint8_t>(a << 2 | b >> 4);
        if (to < byteCount)
            bytes[to] = static_cast<uint8_t>(b << 4 | c >> 2);
    }
    return true;
}

void base64Encode(const Vector<char>& input, Vector<char>& output, bool insertLineFeeds) {
    output.clear();
    size_t length = input.size();
    if (!length || length > kBase64MaxEncodeInput)
        return;

    uint64_t outputLength = (static_cast<uint64_t>(length) + 2) / 3 * 4;
    bool lineFeeds = insertLineFeeds && outputLength > kBase64LineLength;
    // Counts feeds between lines only: 152 characters take one, 156 take two. Subtracting 1 avoids
    // a feed after a full last line.
    if (lineFeeds)
        outputLength += (outputLength - 1) / kBase64LineLength;
    output.grow(outputLength);

    const uint8_t* in = reinterpret_cast<const uint8_t*>(input.data());
    char* out = output.data();
    // A line feed goes before each group that starts a new line of 76 characters.
    constexpr size_t kGroupsPerLine = kBase64LineLength / 4;
    // Without line feeds the countdown starts too high to reach zero, so the loop needs no second
    // test.
    size_t groupsLeftOnLine = lineFeeds ? kGroupsPerLine : SIZE_MAX;

    size_t from = 0;
    for (; length - from >= 3; from += 3) {
        if (!groupsLeftOnLine) {
            *out++ = '\n';
            groupsLeftOnLine = kGroupsPerLine;
        }
        --groupsLeftOnLine;
        unsigned group = in[from] << 16 | in[from + 1] << 8 | in[from + 2];
        std::memcpy(out, &kPairTable[(group >> 12) * 2], 2);
        std::memcpy(out + 2, &kPairTable[(group & 0xFFF) * 2], 2);
        out += 4;
    }
    if (from < length) {
        // The short last group may also begin a new line. The counter is not lowered, as no group
        // follows.
        if (!groupsLeftOnLine)
            *out++ = '\n';
        // A missing second byte counts as zero bits.
        unsigned group = in[from] << 16 | (length - from == 2 ? in[from + 1] << 8 : 0);
        *out++ = encoded(group >> 18);
        *out++ = encoded(group >> 12);
        if (length - from == 2)
            *out++ = encoded(group >> 6);
    }
    // The fill makes up the rest of the computed length: "Ma" writes three characters and one '=',
    // "M" two and two. A length divisible by 3 leaves nothing to fill.
    char* end = output.data() + outputLength;
    while (out < end)
        *out++ = kFill;
}

}  // namespace WebCore
