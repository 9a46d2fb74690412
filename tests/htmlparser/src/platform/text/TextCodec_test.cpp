/*
 * Checks the windows-1252, x-user-defined and UTF-16 codecs in both directions, mostly through
 * TextEncoding. Two helpers turn results into standard strings that can be compared and printed.
 * The test for a split UTF-16 unit drives one TextCodecUTF16 directly, because the byte held back
 * lives in the codec between calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/EncodingRegistry.h"
#include "platform/text/TextCodecUTF16.h"
#include "platform/text/TextEncoding.h"

namespace {

// The result can't tell null text from empty text, so checks for null ask the String itself.
std::u16string units(const String& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.characters()), text.length());
}

// Spells out null so that it can't pass for an empty result.
std::string bytes(const NarrowString& text) {
    return text.isNull() ? "(null)" : std::string(text.data(), text.length());
}

TEST(TextCodec, Latin1FamilyDecodesHighBytesAsWindows1252) {
    // All three names decode alike: 0x80 gives the euro sign, while 0x81, which has no character
    // of its own, passes through as U+0081.
    for (const char* name : {"windows-1252", "ISO-8859-1", "US-ASCII"}) {
        TextEncoding encoding(name);
        EXPECT_EQ(units(encoding.decode("\x80\x81\x9F", 3)), u"\u20AC\u0081\u0178") << name;
        EXPECT_EQ(units(encoding.decode("\xE9\x41", 2)), u"\u00E9A") << name;
        EXPECT_EQ(units(encoding.decode("plain", 5)), u"plain") << name;
        // Compares pointers: empty input gives the shared empty string, not null.
        EXPECT_EQ(encoding.decode("", 0).impl(), StringData::empty()) << name;
    }
}

TEST(TextCodec, UnencodableModes) {
    struct Case {
        const char* encoding;
        // U+0080 can't be encoded in windows-1252, where byte 0x80 is taken by the euro sign. A
        // surrogate pair counts as one character, D83D DE00 becoming 128512, while a lone D800 is
        // written as its own value, 55296.
        std::u16string text;
        // The value 7 is outside the three named modes, and the character is then dropped.
        UnencodableMode mode;
        std::string expected;
    } cases[] = {
        {"windows-1252", u"\u20AC", ReplaceWithQuestionMark, "\x80"},
        {"windows-1252", u"\u00E9", ReplaceWithQuestionMark, "\xE9"},
        {"windows-1252", u"\u0081", ReplaceWithQuestionMark, "\x81"},
        {"windows-1252", u"\u0080", ReplaceWithQuestionMark, "?"},
        {"windows-1252", u"\u0080", ReplaceWithEntity, "&#128;"},
        {"windows-1252", u"\u0080", ReplaceWithEscapedEntity, "%26%23128%3B"},
        {"windows-1252", u"a\u0080b", static_cast<UnencodableMode>(7), "ab"},
        {"windows-1252", u"\xD83D\xDE00", ReplaceWithEntity, "&#128512;"},
        {"windows-1252", u"\xD800", ReplaceWithEntity, "&#55296;"},
        {"x-user-defined", u"\uF7FF", ReplaceWithQuestionMark, "\xFF"},
        {"x-user-defined", u"\u00E9", ReplaceWithQuestionMark, "?"},
        {"x-user-defined", u"az", ReplaceWithQuestionMark, "az"},
        {"UTF-16BE", u"A", ReplaceWithQuestionMark, std::string("\0A", 2)},
        {"UTF-16LE", u"A", ReplaceWithQuestionMark, std::string("A\0", 2)},
    };
    for (const Case& c : cases) {
        NarrowString encoded = TextEncoding(c.encoding).encode(reinterpret_cast<const Utf16Unit*>(c.text.data()), c.text.size(), c.mode);
        EXPECT_EQ(bytes(encoded), c.expected) << c.encoding << " mode " << c.mode;
    }
}

TEST(TextCodec, LongUnencodableRunsGrowTheOutput) {
    // U+4E00 is 19968, so each unit grows to 14 bytes and the 1003 units give 14003. The trailing
    // text shows that writing carries on in the right place after the output has grown.
    std::u16string text(1000, u'\u4E00');
    text += u"end";
    NarrowString encoded = TextEncoding("latin1").encode(reinterpret_cast<const Utf16Unit*>(text.data()), text.size(), ReplaceWithEscapedEntity);
    std::string expected;
    for (int i = 0; i < 1000; ++i)
        expected += "%26%2319968%3B";
    EXPECT_EQ(bytes(encoded), expected + "end");
}

TEST(TextCodec, UserDefinedDecoding) {
    // High bytes move up by 0xF700, so 0x80 becomes U+F780; ASCII stays as it is.
    EXPECT_EQ(units(TextEncoding("x-user-defined").decode("\x41\x80\xFF", 3)), u"\u0041\uF780\uF7FF");
}

TEST(TextCodec, UTF16HoldsAnOddByteForTheNextCall) {
    TextCodecUTF16 codec(true);
    bool sawError = false;
    // The bytes 41 00 make A and 0x42 is held back; the 00 of the next call completes it as
    // U+0042.
    EXPECT_EQ(units(codec.decode("\x41\x00\x42", 3, false, false, sawError)), u"A");
    EXPECT_EQ(units(codec.decode("\x00", 1, false, false, sawError)), u"B");
    EXPECT_TRUE(codec.decode("", 0, false, false, sawError).isNull());
    EXPECT_FALSE(sawError);
    // A byte order mark is kept in the text as U+FEFF.
    EXPECT_EQ(units(TextEncoding("UTF-16BE").decode("\xFE\xFF\x00\x41", 4)), u"\uFEFFA");
    EXPECT_EQ(units(TextEncoding("UTF-16LE").decode("\x41\x00\x42", 3)), u"A");  // the odd byte is dropped
    EXPECT_TRUE(TextEncoding("UTF-16LE").decode("", 0).isNull());
}

TEST(TextCodec, StringLatin1UsesTheLatin1Codec) {
    NarrowString latin1 = String(u"\u20AC\u0080").latin1();
    // U+0080 has no byte in this codec and comes out as a question mark.
    EXPECT_EQ(bytes(latin1), "\x80?");
}

}  // namespace
