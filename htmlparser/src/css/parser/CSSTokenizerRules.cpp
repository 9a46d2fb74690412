/*
 * Finds the token at a position by running the patterns in turn and keeping the longest end.
 * matchCSSToken sets up a LongestMatch, and the helpers offer it the ends they find, with null
 * meaning no match. Since a tie stays with the earlier offer, the order of the calls decides
 * between kinds of equal length. One scan object serves the patterns, so an end of input touched
 * by a losing pattern is reported as well.
 */
#include "css/parser/CSSTokenizerRules.h"

#include <cstddef>

#include "css/parser/CSSTokenizerPatterns.h"

namespace {

// The start state after a token: unchanged, or one the token enters.
enum class Enters { Nothing, MediaQuery, ForKeyword };

// The text must be lower case: literal() lowers the input's letters but not the rule's, so a
// capital here would never match.
struct LiteralRule {
    const char* text;
    CSSTokenKind kind;
    Enters enters;
};

// A lone "~" or "|" completes no row and falls through to the single-unit offer at the end of
// matchCSSToken.
constexpr LiteralRule kOperatorRules[] = {
    {"<!--", CSSTokenKind::SGML_CD, Enters::Nothing},    {"-->", CSSTokenKind::SGML_CD, Enters::Nothing},
    {"~=", CSSTokenKind::INCLUDES, Enters::Nothing},     {"|=", CSSTokenKind::DASHMATCH, Enters::Nothing},
    {"^=", CSSTokenKind::BEGINSWITH, Enters::Nothing},   {"$=", CSSTokenKind::ENDSWITH, Enters::Nothing},
    {"*=", CSSTokenKind::CONTAINS, Enters::Nothing},
};

// Offered before IDENT, so "and" wins the tie at three units, while "android" is longer as an
// identifier and stays IDENT. In the other start states "and" is a plain IDENT.
constexpr LiteralRule kMediaQueryRules[] = {
    {"not", CSSTokenKind::MEDIA_NOT, Enters::Nothing},
    {"only", CSSTokenKind::MEDIA_ONLY, Enters::Nothing},
    {"and", CSSTokenKind::MEDIA_AND, Enters::Nothing},
};

// White space after "@-webkit-define" keeps the ForKeyword state, so "for" is still recognised
// behind it; the word then switches to the media query words.
constexpr LiteralRule kForKeywordRules[] = {
    {"for", CSSTokenKind::VARIABLES_FOR, Enters::MediaQuery},
};

// Rows that begin alike need no special order, because length decides: "@top-left-corner" matches
// "@top-left" with 9 units and its own row with 16. These rows do have to be offered before
// ATKEYWORD, which matches the same length.
constexpr LiteralRule kAtRules[] = {
    {"@import", CSSTokenKind::IMPORT_SYM, Enters::MediaQuery},
    {"@page", CSSTokenKind::PAGE_SYM, Enters::Nothing},
    {"@top-left-corner", CSSTokenKind::TOPLEFTCORNER_SYM, Enters::Nothing},
    {"@top-left", CSSTokenKind::TOPLEFT_SYM, Enters::Nothing},
    {"@top-center", CSSTokenKind::TOPCENTER_SYM, Enters::Nothing},
    {"@top-right", CSSTokenKind::TOPRIGHT_SYM, Enters::Nothing},
    {"@top-right-corner", CSSTokenKind::TOPRIGHTCORNER_SYM, Enters::Nothing},
    {"@bottom-left-corner", CSSTokenKind::BOTTOMLEFTCORNER_SYM, Enters::Nothing},
    {"@bottom-left", CSSTokenKind::BOTTOMLEFT_SYM, Enters::Nothing},
    {"@bottom-center", CSSTokenKind::BOTTOMCENTER_SYM, Enters::Nothing},
    {"@bottom-right", CSSTokenKind::BOTTOMRIGHT_SYM, Enters::Nothing},
    {"@bottom-right-corner", CSSTokenKind::BOTTOMRIGHTCORNER_SYM, Enters::Nothing},
    {"@left-top", CSSTokenKind::LEFTTOP_SYM, Enters::Nothing},
    {"@left-middle", CSSTokenKind::LEFTMIDDLE_SYM, Enters::Nothing},
    {"@left-bottom", CSSTokenKind::LEFTBOTTOM_SYM, Enters::Nothing},
    {"@right-top", CSSTokenKind::RIGHTTOP_SYM, Enters::Nothing},
    {"@right-middle", CSSTokenKind::RIGHTMIDDLE_SYM, Enters::Nothing},
    {"@right-bottom", CSSTokenKind::RIGHTBOTTOM_SYM, Enters::Nothing},
    {"@media", CSSTokenKind::MEDIA_SYM, Enters::MediaQuery},
    {"@font-face", CSSTokenKind::FONT_FACE_SYM, Enters::Nothing},
    {"@charset", CSSTokenKind::CHARSET_SYM, Enters::Nothing},
    {"@namespace", CSSTokenKind::NAMESPACE_SYM, Enters::Nothing},
    {"@-webkit-rule", CSSTokenKind::WEBKIT_RULE_SYM, Enters::Nothing},
    {"@-webkit-decls", CSSTokenKind::WEBKIT_DECLS_SYM, Enters::Nothing},
    {"@-webkit-value", CSSTokenKind::WEBKIT_VALUE_SYM, Enters::Nothing},
    {"@-webkit-mediaquery", CSSTokenKind::WEBKIT_MEDIAQUERY_SYM, Enters::MediaQuery},
    {"@-webkit-selector", CSSTokenKind::WEBKIT_SELECTOR_SYM, Enters::Nothing},
    {"@-webkit-variables", CSSTokenKind::WEBKIT_VARIABLES_SYM, Enters::MediaQuery},
    {"@-webkit-define", CSSTokenKind::WEBKIT_DEFINE_SYM, Enters::ForKeyword},
    {"@-webkit-variables-decls", CSSTokenKind::WEBKIT_VARIABLES_DECLS_SYM, Enters::Nothing},
    // Deliberately not WEBKIT_KEYFRAMES_SYM: no production accepts this token.
    {"@-webkit-keyframes", CSSTokenKind::UNIMPORTANT_TOK, Enters::Nothing},
    {"@-webkit-keyframe-rule", CSSTokenKind::WEBKIT_KEYFRAME_RULE_SYM, Enters::Nothing},
};

struct UnitRule {
    const char* suffix;
    CSSTokenKind kind;
};

// Matched right behind the number, without a check of what follows. "1pxx" therefore matches "px"
// up to unit 3, but DIMEN reaches unit 4 and wins.
constexpr UnitRule kUnitRules[] = {
    {"em", CSSTokenKind::EMS},     {"rem", CSSTokenKind::REMS},   {"__qem", CSSTokenKind::QEMS},
    {"ex", CSSTokenKind::EXS},     {"px", CSSTokenKind::PXS},     {"cm", CSSTokenKind::CMS},
    {"mm", CSSTokenKind::MMS},     {"in", CSSTokenKind::INS},     {"pt", CSSTokenKind::PTS},
    {"pc", CSSTokenKind::PCS},     {"deg", CSSTokenKind::DEGS},   {"rad", CSSTokenKind::RADS},
    {"grad", CSSTokenKind::GRADS}, {"turn", CSSTokenKind::TURNS}, {"ms", CSSTokenKind::MSECS},
    {"s", CSSTokenKind::SECS},     {"hz", CSSTokenKind::HERZ},    {"khz", CSSTokenKind::KHERZ},
};

// Offers are made in the order of the rules, so only a strictly longer match replaces the best.
class LongestMatch {
public:
    LongestMatch(const Utf16Unit* start, CSSStartState state, WorkInterruption::Poll& interruption)
        : scan(interruption), state_(state) {
        // An end equal to the start means that nothing has matched yet, so the first non-empty
        // offer is taken.
        best_.end = start;
        best_.nextState = state;
    }

    CSSPatternScan scan;

    void offer(int kind, const Utf16Unit* end, CSSStartState nextState) {
        // Ignoring null lets callers pass a pattern's result on unchecked.
        if (end && end > best_.end) {
            best_.kind = kind;
            best_.end = end;
            best_.nextState = nextState;
            best_.isComment = false;
        }
    }
    void offer(CSSTokenKind kind, const Utf16Unit* end) { offer(tokenKindNumber(kind), end, state_); }
    void offerComment(const Utf16Unit* end) {
        if (end && end > best_.end) {
            // The flag is set after this call because offer() clears it.
            offer(0, end, state_);
            best_.isComment = true;
        }
    }
    template <std::size_t count>
    void offerLiterals(const Utf16Unit* start, const LiteralRule (&rules)[count]) {
        for (const LiteralRule& rule : rules)
            offer(tokenKindNumber(rule.kind), scan.literal(start, rule.text), stateAfter(rule.enters));
    }
    CSSStartState stateAfter(Enters enters) const {
        switch (enters) {
        case Enters::MediaQuery:
            return CSSStartState::MediaQuery;
        case Enters::ForKeyword:
            return CSSStartState::ForKeyword;
        case Enters::Nothing:
            break;
        }
        // Tokens that enter nothing keep the state in which this match began.
        return state_;
    }
    CSSTokenMatch result() {
        // Copied at the end, since a later pattern can still run into the end of input after the
        // best match was found.
        best_.reachedEnd = scan.reachedEnd;
        return best_;
    }

private:
    CSSStartState state_;
    CSSTokenMatch best_;
};

// "#" with three or six hexadecimal digits, then "#" with a name.
void offerHashes(LongestMatch& match, const Utf16Unit* start) {
    if (*start != '#')
        return;
    const Utf16Unit* p = start + 1;
    int count = 0;
    while (count < 6 && match.scan.take(p, isCSSHexDigit))
        ++count;
    // Three digits give a colour end even when more follow, and length settles the rest. "#fff"
    // ties with IDSEL and stays HEX; "#abcd" is longer as IDSEL. "#12345" cannot be a name, as it
    // starts with a digit, so HEX takes "#123" and leaves "45".
    if (count >= 3)
        match.offer(CSSTokenKind::HEX, start + 4);
    if (count == 6)
        match.offer(CSSTokenKind::HEX, start + 7);
    match.offer(CSSTokenKind::IDSEL, match.scan.ident(start + 1));
}

// Optional sign, digits, "n", then optionally a sign and digits.
void offerNth(LongestMatch& match, const Utf16Unit* start) {
    // Runs after IDENT and before the numbers, which settles the ties: "n" and "n-1" stay IDENT,
    // while "2n" becomes NTH and not DIMEN.
    CSSPatternScan& scan = match.scan;
    const Utf16Unit* p = start;
    if (*p == '+' || *p == '-')
        ++p;
    while (scan.take(p, [](Utf16Unit c) { return c >= '0' && c <= '9'; })) {
    }
    if (!scan.take(p, [](Utf16Unit c) { return (c | 0x20) == 'n'; }))
        return;
    // Offered before the optional tail is tried, so "2n+" without digits still yields "2n",
    // whereas "2n+1" replaces it with the longer end.
    match.offer(CSSTokenKind::NTH, p);
    if (scan.take(p, [](Utf16Unit c) { return c == '+' || c == '-'; }))
        match.offer(CSSTokenKind::NTH, scan.digits(p));
}

void offerAtRules(LongestMatch& match, const Utf16Unit* start) {
    if (*start != '@')
        return;
    match.offerLiterals(start, kAtRules);
    // Takes names that no row knows, and longer ones that merely begin like a row: "@pagex" has 6
    // units against 5 for "@page".
    match.offer(CSSTokenKind::ATKEYWORD, match.scan.ident(start + 1));
}

void offerImportant(LongestMatch& match, const Utf16Unit* start) {
    const Utf16Unit* p = start;
    if (!match.scan.takeUnit(p, '!'))
        return;
    // White space may stand between "!" and the word, but a comment may not. When the word is
    // missing, the "!" is left to the single-unit offer.
    match.scan.skipWhitespace(p);
    match.offer(CSSTokenKind::IMPORTANT_SYM, match.scan.literal(p, "important"));
}

void offerNumbers(LongestMatch& match, const Utf16Unit* start) {
    CSSPatternScan& scan = match.scan;
    const Utf16Unit* number = scan.number(start);
    if (!number)
        return;
    // Known units come before DIMEN, so "12px" is PXS although DIMEN matches the same four units.
    for (const UnitRule& rule : kUnitRules)
        match.offer(rule.kind, scan.literal(number, rule.suffix));
    match.offer(CSSTokenKind::DIMEN, scan.ident(number));
    const Utf16Unit* p = number;
    if (scan.takeUnit(p, '%')) {
        // A run of percent signs belongs to one token: "50%%" is a single PERCENTAGE.
        while (scan.takeUnit(p, '%')) {
        }
        match.offer(CSSTokenKind::PERCENTAGE, p);
    }
    // INTEGER precedes FLOATTOKEN to win the tie on "12". For "1.5" the integer ends after one
    // unit and the float after three; for ".5" there is no leading digit, so digits() gives null.
    match.offer(CSSTokenKind::INTEGER, scan.digits(start));
    match.offer(CSSTokenKind::FLOATTOKEN, number);
}

// "url(" w string w ")" and "url(" w url w ")".
void offerURIs(LongestMatch& match, const Utf16Unit* start) {
    CSSPatternScan& scan = match.scan;
    const Utf16Unit* open = scan.literal(start, "url(");
    if (!open)
        return;
    const Utf16Unit* p = open;
    scan.skipWhitespace(p);
    const Utf16Unit* quotedEnd = nullptr;
    // stringEnd is the callback's own copy, so moving it past white space does not disturb the
    // string scan. Ends arrive in rising order, so a later one that is followed by ")" rightly
    // overwrites quotedEnd.
    scan.string(p, [&](const Utf16Unit* stringEnd) {
        scan.skipWhitespace(stringEnd);
        if (scan.takeUnit(stringEnd, ')'))
            quotedEnd = stringEnd;
    });
    match.offer(CSSTokenKind::URI, quotedEnd);
    // Starts again at open rather than p, because unquotedURLTail handles leading white space
    // itself. If both forms fail, "url(" can still become a FUNCTION.
    match.offer(CSSTokenKind::URI, scan.unquotedURLTail(open));
}

// "-webkit-var(" w ident w ")".
void offerVariableCall(LongestMatch& match, const Utf16Unit* start) {
    CSSPatternScan& scan = match.scan;
    const Utf16Unit* p = scan.literal(start, "-webkit-var(");
    if (!p)
        return;
    scan.skipWhitespace(p);
    p = scan.ident(p);
    if (!p)
        return;
    // Without the closing parenthesis nothing is offered, and "-webkit-var(" is left to the
    // FUNCTION offer.
    scan.skipWhitespace(p);
    if (scan.takeUnit(p, ')'))
        match.offer(CSSTokenKind::VARCALL, p);
}

// "u+" and a range of up to six hexadecimal digits and "?" (the "?" last), or two runs of
// digits joined by "-".
void offerUnicodeRanges(LongestMatch& match, const Utf16Unit* start) {
    CSSPatternScan& scan = match.scan;
    const Utf16Unit* open = scan.literal(start, "u+");
    if (!open)
        return;
    const Utf16Unit* p = open;
    bool questionMarks = false;
    for (int count = 0; count < 6; ++count) {
        if (!scan.take(p, [&](Utf16Unit c) { return c == '?' || (!questionMarks && isCSSHexDigit(c)); }))
            break;
        questionMarks = p[-1] == '?';
    }
    // With nothing after "u+" the offer is null, so the prefix alone never counts as a range.
    match.offer(CSSTokenKind::UNICODERANGE, p == open ? nullptr : p);

    // The joined form is scanned afresh. For "u+0-7f" the first form ends after "u+0", 3 units,
    // and this one after 6, so the longer range wins.
    p = open;
    int first = 0;
    while (first < 6 && scan.take(p, isCSSHexDigit))
        ++first;
    if (!first || !scan.takeUnit(p, '-'))
        return;
    const Utf16Unit* secondStart = p;
    while (p - secondStart < 6 && scan.take(p, isCSSHexDigit)) {
    }
    match.offer(CSSTokenKind::UNICODERANGE, p == secondStart ? nullptr : p);
}

}  // namespace

// Expects a non-zero unit at start, which nextToken checks before calling. Under that condition
// the last offer matches at least one unit, so the caller's position moves forward.
CSSTokenMatch matchCSSToken(const Utf16Unit* start, CSSStartState state, WorkInterruption::Poll& interruption) {
    LongestMatch match(start, state, interruption);
    CSSPatternScan& scan = match.scan;
    match.offerComment(scan.comment(start));
    const Utf16Unit* p = start;
    scan.skipWhitespace(p);
    match.offer(CSSTokenKind::WHITESPACE, p == start ? nullptr : p);
    match.offerLiterals(start, kOperatorRules);
    if (state == CSSStartState::MediaQuery)
        match.offerLiterals(start, kMediaQueryRules);
    if (state == CSSStartState::ForKeyword)
        match.offerLiterals(start, kForKeywordRules);
    // Each possible end of the string is offered, and the longest one remains.
    scan.string(start, [&](const Utf16Unit* end) { match.offer(CSSTokenKind::STRING, end); });
    const Utf16Unit* identEnd = scan.ident(start);
    match.offer(CSSTokenKind::IDENT, identEnd);
    offerNth(match, start);
    offerHashes(match, start);
    offerAtRules(match, start);
    offerImportant(match, start);
    offerNumbers(match, start);
    // Must precede the FUNCTION offer, which matches the same four units of "not(".
    match.offer(CSSTokenKind::NOTFUNCTION, scan.literal(start, "not("));
    offerURIs(match, start);
    offerVariableCall(match, start);
    // takeUnit moves identEnd past the parenthesis, so the IDENT offer has to be made before this.
    if (identEnd && scan.takeUnit(identEnd, '('))
        match.offer(CSSTokenKind::FUNCTION, identEnd);
    offerUnicodeRanges(match, start);
    // "{" or ";" closes the media query part, after which "and" is an ordinary IDENT again. This
    // has to come before the general offer below, which has the same length but would keep the
    // state.
    if (state == CSSStartState::MediaQuery && (*start == '{' || *start == ';'))
        match.offer(*start, start + 1, CSSStartState::Normal);
    // The fallback uses the unit itself as the kind. Non-ASCII units already matched as IDENT at
    // this length or longer, so their codes do not get confused with the named kinds from 258 up.
    match.offer(*start, start + 1, state);
    return match.result();
}
