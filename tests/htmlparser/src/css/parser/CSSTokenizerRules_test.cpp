// Which rule wins: longest match, the earlier rule on equal length, the start states, and the
// tokens lost at the end of the buffer.
#include <gtest/gtest.h>

#include "CSSTokenizerTestSupport.h"

namespace {

// One text and its expected listing in the form describeTokens writes: kinds joined by "|", with
// the token's text or number after those kinds that carry one, and EOF last.
struct TokenCase {
    const char16_t* text;
    const char* tokens;
};

// Runs a whole table from one start state. The array comes by reference so that its size is
// deduced. describeTokens builds a new tokenizer for each case, so a state entered by one text,
// say through @import, can't leak into the next.
template <size_t count>
void expectTokens(const TokenCase (&cases)[count], CSSStartState state = CSSStartState::Normal) {
    for (const TokenCase& c : cases)
        EXPECT_EQ(describeTokens(c.text, state), c.tokens) << OS::utf8FromWide(c.text);
}

// HEX takes three or six digits. For "#abc" HEX and IDSEL match the same four units and HEX wins;
// for "#abcd" IDSEL is longer. A name can't begin with a digit, so "#0000" falls back to HEX 000
// and leaves INTEGER 0, and "#1a", with too few digits, breaks into '#' and a dimension. The texts
// end in a space because a token that could still grow at the end of the buffer is lost; that
// space is lost itself, hence no WHITESPACE before EOF.
TEST(CSSTokenizerRules, HashTokens) {
    const TokenCase cases[] = {
        {u"#abc ", "HEX abc|EOF"},
        {u"#ABCDEF ", "HEX ABCDEF|EOF"},
        {u"#abcd ", "IDSEL abcd|EOF"},
        {u"#abcdefa ", "IDSEL abcdefa|EOF"},
        {u"#0000 ", "HEX 000|INTEGER 0|EOF"},
        {u"#123456 ", "HEX 123456|EOF"},
        {u"#1a ", "'#'|DIMEN 1a|EOF"},
        {u"#-x ", "IDSEL -x|EOF"},
    };
    expectTokens(cases);
}

// NTH loses to IDENT on equal length, as in "n-1", but beats DIMEN on equal length, as in "2n".
// Length decides the others: "-n+3" is four units as NTH and two as an identifier, while "2nd" is
// three units as DIMEN and two as NTH. In "2n+ 1" no digit follows the sign directly, so NTH stops
// after "2n".
TEST(CSSTokenizerRules, NthAgainstIdentifiersAndDimensions) {
    const TokenCase cases[] = {
        {u"n-1 ", "IDENT n-1|EOF"},     {u"-n-1 ", "IDENT -n-1|EOF"},  {u"n ", "IDENT n|EOF"},
        {u"2n+1 ", "NTH 2n+1|EOF"},     {u"+n ", "NTH +n|EOF"},        {u"-n+3 ", "NTH -n+3|EOF"},
        {u"2n ", "NTH 2n|EOF"},         {u"2N-1 ", "NTH 2N-1|EOF"},    {u"2nd ", "DIMEN 2nd|EOF"},
        {u"2n+ 1 ", "NTH 2n|'+'|WHITESPACE|INTEGER 1|EOF"},
    };
    expectTokens(cases);
}

// A sign is a token of its own, a point needs a digit after it, and there is no exponent: "1e3" is
// the number 1 with the unit e3. Unit names match in either case but must be the whole suffix, so
// "2Ems" is a plain DIMEN, one unit longer than EMS would be. "1.2.3" splits into 1.2 and .3, the
// second printed as 0.3. DIMEN is listed with its raw text, known units with their number only.
TEST(CSSTokenizerRules, NumbersAndUnitSuffixes) {
    const TokenCase cases[] = {
        {u"1e3 ", "DIMEN 1e3|EOF"},
        {u"5. ", "INTEGER 5|'.'|EOF"},
        {u"-5 ", "'-'|INTEGER 5|EOF"},
        {u"5%% ", "PERCENTAGE 5|EOF"},
        {u"1.5em .5px 2__qem ", "EMS 1.5|WHITESPACE|PXS 0.5|WHITESPACE|QEMS 2|EOF"},
        {u"1rem 2ex 3cm 4mm 5in 6pt 7pc ",
         "REMS 1|WHITESPACE|EXS 2|WHITESPACE|CMS 3|WHITESPACE|MMS 4|WHITESPACE|INS 5|WHITESPACE|PTS 6|"
         "WHITESPACE|PCS 7|EOF"},
        {u"1deg 2rad 3grad 4turn 5ms 6s 7hz 8khz ",
         "DEGS 1|WHITESPACE|RADS 2|WHITESPACE|GRADS 3|WHITESPACE|TURNS 4|WHITESPACE|MSECS 5|WHITESPACE|"
         "SECS 6|WHITESPACE|HERZ 7|WHITESPACE|KHERZ 8|EOF"},
        {u"1PX 2Ems 3.25 ", "PXS 1|WHITESPACE|DIMEN 2Ems|WHITESPACE|FLOATTOKEN 3.25|EOF"},
        {u"1.2.3 ", "FLOATTOKEN 1.2|FLOATTOKEN 0.3|EOF"},
        {u"12345678901234567890 ", "INTEGER 1.23457e+19|EOF"},
    };
    expectTokens(cases);
}

// URI needs the closing parenthesis after one bare word or one quoted string, with optional white
// space around it. In "url(a b)" the second word breaks that, so the shorter FUNCTION match "url("
// wins and the contents become separate tokens; VARCALL falls back in the same way. The token text
// leaves out the parentheses, quotes and outer spaces, and an escaped parenthesis doesn't close
// the URL.
TEST(CSSTokenizerRules, URIsAndVariableCalls) {
    const TokenCase cases[] = {
        {u"url( 'a b' ) ", "URI a b|EOF"},
        {u"url(a b) ", "FUNCTION url(|IDENT a|WHITESPACE|IDENT b|')'|EOF"},
        {u"URL(x.png) ", "URI x.png|EOF"},
        {u"url() ", "URI |EOF"},
        {u"url(a\\)) ", "URI a)|EOF"},
        {u"url(\"a\\\"b\") ", "URI a\"b|EOF"},
        {u"-webkit-var( x ) ", "VARCALL x|EOF"},
        {u"-webkit-var(x y) ", "FUNCTION -webkit-var(|IDENT x|WHITESPACE|IDENT y|')'|EOF"},
        {u"rgb(1) not(p) ", "FUNCTION rgb(|INTEGER 1|')'|WHITESPACE|NOTFUNCTION not(|IDENT p|')'|EOF"},
    };
    expectTokens(cases);
}

// An escape takes at most six hex digits and one white space after them: "\31 a" is the digit 1
// followed by a, joined in one identifier. "\1234567" reads 123456, which is above 10FFFF and so
// becomes U+FFFD, and the 7 remains as an ordinary character.
TEST(CSSTokenizerRules, EscapesAndStrings) {
    // The expected U+FFFD before the 7 is written as two adjacent literals because a C++ hex
    // escape would otherwise take the 7 as one more digit.
    const TokenCase cases[] = {
        {u"\\31 a ", "IDENT 1a|EOF"},
        {u"\\110000;", "IDENT \xEF\xBF\xBD|';'|EOF"},
        {u"\\1234567;", "IDENT \xEF\xBF\xBD" "7|';'|EOF"},
        {u"\\41\\42 a\\ b ", "IDENT ABa b|EOF"},
        {u"\"a\\\nb\" 'a\\'b' \"\" ", "STRING ab|WHITESPACE|STRING a'b|WHITESPACE|STRING |EOF"},
        {u"'a\"b' \"a\\\r\nb\" ", "STRING a\"b|WHITESPACE|STRING ab|EOF"},
        // The quote after a backslash may end the string or be escaped: the search goes on.
        {u"\"a\\\" ", "EOF"},
        // A line break ends no string: its quote stands alone.
        {u"\"a\nb;", "'\"'|IDENT a|WHITESPACE|IDENT b|';'|EOF"},
    };
    expectTokens(cases);
}

TEST(CSSTokenizerRules, ImportantAndOperators) {
    const TokenCase cases[] = {
        {u"! important;", "IMPORTANT_SYM|';'|EOF"},
        {u"!IMPORTANT;", "IMPORTANT_SYM|';'|EOF"},
        {u"!/**/important ", "'!'|IDENT important|EOF"},
        {u"~= |= ^= $= *= <!-- --> ",
         "INCLUDES|WHITESPACE|DASHMATCH|WHITESPACE|BEGINSWITH|WHITESPACE|ENDSWITH|WHITESPACE|CONTAINS|"
         "WHITESPACE|SGML_CD|WHITESPACE|SGML_CD|EOF"},
        {u"<!- ", "'<'|'!'|'-'|EOF"},
        {u"a/* x */b /**/ ", "IDENT a|IDENT b|WHITESPACE|EOF"},
    };
    expectTokens(cases);
}

// Keywords match in either case, and the longest name wins: "@top-left-corner" is not "@top-left"
// with a rest, and one more letter after "@-webkit-keyframes" makes a general ATKEYWORD. The match
// is made on the text as written: "\69" decodes to i, yet "@\69mport" is not the import keyword.
TEST(CSSTokenizerRules, AtKeywords) {
    const TokenCase cases[] = {
        {u"@-webkit-keyframes ", "UNIMPORTANT_TOK|EOF"},
        {u"@-webkit-keyframe-rule @-webkit-keyframesx ", "WEBKIT_KEYFRAME_RULE_SYM|WHITESPACE|ATKEYWORD|EOF"},
        {u"@IMPORT @page @foo @\\69mport ", "IMPORT_SYM|WHITESPACE|PAGE_SYM|WHITESPACE|ATKEYWORD|WHITESPACE|ATKEYWORD|EOF"},
        {u"@top-left-corner @top-left @bottom-right-corner @right-bottom ",
         "TOPLEFTCORNER_SYM|WHITESPACE|TOPLEFT_SYM|WHITESPACE|BOTTOMRIGHTCORNER_SYM|WHITESPACE|RIGHTBOTTOM_SYM|EOF"},
        {u"@-webkit-variables-decls @font-face @charset @namespace ",
         "WEBKIT_VARIABLES_DECLS_SYM|WHITESPACE|FONT_FACE_SYM|WHITESPACE|CHARSET_SYM|WHITESPACE|NAMESPACE_SYM|EOF"},
        {u"@ ", "'@'|EOF"},
    };
    expectTokens(cases);
}

// A range holds at most six places, so the seventh question mark stands alone. Once a question
// mark has come no digit may follow: "u+1?2" ends before the 2. With nothing usable after the plus
// sign, "u" is an identifier again.
TEST(CSSTokenizerRules, UnicodeRanges) {
    const TokenCase cases[] = {
        {u"u+1?? U+0-7F u+?????? ", "UNICODERANGE u+1??|WHITESPACE|UNICODERANGE U+0-7F|WHITESPACE|UNICODERANGE u+??????|EOF"},
        {u"u+??????? ", "UNICODERANGE u+??????|'?'|EOF"},
        {u"u+1?2 ", "UNICODERANGE u+1?|INTEGER 2|EOF"},
        {u"u+ ", "IDENT u|'+'|EOF"},
    };
    expectTokens(cases);
}

// Names accept these characters by UTF-16 unit, without looking at code points. U+1F600 is the
// pair D83D DE00, and both halves join one identifier. The expected texts are the UTF-8 bytes of
// the same characters.
TEST(CSSTokenizerRules, NonASCIIUnitsAreNameCharacters) {
    const TokenCase cases[] = {
        {u"\u00e9\u4e2d\u0100 #\u4e2d 1\u4e2d \"\u4e2d\" \U0001F600 ",
         "IDENT \xC3\xA9\xE4\xB8\xAD\xC4\x80|WHITESPACE|IDSEL \xE4\xB8\xAD|WHITESPACE|DIMEN 1\xE4\xB8\xAD|WHITESPACE|"
         "STRING \xE4\xB8\xAD|WHITESPACE|IDENT \xF0\x9F\x98\x80|EOF"},
    };
    expectTokens(cases);
}

// Words such as "not" and "and" are plain identifiers until an at-keyword such as @import changes
// the state; "{" or ";" changes it back. After @-webkit-define the tokenizer first waits for
// "for", and that word moves it on to the media state, which is why the "and" after it is
// MEDIA_AND.
TEST(CSSTokenizerRules, MediaQueryStateUntilBraceOrSemicolon) {
    const TokenCase normal[] = {
        {u"not only and for ", "IDENT not|WHITESPACE|IDENT only|WHITESPACE|IDENT and|WHITESPACE|IDENT for|EOF"},
        {u"@import x not{not ", "IMPORT_SYM|WHITESPACE|IDENT x|WHITESPACE|MEDIA_NOT|'{'|IDENT not|EOF"},
        {u"@-webkit-mediaquery not;not ", "WEBKIT_MEDIAQUERY_SYM|WHITESPACE|MEDIA_NOT|';'|IDENT not|EOF"},
        {u"@-webkit-variables and ", "WEBKIT_VARIABLES_SYM|WHITESPACE|MEDIA_AND|EOF"},
        {u"@-webkit-define for and ", "WEBKIT_DEFINE_SYM|WHITESPACE|VARIABLES_FOR|WHITESPACE|MEDIA_AND|EOF"},
        // The for-keyword state knows no media words and is not left at "{".
        {u"@-webkit-define and { for ", "WEBKIT_DEFINE_SYM|WHITESPACE|IDENT and|WHITESPACE|'{'|WHITESPACE|VARIABLES_FOR|EOF"},
    };
    expectTokens(normal);
    // Longest match holds inside the state too: "nothing" is an identifier, and "not(" is the
    // function token rather than MEDIA_NOT with a parenthesis.
    const TokenCase media[] = {
        {u"not only and nothing not( ;not ",
         "MEDIA_NOT|WHITESPACE|MEDIA_ONLY|WHITESPACE|MEDIA_AND|WHITESPACE|IDENT nothing|WHITESPACE|NOTFUNCTION not(|"
         "WHITESPACE|';'|IDENT not|EOF"},
    };
    expectTokens(media, CSSStartState::MediaQuery);
    const TokenCase forKeyword[] = {{u"FOR not ", "VARIABLES_FOR|WHITESPACE|MEDIA_NOT|EOF"}};
    expectTokens(forKeyword, CSSStartState::ForKeyword);
}

// A token is lost, and the input ends, exactly when some rule could still grow at the end.
TEST(CSSTokenizerRules, TokensAtTheEndOfTheBuffer) {
    // The same text listed twice: as the whole buffer, and with one space after it. Equal listings
    // mean that the token is complete by itself; unequal ones that it needed a following unit to
    // end it.
    struct EndCase {
        const char16_t* text;
        const char* alone;
        const char* beforeSpace;
    };
    // The second half holds proper prefixes of longer tokens: "5%" may become "5%%", "2n" may
    // become "2nd", and "<" may open "<!--". Four of them stay lost even before a space, because
    // the space can belong to the token: white space may follow "url(", "-webkit-var(" and "!",
    // and a backslash escapes it. A space followed by a space is still a run that can grow.
    const EndCase cases[] = {
        // Nothing can follow these.
        {u"}", "'}'|EOF", "'}'|EOF"},           {u";", "';'|EOF", "';'|EOF"},
        {u"{", "'{'|EOF", "'{'|EOF"},           {u",", "','|EOF", "','|EOF"},
        {u":", "':'|EOF", "':'|EOF"},           {u")", "')'|EOF", "')'|EOF"},
        {u"]", "']'|EOF", "']'|EOF"},           {u"[", "'['|EOF", "'['|EOF"},
        {u"=", "'='|EOF", "'='|EOF"},           {u">", "'>'|EOF", "'>'|EOF"},
        {u"%", "'%'|EOF", "'%'|EOF"},           {u"?", "'?'|EOF", "'?'|EOF"},
        {u"~=", "INCLUDES|EOF", "INCLUDES|EOF"}, {u"*=", "CONTAINS|EOF", "CONTAINS|EOF"},
        {u"'s'", "STRING s|EOF", "STRING s|EOF"}, {u"url(x)", "URI x|EOF", "URI x|EOF"},
        {u"-webkit-var(x)", "VARCALL x|EOF", "VARCALL x|EOF"},
        {u"rgb(", "FUNCTION rgb(|EOF", "FUNCTION rgb(|EOF"},
        {u"!important", "IMPORTANT_SYM|EOF", "IMPORTANT_SYM|EOF"},
        {u"u+??????", "UNICODERANGE u+??????|EOF", "UNICODERANGE u+??????|EOF"},
        // These could still grow.
        {u"a", "EOF", "IDENT a|EOF"},          {u"5", "EOF", "INTEGER 5|EOF"},
        {u"5%", "EOF", "PERCENTAGE 5|EOF"},     {u"#abc", "EOF", "HEX abc|EOF"},
        {u"@media", "EOF", "MEDIA_SYM|EOF"},    {u"2n", "EOF", "NTH 2n|EOF"},
        {u"url(", "EOF", "EOF"},               {u"-webkit-var(", "EOF", "EOF"},
        {u"-", "EOF", "'-'|EOF"},               {u".", "EOF", "'.'|EOF"},
        {u"*", "EOF", "'*'|EOF"},               {u"#", "EOF", "'#'|EOF"},
        {u"@", "EOF", "'@'|EOF"},               {u"!", "EOF", "EOF"},
        {u"+", "EOF", "'+'|EOF"},               {u"<", "EOF", "'<'|EOF"},
        {u"/", "EOF", "'/'|EOF"},               {u"|", "EOF", "'|'|EOF"},
        {u"\\", "EOF", "EOF"},          {u" ", "EOF", "EOF"},
    };
    for (const EndCase& c : cases) {
        EXPECT_EQ(describeTokens(c.text), c.alone) << OS::utf8FromWide(c.text);
        // The added space is itself lost at the end, so it never shows up as WHITESPACE in the
        // expected listing.
        EXPECT_EQ(describeTokens(std::u16string(c.text) + u" "), c.beforeSpace) << OS::utf8FromWide(c.text);
    }
}

}  // namespace
