/*
 * Checks String and its StringData body: searching, comparing, case and whitespace handling,
 * cutting, replacing, building, splitting and narrowing to bytes. Many checks compare impl()
 * pointers instead of text, because whether an operation hands back the same body, the shared
 * empty body or a new one is part of what is fixed here. Null and empty strings are kept apart
 * throughout, and several operations turn one into the other in ways the tests spell out.
 */
#include <gtest/gtest.h>

#include "platform/String.h"

namespace {

// A negative start counts from the end: for "abc", -2 means index 1, so find sees "b", while -1
// means index 2 and misses it. A start before the front, such as -4, finds nothing in either
// direction. An empty pattern matches at the length itself, 3, but not past it. In the last row
// "ad" and "bc" both sum to 197, so an equal sum alone must not count as a match.
TEST(StringOperations, FindAndReverseFind) {
    struct Case {
        const char* text;
        const char* pattern;
        int start;
        bool caseSensitive;
        int find;
        int reverseFind;
    } cases[] = {
        {"abc", "b", -1, true, -1, 1},
        {"abc", "b", -2, true, 1, 1},
        {"abc", "", 3, true, 3, 3},
        {"abc", "", 4, true, -1, -1},
        {"abc", "b", -4, true, -1, -1},
        {"aXa", "a", 1, true, 2, 0},
        {"aXa", "a", -1, true, 2, 2},
        {"aXa", "x", 0, false, 1, 0 - 1},
        {"aXa", "x", 0, true, -1, -1},
        {"ab", "abc", 0, true, -1, -1},
        {"xyzABCabc", "abc", 0, false, 3, -1},
        {"xyzABCabc", "abc", 0, true, 6, -1},
        {"xyzABCabc", "abc", -1, false, -1, 6},
        {"ad" "bc", "bc", 0, true, 2, -1},  // same unit sum as "ad", different units
    };
    for (const Case& c : cases) {
        String text(c.text);
        String pattern(c.pattern);
        EXPECT_EQ(text.find(pattern, c.start, c.caseSensitive), c.find) << c.text << " / " << c.pattern << " @" << c.start;
        EXPECT_EQ(text.reverseFind(pattern, c.start, c.caseSensitive), c.reverseFind)
            << c.text << " / " << c.pattern << " @" << c.start;
    }
    EXPECT_EQ(String("aXa").reverseFind(String("a"), 1), 0);
}

TEST(StringOperations, FindByteStringAndUnit) {
    String text("Hello World");
    EXPECT_EQ(text.find("world", 0, false), 6);
    EXPECT_EQ(text.find("world", 0, true), -1);
    EXPECT_EQ(text.find("o", 5), 7);
    EXPECT_EQ(text.find("o", -1), -1);
    EXPECT_EQ(text.find(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(text.find(u'o', 5), 7);
    // 11 is the length of the text, so the search starts just past the last unit and must report
    // no match.
    EXPECT_EQ(text.find(u'o', 11), -1);
    EXPECT_EQ(text.find(u'o', -1), -1);
    EXPECT_EQ(String().find(u'o'), -1);
}

TEST(StringOperations, EndsWithAndStartsWith) {
    String text("file.HTML");
    EXPECT_TRUE(text.endsWith(String(".html"), false));
    EXPECT_FALSE(text.endsWith(String(".html"), true));
    // The pattern is longer than the text, so a start computed as 2 - 4 must not be used as an
    // index.
    EXPECT_FALSE(String("ml").endsWith(String("html")));
    EXPECT_TRUE(text.startsWith(String("FILE"), false));
    EXPECT_FALSE(text.startsWith(String("ile")));
}

TEST(StringOperations, Equality) {
    EXPECT_FALSE(equal(String("ab").impl(), "abc"));
    EXPECT_TRUE(equal(String("ab").impl(), "ab"));
    EXPECT_FALSE(equal(String("abc").impl(), "ab"));
    // A null body equals a null pointer, but an empty body does not, as the next line shows.
    EXPECT_TRUE(equal(static_cast<StringData*>(nullptr), static_cast<const char*>(nullptr)));
    EXPECT_FALSE(equal(String("").impl(), static_cast<const char*>(nullptr)));
    // The zero unit inside the body does not end the comparison: three units are not equal to the
    // one-byte "a".
    EXPECT_FALSE(equal(String(u"a\0b", 3).impl(), "a"));
    EXPECT_FALSE(equal(String().impl(), String("").impl()));
    EXPECT_TRUE(equalIgnoringCase(String("ABC"), String("abc")));
    EXPECT_TRUE(equalIgnoringCase(String("ABC"), "abc"));
    EXPECT_FALSE(equalIgnoringCase(String(u"\u00C9"), String(u"\u00E9")));  // ASCII-only folding
    const Utf16Unit a[] = {u'a', u'B'};
    const Utf16Unit b[] = {u'A', u'c'};
    // The result is the difference of the first unequal pair after folding: 'a' and 'A' match,
    // then 'b' - 'c' gives -1.
    EXPECT_EQ(compareIgnoringASCIICase(a, b, 2), u'b' - u'c');
}

TEST(StringOperations, CaseAndWhitespace) {
    EXPECT_EQ(String(u"AbC\u00C9").lower(), String(u"abc\u00C9"));
    EXPECT_EQ(String(u"abc\u00E9").upper(), String(u"ABC\u00E9"));
    EXPECT_TRUE(String().lower().isNull());
    EXPECT_EQ(String("").lower().impl(), StringData::empty());
    // A no-break space is not whitespace here; the six ASCII characters on the next line are. An
    // empty body passes the test as well, having no unit that breaks it.
    EXPECT_FALSE(String(u"\u00A0").impl()->containsOnlyWhitespace());
    EXPECT_TRUE(String(" \t\r\n\v\f").impl()->containsOnlyWhitespace());
    EXPECT_TRUE(String("").impl()->containsOnlyWhitespace());
    EXPECT_TRUE(String("abc").impl()->isLower());
    EXPECT_FALSE(String("aBc").impl()->isLower());
    EXPECT_FALSE(String(u"\xD83D\xDE00").impl()->isLower());
    EXPECT_EQ(String(" \ta b \n").stripWhiteSpace(), "a b");
    EXPECT_EQ(String(" \t ").stripWhiteSpace().impl(), StringData::empty());
    String unstripped("ab");
    // Stripping makes a new body even when there is nothing to strip, so callers cannot use
    // pointer equality to detect an unchanged text.
    EXPECT_NE(unstripped.stripWhiteSpace().impl(), unstripped.impl());
    // Outer whitespace goes, and an inner run of any kind becomes one space, so two newlines turn
    // into a single ' '.
    EXPECT_EQ(String("\ta\n\nb ").simplifyWhiteSpace(), "a b");
    EXPECT_EQ(String("  ").simplifyWhiteSpace().impl(), StringData::empty());
    EXPECT_EQ(String("a  b c").simplifyWhiteSpace(), "a b c");
}

TEST(StringOperations, SubstringAndReplace) {
    String text("abcdef");
    // A substring that covers the whole text returns the same body, and one that starts at the end
    // returns the shared empty body. A length reaching past the end is cut, so (4, 100) gives
    // "ef".
    EXPECT_EQ(text.substring(0).impl(), text.impl());
    EXPECT_EQ(text.substring(0, 6).impl(), text.impl());
    EXPECT_EQ(text.substring(6).impl(), StringData::empty());
    EXPECT_EQ(text.substring(2, 2), "cd");
    EXPECT_EQ(text.substring(4, 100), "ef");
    EXPECT_EQ(text.left(3), "abc");
    // When no unit would change, because it is absent or replaced by itself, the original body
    // comes back.
    EXPECT_EQ(text.replace(u'x', u'y').impl(), text.impl());
    EXPECT_EQ(text.replace(u'a', u'a').impl(), text.impl());
    EXPECT_EQ(String("a.b.c").replace(u'.', u'/'), "a/b/c");

    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"aaa", "aa", "b", "ba"},
        {"one two one", "one", "1", "1 two 1"},
        {"abc", "b", "", "ac"},
        {"abc", "b", "BBB", "aBBBc"},
        {"aa", "a", "", ""},
        {"abc", "B", "x", "abc"},
    };
    // Matching goes left to right without overlap: in "aaa" the first "aa" becomes "b" and the
    // single "a" left over stays, giving "ba".
    for (const Case& c : cases)
        EXPECT_EQ(String(c.text).replace(String(c.pattern), String(c.replacement)), c.expected) << c.text;
    // An empty or null pattern changes nothing, and neither does a null replacement. An empty
    // replacement is different: it deletes the matches, as "abc" to "ac" above shows.
    EXPECT_EQ(text.replace(String(""), String("x")).impl(), text.impl());
    EXPECT_EQ(text.replace(String(), String("x")).impl(), text.impl());
    EXPECT_EQ(text.replace(String("a"), String()).impl(), text.impl());
}

TEST(StringOperations, Building) {
    String s;
    // Appending an empty string to a null one makes it empty, so it is no longer null.
    s.append(String(""));
    EXPECT_EQ(s.impl(), StringData::empty());
    s.append(String("ab"));
    s.append('c');
    s.append(u"de", 2);
    EXPECT_EQ(s, "abcde");
    // A second holder of the text, which the insert below must leave untouched.
    String shared = s;
    s.insert(String("X"), 1);
    EXPECT_EQ(s, "aXbcde");
    EXPECT_EQ(shared, "abcde");
    // A position past the end is taken as the end, so this appends.
    s.insert(String("Y"), 100);
    EXPECT_EQ(s, "aXbcdeY");
    s.remove(1, 1);
    EXPECT_EQ(s, "abcdeY");
    // The count is cut to what is left: from index 4 of "abcdeY" just "eY" goes.
    s.remove(4, 100);
    EXPECT_EQ(s, "abcd");
    s.remove(1, 0);
    s.remove(10, 1);
    EXPECT_EQ(s, "abcd");
    s.truncate(2);
    EXPECT_EQ(s, "ab");
    s.truncate(5);
    EXPECT_EQ(s, "ab");

    String null;
    null.insert(String(""), 0);
    EXPECT_EQ(null.impl(), StringData::empty());
    String none;
    // A null pointer with length 0 leaves the string null, unlike the empty String inserted above.
    none.append(static_cast<const Utf16Unit*>(nullptr), 0);
    EXPECT_TRUE(none.isNull());
    none.append(u"z", 1);
    EXPECT_EQ(none, "z");
}

TEST(StringOperations, Concatenation) {
    String first("ab");
    // With a null or empty operand no new text is built; the other operand's body is returned.
    EXPECT_EQ((first + String()).impl(), first.impl());
    EXPECT_EQ((first + String("")).impl(), first.impl());
    EXPECT_EQ((String() + first).impl(), first.impl());
    // An empty left side yields the right side as it stands, so the sum of empty and null is null.
    EXPECT_TRUE((String("") + String()).isNull());
    EXPECT_EQ(first + "cd", "abcd");
    EXPECT_EQ("xy" + first, "xyab");
    EXPECT_TRUE((String() + static_cast<const char*>(nullptr)).isNull());
}

TEST(StringOperations, Split) {
    Vector<String> pieces;
    // The stale entry shows that split clears the vector before filling it.
    pieces.append(String("stale"));
    String(",a,,b,").split(String(","), false, pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], "a");
    EXPECT_EQ(pieces[1], "b");
    // Four commas make five pieces, three of them empty; with false above, just "a" and "b"
    // remain.
    String(",a,,b,").split(String(","), true, pieces);
    const char* expected[] = {"", "a", "", "b", ""};
    ASSERT_EQ(pieces.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pieces[i], expected[i]);
    String("a::b").split(String("::"), false, pieces);
    EXPECT_EQ(pieces.size(), 2u);
    // The overload taking a unit drops empty pieces, so the double space does not add a fourth.
    String("x y  z").split(u' ', pieces);
    EXPECT_EQ(pieces.size(), 3u);
    String().split(String(","), false, pieces);
    EXPECT_EQ(pieces.size(), 0u);
    // With empty pieces allowed, a null string yields one piece, which is itself null; without
    // them it yields none.
    String().split(String(","), true, pieces);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(pieces[0].isNull());
}

TEST(StringOperations, AsciiAndLatin1) {
    Vector<char> ascii = String(u"a\u00E9\x01~").ascii();
    // Four units plus the terminating zero. Both the accented letter and the control unit come out
    // as '?'.
    ASSERT_EQ(ascii.size(), 5u);
    EXPECT_EQ(std::string(ascii.data()), "a??~");
    NarrowString latin1 = String(u"caf\u00E9 \u20AC \u4E00").latin1();
    // The euro sign becomes byte 0x80, its place in windows-1252, and a unit with no byte there
    // becomes '?'.
    EXPECT_EQ(std::string(latin1.data(), latin1.length()), "caf\xE9 \x80 ?");
    EXPECT_FALSE(String().latin1().isNull());
    EXPECT_EQ(String().latin1().length(), 0u);
    EXPECT_FALSE(String("").latin1().isNull());
}

}  // namespace
