/*
 * Checks the lookup of encoding names, the TextEncoding objects built on it, and how
 * DocumentTextDecoder settles on an encoding. Lookup ignores case and skips whatever is not a
 * letter or digit, then gives one canonical pointer per encoding, or null for a name it doesn't
 * know. A TextEncoding made from an unknown name is invalid, and its conversions give null. The
 * registry is shared by the whole process, so the teardown test has to leave it able to rebuild
 * itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/StaticDestructors.h"
#include "platform/text/DocumentTextDecoder.h"
#include "platform/text/EncodingRegistry.h"
#include "platform/text/TextEncoding.h"

namespace {

const char* canonical(const char* name) {
    return canonicalTextEncodingName(name);
}

// A std::string can't be built from a null pointer, so null gets a printable form. Names are then
// compared by text, not by address.
std::string nameOf(const char* canonicalName) {
    return canonicalName ? canonicalName : "(null)";
}

TEST(EncodingRegistry, NamesAndAliasesResolve) {
    struct Case {
        // Both latin_1 and l.a.t.i.n.1 reduce to latin1, and --- reduces to nothing, so it finds
        // no more than an empty name does. The literal with the dash bytes is split because the
        // hex escape would otherwise take in the digits 1252.
        const char* name;
        const char* expected;
    } cases[] = {
        {"latin1", "ISO-8859-1"},   {"LATIN1", "ISO-8859-1"},     {"Latin-1", "ISO-8859-1"},
        {"latin_1", "ISO-8859-1"},  {"l.a.t.i.n.1", "ISO-8859-1"}, {"iso8859-1", "ISO-8859-1"},
        {"WinLatin-1", "windows-1252"}, {"windows-1252", "windows-1252"}, {"windows\xE2\x80\x93" "1252", "windows-1252"},
        {"ASCII", "US-ASCII"},      {"us", "US-ASCII"},           {"Unicode", "UTF-16LE"},
        {"UTF-16", "UTF-16LE"},     {"unicodeFFFE", "UTF-16BE"},  {"x-user-defined", "x-user-defined"},
        {"UTF-8", nullptr},         {"utf8", nullptr},            {"Shift_JIS", nullptr},
        {"EUC-JP", nullptr},        {"UTF-32LE", nullptr},        {"windows-949", nullptr},
        {"", nullptr},              {nullptr, nullptr},           {"---", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameOf(canonical(c.name)), nameOf(c.expected)) << (c.name ? c.name : "(null)");
    // Every alias hands out the one canonical pointer.
    EXPECT_EQ(canonical("latin1"), canonical("ISO-8859-1"));
}

TEST(EncodingRegistry, UTF16NamesKeepAtMost63LettersAndDigits) {
    std::u16string name = u"x-user-defined";
    EXPECT_EQ(nameOf(canonicalTextEncodingName(reinterpret_cast<const Utf16Unit*>(name.data()), name.size())), "x-user-defined");
    std::u16string punctuation = u"-._";
    EXPECT_EQ(canonicalTextEncodingName(reinterpret_cast<const Utf16Unit*>(punctuation.data()), punctuation.size()), nullptr);
    // Neither long name is known, so null is the answer on both sides of the limit. The pair shows
    // that a name which just reaches the limit and one which passes it by a unit are both handled.
    std::u16string sixtyThree(63, u'a');
    std::u16string sixtyFour(64, u'a');
    EXPECT_EQ(canonicalTextEncodingName(reinterpret_cast<const Utf16Unit*>(sixtyThree.data()), 63), nullptr);
    EXPECT_EQ(canonicalTextEncodingName(reinterpret_cast<const Utf16Unit*>(sixtyFour.data()), 64), nullptr);
    std::u16string dashed = u"windows\u20131252";  // a non-ASCII dash is skipped
    EXPECT_EQ(nameOf(canonicalTextEncodingName(reinterpret_cast<const Utf16Unit*>(dashed.data()), dashed.size())), "windows-1252");
}

TEST(EncodingRegistry, NameEqualityAndHashIgnorePunctuation) {
    EXPECT_TRUE(encodingNamesEqual("ISO-8859-1", "iso_8859_1"));
    EXPECT_FALSE(encodingNamesEqual("ISO-8859-1", "ISO-8859-15"));
    // Names that compare equal must hash alike, or a hash lookup would miss an alias spelled with
    // other punctuation.
    EXPECT_EQ(encodingNameHash("ISO-8859-1"), encodingNameHash("iso8859.1"));
}

TEST(TextEncoding, InvalidEncodingsGiveNullResults) {
    TextEncoding utf8("UTF-8");
    EXPECT_FALSE(utf8.isValid());
    EXPECT_TRUE(utf8.decode("abc", 3).isNull());
    EXPECT_TRUE(utf8.encode(u"a", 1, ReplaceWithQuestionMark).isNull());
    // Even empty text gives null when the encoding is invalid. The valid encoding below gives an
    // empty result that is not null, so callers can tell the two apart.
    EXPECT_TRUE(utf8.encode(u"", 0, ReplaceWithQuestionMark).isNull());
    EXPECT_FALSE(UTF8Encoding().isValid());
    NarrowString none = TextEncoding("latin1").encode(u"", 0, ReplaceWithQuestionMark);
    EXPECT_FALSE(none.isNull());
    EXPECT_EQ(none.length(), 0u);
}

TEST(TextEncoding, NamedEncodingsAndEquivalents) {
    TextEncoding::initializeStatics();
    EXPECT_EQ(nameOf(ASCIIEncoding().name()), "US-ASCII");
    EXPECT_EQ(nameOf(Latin1Encoding().name()), "ISO-8859-1");
    EXPECT_EQ(nameOf(WindowsLatin1Encoding().name()), "windows-1252");
    EXPECT_FALSE(UTF32LittleEndianEncoding().isValid());
    EXPECT_FALSE(UTF7Encoding().isValid());
    TextEncoding windows("windows-1252");
    EXPECT_EQ(windows.backslashAsCurrencySymbol(), u'\\');
    EXPECT_STREQ(windows.domName(), "windows-1252");
    // A byte-based encoding is its own equivalent and is also used for forms as it stands.
    EXPECT_EQ(windows.closestByteBasedEquivalent(), windows);
    EXPECT_EQ(windows.encodingForFormSubmission(), windows);
    TextEncoding utf16("UTF-16LE");
    EXPECT_TRUE(utf16.isNonByteBasedEncoding());
    // UTF-16 has no usable byte-based equivalent here, so a caller must check isValid() before
    // using either result.
    EXPECT_FALSE(utf16.closestByteBasedEquivalent().isValid());
    EXPECT_FALSE(utf16.encodingForFormSubmission().isValid());
    // An encoding with no name does not count as non-byte-based, so that answer alone doesn't
    // prove an encoding usable.
    EXPECT_FALSE(TextEncoding().isNonByteBasedEncoding());
    EXPECT_FALSE(isJapaneseEncoding(windows.name()));
    EXPECT_EQ(TextEncoding(String("latin1")), Latin1Encoding());
    EXPECT_FALSE(TextEncoding(String()).isValid());
}

TEST(TextEncoding, RegistryWorksAgainAfterTeardown) {
    // The second round is the one that matters: it has to build the maps and statics again after
    // the first round took them down.
    for (int cycle = 0; cycle < 2; ++cycle) {
        EncodingRegistry::initialize();
        TextEncoding::initializeStatics();
        EXPECT_EQ(TextEncoding("latin1").decode("\x80", 1), String(u"\u20AC"));
        EncodingRegistry::destroy();
        runStaticDestructors();  // the registry mutex and the Japanese-name set go
    }
    EXPECT_EQ(nameOf(canonical("ascii")), "US-ASCII");  // a lookup rebuilds the maps itself
}

TEST(DocumentTextDecoder, SourcesDecideTheEncoding) {
    struct Case {
        const char* name;
        // The same name can end differently by source: x-user-defined turns into windows-1252 from
        // source 3 but is kept from source 6. UTF-16LE is kept from source 1, while source 4
        // leaves the decoder with an invalid encoding. An unknown name changes nothing, so the
        // starting ISO-8859-1 remains.
        int source;
        const char* expected;
    } cases[] = {
        {"x-user-defined", 3, "windows-1252"},
        {"x-user-defined", 6, "x-user-defined"},
        {"windows-1252", 2, "windows-1252"},
        {"UTF-16LE", 4, "(null)"},
        {"UTF-16LE", 1, "UTF-16LE"},
        {"no-such-encoding", 1, "ISO-8859-1"},  // unchanged
    };
    for (const Case& c : cases) {
        // A new decoder for each row, so that no row starts from the encoding set by the one
        // before.
        DocumentTextDecoder* decoder = DocumentTextDecoder::create(Latin1Encoding(), 0);
        decoder->setEncoding(TextEncoding(c.name), c.source);
        EXPECT_EQ(nameOf(decoder->encoding().name()), c.expected) << c.name << " " << c.source;
        // Setting an encoding does not create a codec.
        EXPECT_EQ(decoder->codec(), nullptr);
        // create returned a raw pointer, so its reference has to be given up by hand.
        decoder->deref();
    }
}

}  // namespace
