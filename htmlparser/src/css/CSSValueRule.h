// What one property's value may be: accepted keywords, a unit test, or a named special parser
// (with longhands as its data). The rows are generated from css_value_rules.txt.
#pragma once

class CSSParser;
struct CSSValueRule;

// Flags of the unit test (CSSParser::validUnit).
enum CSSUnitFlags : unsigned {
    FUnknown = 0,
    FInteger = 1,
    FNumber = 2,
    FPercent = 4,
    FLength = 8,
    FAngle = 16,
    FTime = 32,
    FNonNeg = 512,
};

// Which strictness the unit test gets: the parser's, never strict, or always strict.
enum class CSSUnitStrictness : unsigned char { Parser, Lenient, Always };

typedef bool (*CSSSpecialValueParser)(CSSParser&, const CSSValueRule&, bool important);

struct CSSKeywordRange {
    short first;
    short last;
};

struct CSSValueRule {
    short property;
    unsigned short keywordsBegin, keywordCount;  // ranges in the keyword pool
    unsigned short quirksBegin, quirksCount;     // ranges accepted only when not strict
    unsigned short longhandsBegin, longhandCount;
    unsigned unitFlags;
    CSSUnitStrictness strictness;
    bool acceptsString;
    bool acceptsAnyKeyword;
    CSSSpecialValueParser special;  // null: keywords, string and units are the whole rule

    // Null for a property that accepts only inherit, initial and variable references.
    static const CSSValueRule* forProperty(int propertyID);
    // How many properties have a row.
    static unsigned count();

    bool acceptsKeyword(int id, bool strict) const;
    const short* longhands() const;
    bool unitTestIsStrict(bool parserStrict) const {
        return strictness == CSSUnitStrictness::Always || (strictness == CSSUnitStrictness::Parser && parserStrict);
    }

private:
    static const CSSValueRule rows[];
};
