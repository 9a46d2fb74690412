// Lengths past the largest string, handed to every road that makes a body, give that road's
// overflow result at once: nothing of the source is read (the sources below are a few units long,
// so a read past them is a fault the sanitizer build reports), and no length is narrowed first.
#include <gtest/gtest.h>

#include <functional>

#include "platform/String.h"
#include "platform/text/TextCodecLatin1.h"
#include "platform/text/TextCodecUTF16.h"
#include "platform/text/TextCodecUserDefined.h"

namespace {

const char kBytes[] = "abcd";
const Utf16Unit kUnits[] = { 'a', 'b', 'c', 'd' };

// Past the largest string, and past 2^32 by a little, which a 32-bit narrowing makes small.
constexpr size_t kPastLargest = StringData::kMaxLength + 1;
constexpr size_t kWrapsToOne = (size_t(1) << 32) + 1;

String decoded(TextCodec&& codec, size_t length)
{
    bool sawError = false;
    return codec.decode(kBytes, length, true, false, sawError);
}

TEST(StringLengths, LengthsPastTheLargestStringGiveTheOverflowResultWithoutReading)
{
    const struct {
        const char* road;
        std::function<String(size_t)> make;
        bool nullResult;
    } roads[] = {
        { "String(bytes, length)", [](size_t n) { return String(kBytes, n); }, false },
        { "String(units, length)", [](size_t n) { return String(kUnits, n); }, false },
        { "StringData::create", [](size_t n) { return String::adoptBody(StringData::create(kUnits, n)); }, false },
        { "createUninitialized",
          [](size_t n) {
              Utf16Unit* characters = const_cast<Utf16Unit*>(kUnits);
              String made = String::adoptBody(StringData::createUninitialized(n, characters));
              return characters ? String() : made;
          },
          false },
        { "StringBuffer",
          [](size_t n) {
              StringBuffer buffer(n);
              return buffer.characters ? String() : String::adopt(buffer);
          },
          false },
        { "String::append",
          [](size_t n) {
              String text("ab");
              text.append(kUnits, n);
              return text;
          },
          false },
        { "String::insert",
          [](size_t n) {
              String text("ab");
              text.insert(kUnits, n, 1);
              return text;
          },
          false },
        { "Latin-1 decode", [](size_t n) { return decoded(TextCodecLatin1(), n); }, false },
        { "user-defined decode", [](size_t n) { return decoded(TextCodecUserDefined(), n); }, false },
        { "UTF-16 decode", [](size_t n) { return decoded(TextCodecUTF16(true), n * 2); }, true },
    };
    for (const auto& road : roads) {
        for (size_t length : { kPastLargest, kWrapsToOne }) {
            SCOPED_TRACE(std::string(road.road) + " " + std::to_string(length));
            const String made = road.make(length);
            EXPECT_EQ(made.isNull(), road.nullResult);
            EXPECT_EQ(made.length(), 0u);
        }
    }
}

}  // namespace
