/*
 * Pins what ParsedURL makes of text: its validity, canonical string and components, how it
 * resolves references against a base, and how URL escapes are decoded. Most tests run a table of
 * inputs through a constructor and compare the results through text(), which turns a String into
 * plain ASCII. Invalid URLs are checked too, since they keep their text while their components
 * read as empty. The last test depends on order: the blank URL is initialised before it is read,
 * and the static destructors run after that.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ParsedURL.h"
#include "platform/StaticDestructors.h"
#include "platform/text/TextEncoding.h"

namespace {

// Null comes out as "(null)", so it can be told from an empty string. Units from 0x80 up become
// '~', so a canonical string that kept a raw non-ASCII unit cannot match an expected escape such
// as %E9.
std::string text(const String& s) {
    if (s.isNull())
        return "(null)";
    std::string out;
    for (unsigned i = 0; i < s.length(); ++i)
        out += s[i] < 0x80 ? static_cast<char>(s[i]) : '~';
    return out;
}

// The scheme keeps its case. An empty authority is dropped for http and file but kept for x. Dot
// segments are resolved, though not when written as %2e, and those that would climb above the root
// stop there. Tab, newline and carriage return vanish, and a second # is escaped. Invalid input
// keeps its text as given.
TEST(ParsedURL, ParsingCanonicalises) {
    struct Case {
        const char* input;
        bool valid;
        const char* canonical;
    } cases[] = {
        {"HTTP://h", true, "HTTP://h/"},
        {"x://u:pw@h:8/a", true, "x://u:pw@h:8/a"},
        {"x:///a", true, "x:///a"},
        {"http:///a", true, "http:/a"},
        {"file://localhost/a", true, "file:///a"},
        {"file:", true, "file:"},
        {"file://", true, "file:"},
        {"x://h:8a/", false, "x://h:8a/"},
        {"x://h!/", false, "x://h!/"},
        {"x://[0:1", false, "x://[0:1"},
        {"x://[::1]:80/p", true, "x://[::1]:80/p"},
        {"x:/a/./b/../c", true, "x:/a/c"},
        {"x:/a/%2e%2e/b", true, "x:/a/%2e%2e/b"},
        {"x:/a/../../b", true, "x:/b"},
        {"x:a b", true, "x:a%20b"},
        {"x:/a\tb\nc\r", true, "x:/abc"},
        {"x:/?a#b#c", true, "x:/?a#b%23c"},
        {"x:/\"<>\x7F\xE9", true, "x:/%22%3C%3E%7F%E9"},
        {"x:/a?b?c", true, "x:/a?b?c"},
        {"about:blank", true, "about:blank"},
        {"", false, ""},
        {"1x:/a", false, "1x:/a"},
        {"noscheme", false, "noscheme"},
    };
    for (const Case& c : cases) {
        ParsedURL url(c.input);
        EXPECT_EQ(url.isValid(), c.valid) << c.input;
        EXPECT_EQ(text(url.string()), c.canonical) << c.input;
    }
    // The scheme is matched whole and without regard to case, so httpx does not pass as a longer
    // http.
    EXPECT_TRUE(ParsedURL("HTTP://h").isHTTPFamily());
    EXPECT_TRUE(ParsedURL("https://h").isHTTPFamily());
    EXPECT_FALSE(ParsedURL("httpx://h").isHTTPFamily());
}

TEST(ParsedURL, Components) {
    ParsedURL url("x://u:pw@h:8/a/b?q#f");
    EXPECT_EQ(text(url.protocol()), "x");
    EXPECT_EQ(text(url.user()), "u");
    EXPECT_EQ(text(url.host()), "h");
    EXPECT_EQ(url.port(), 8);
    EXPECT_EQ(text(url.path()), "/a/b");
    EXPECT_EQ(text(url.query()), "q");
    EXPECT_EQ(text(url.fragmentIdentifier()), "f");
    // The last slash of the path is at index 14, so the last segment, "b", starts at 15.
    EXPECT_EQ(url.offsets().pathLastSegmentStart, 15);
    // The pretty form leaves out the password but keeps the user.
    EXPECT_EQ(text(url.prettyURL()), "x://u@h:8/a/b?q#f");
    EXPECT_TRUE(url.isHierarchical());
    EXPECT_TRUE(url.protocolIs("x"));
    EXPECT_FALSE(ParsedURL("X:/a").protocolIs("X"));  // the name must be lower case

    EXPECT_TRUE(ParsedURL("X:/a").protocolIs("x"));
}

TEST(ParsedURL, EdgeComponents) {
    ParsedURL emptyAuthority("x:///a");
    ParsedURL::Offsets o = emptyAuthority.offsets();
    // With nothing between "//" and the path, every authority offset falls back to 2, just after
    // "x:". The path therefore starts there and includes the two slashes, as "///a".
    for (int32_t offset : {o.userStart, o.userEnd, o.passwordEnd, o.hostEnd, o.portEnd})
        EXPECT_EQ(offset, 2);
    EXPECT_EQ(text(emptyAuthority.path()), "///a");

    // A port too large for 16 bits and a port left empty both read as 0.
    EXPECT_EQ(ParsedURL("x://h:70000/").port(), 0);
    EXPECT_EQ(ParsedURL("x://h:/").port(), 0);
    // A bare ? or # gives an empty component, while a missing one gives null.
    EXPECT_EQ(text(ParsedURL("x:/a?").query()), "");
    EXPECT_EQ(text(ParsedURL("x:/a").query()), "(null)");
    EXPECT_EQ(text(ParsedURL("x:/a#").fragmentIdentifier()), "");
    ParsedURL blank("about:blank");
    EXPECT_EQ(text(blank.protocol()), "about");
    EXPECT_EQ(text(blank.path()), "blank");
    EXPECT_TRUE(blank.hasPath());
    EXPECT_FALSE(blank.isHierarchical());
    EXPECT_FALSE(ParsedURL("x://h").hasPath());
    EXPECT_EQ(text(ParsedURL("file:///a").prettyURL()), "file:///a");
    EXPECT_EQ(text(ParsedURL("x:/a%20b").path()), "/a%20b");  // no "UTF-8" codec: escapes stay

    // An invalid URL has no protocol, not even for text that starts with the name asked about, and
    // its pretty form is the whole text.
    ParsedURL invalid("not a url");
    EXPECT_EQ(text(invalid.protocol()), "");
    EXPECT_EQ(text(invalid.prettyURL()), "not a url");
    EXPECT_FALSE(invalid.protocolIs("not"));
}

TEST(ParsedURL, StringsParseOnTheLowByteOfEachUnit) {
    // U+0140 has the low byte 0x40, which is '@', so it ends the user part and leaves "h" as the
    // host. U+00E9 has the low byte 0xE9 and is escaped as %E9.
    ParsedURL url(String(u"x://u\u0140h/\u00E9"));
    EXPECT_TRUE(url.isValid());
    EXPECT_EQ(text(url.user()), "u");
    EXPECT_EQ(text(url.host()), "h");
    EXPECT_EQ(text(url.string()), "x://u@h/%E9");
    String canonical("x://h/a");
    EXPECT_EQ(ParsedURL(canonical).string().impl(), canonical.impl());  // reused, not copied
}

TEST(ParsedURL, Resolution) {
    // "../c" against /a/b first drops the last segment, leaving /a/, then goes up to / and gives
    // /c. A reference with the base's own scheme, "x:c", is taken as relative, while "y:c" stands
    // alone. Backslashes turn into slashes only before the query, and not at all in a javascript
    // URL. A base without a hierarchy, such as mailto:u, accepts a fragment but no path.
    struct Case {
        const char* base;
        const char* reference;
        bool valid;
        const char* expected;
    } cases[] = {
        {"x://h/a/b?q#f", "c", true, "x://h/a/c"},
        {"x://h/a/b?q#f", "../c", true, "x://h/c"},
        {"x://h/a/b?q#f", "../../../c", true, "x://h/c"},
        {"x://h/a/b?q#f", "./c", true, "x://h/a/c"},
        {"x://h/a/b?q#f", "..", true, "x://h/"},
        {"x://h/a/b?q#f", "", true, "x://h/a/b?q#f"},
        {"x://h/a/b?q#f", "#g", true, "x://h/a/b?q#g"},
        {"x://h/a/b?q#f", "?r", true, "x://h/a/b?r"},
        {"x://h/a/b?q#f", "//g/z", true, "x://g/z"},
        {"x://h/a/b?q#f", "/z", true, "x://h/z"},
        {"x://h/a/b?q#f", "x:c", true, "x://h/a/c"},
        {"x://h/a/b?q#f", "y:c", true, "y:c"},
        {"x://h/a/b?q#f", "  c  ", true, "x://h/a/c"},
        {"x://h/a/b?q#f", "c\\d?e\\f", true, "x://h/a/c/d?e\\f"},
        {"x://h/a/b?q#f", "javascript:a\\b", true, "javascript:a\\b"},
        {"x://h/a/b?q#f", "c/./d/../e?x#y", true, "x://h/a/c/e?x#y"},
        {"mailto:u", "#g", true, "mailto:u#g"},
        {"mailto:u", "c", false, "c"},
        {"x://h", "c", true, "x://h/c"},
        {"", "x:/a", true, "x:/a"},
        {"", "c", false, "c"},
    };
    for (const Case& c : cases) {
        ParsedURL url(ParsedURL(c.base), String(c.reference));
        EXPECT_EQ(url.isValid(), c.valid) << c.base << " + " << c.reference;
        EXPECT_EQ(text(url.string()), c.expected) << c.base << " + " << c.reference;
    }
    // A base made from invalid text makes even an absolute reference invalid, although the
    // reference's text is kept. A default-constructed base does not.
    ParsedURL invalidBase(String("zz"));
    ParsedURL fromInvalid(invalidBase, String("x:/a"));
    EXPECT_FALSE(fromInvalid.isValid());
    EXPECT_EQ(text(fromInvalid.string()), "x:/a");
    ParsedURL fromDefault(ParsedURL(), String("x:/a"));
    EXPECT_TRUE(fromDefault.isValid());
}

TEST(ParsedURL, NonASCIIReferences) {
    ParsedURL base("x://h/a/b?q#f");
    struct Case {
        const char16_t* reference;
        const char* encoding;  // null: the form without an encoding
        const char* expected;
    } cases[] = {
        {u"\u00FC", nullptr, "x://h/a/b?q#f"},
        {u"c?\u00FC", nullptr, "x://h/a/b?q#f"},
        {u"c?\u00FC", "ISO-8859-1", "x://h/a/b?%FC"},
        {u"c#\u4E00", "ISO-8859-1", "x://h/a/b?q#%26%2319968%3B"},
        {u"c\u00FC", "ISO-8859-1", "x://h/a/b?q#f"},
        {u"javascript:\u00FC?x", "ISO-8859-1", "x://h/a/b?q#f"},
        {u"x://\u00FChost/?\u00FC", "ISO-8859-1", "x://h/a/b?%FC"},
        {u"c?\u00FC", "UTF-16LE", "x://h/a/b?q#f"},
    };
    for (const Case& c : cases) {
        String reference(reinterpret_cast<const Utf16Unit*>(c.reference));
        ParsedURL url = c.encoding ? ParsedURL(base, reference, TextEncoding(c.encoding)) : ParsedURL(base, reference);
        EXPECT_EQ(text(url.string()), c.expected) << (c.encoding ? c.encoding : "(none)");
    }
    // Against a base without a hierarchy the result is invalid and keeps the reference's unit
    // unescaped.
    ParsedURL opaque(ParsedURL("mailto:u"), String(u"\u00FC"));
    EXPECT_FALSE(opaque.isValid());
    EXPECT_EQ(opaque.string()[0], 0x00FC);
}

TEST(ParsedURL, EscapeDecoding) {
    TextEncoding latin1("ISO-8859-1");
    // An escape needs two hex digits after its %, otherwise the % stays as text. In "%%41" the
    // first % is followed by another, so it stays, and %41 then gives A.
    struct Case {
        const char* input;
        const char16_t* expected;
    } cases[] = {
        {"a%20b", u"a b"}, {"a%2", u"a%2"}, {"a%zz", u"a%zz"}, {"%41%42", u"AB"}, {"%E9", u"\u00E9"},
        {"%%41", u"%A"},   {"", u""},
    };
    for (const Case& c : cases) {
        String decoded = decodeURLEscapeSequences(String(c.input), latin1);
        EXPECT_EQ(decoded, String(reinterpret_cast<const Utf16Unit*>(c.expected))) << c.input;
    }
    // With no encoding given, or with a null one, the escapes stay as they are.
    EXPECT_EQ(decodeURLEscapeSequences(String("a%20b")), "a%20b");
    EXPECT_EQ(decodeURLEscapeSequences(String("a%20b"), TextEncoding()), "a%20b");
}

TEST(ParsedURL, ProtocolOfUnparsedText) {
    // The name matches in any case, but it must start the text and be followed by a colon. A null
    // string matches no protocol.
    EXPECT_TRUE(protocolIsJavaScript(String("JavaScript:x")));
    EXPECT_FALSE(protocolIsJavaScript(String("javascript")));
    EXPECT_FALSE(protocolIs(String(" javascript:x"), "javascript"));
    EXPECT_FALSE(protocolIs(String(), "data"));
}

TEST(ParsedURL, BlankURLIsMadeAgainInEachCycle) {
    // The second pass checks that the blank URL can be initialised again after the static
    // destructors have run.
    for (int cycle = 0; cycle < 2; ++cycle) {
        ParsedURL::initializeBlankURL();
        EXPECT_EQ(text(blankURL().string()), "about:blank");
        EXPECT_TRUE(blankURL().isValid());
        runStaticDestructors();
    }
}

}  // namespace
