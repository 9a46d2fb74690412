// A single value: a number with a unit, a string-like text, a keyword, a colour, a rect or a pair.
// Numbers, keywords and colours are shared through the process-wide caches (CSSValueCaches).
#pragma once

#include <cstdint>

#include "css/CSSValue.h"
#include "platform/CountedPtr.h"

class Pair;
class Rect;

class CSSPrimitiveValue : public CSSValue {
public:
    enum UnitTypes : int {
        CSS_UNKNOWN = 0, CSS_NUMBER = 1, CSS_PERCENTAGE = 2, CSS_EMS = 3, CSS_EXS = 4, CSS_PX = 5,
        CSS_CM = 6, CSS_MM = 7, CSS_IN = 8, CSS_PT = 9, CSS_PC = 10, CSS_DEG = 11, CSS_RAD = 12,
        CSS_GRAD = 13, CSS_MS = 14, CSS_S = 15, CSS_HZ = 16, CSS_KHZ = 17, CSS_DIMENSION = 18,
        CSS_STRING = 19, CSS_URI = 20, CSS_IDENT = 21, CSS_ATTR = 22, CSS_COUNTER = 23,
        CSS_RECT = 24, CSS_RGBCOLOR = 25, CSS_PAIR = 100, CSS_DASHBOARD_REGION = 101,
        CSS_UNICODE_RANGE = 102, CSS_PARSER_OPERATOR = 103, CSS_PARSER_INTEGER = 104,
        CSS_PARSER_VARIABLE_FUNCTION_SYNTAX = 105, CSS_PARSER_HEXCOLOR = 106,
        CSS_PARSER_IDENTIFIER = 107, CSS_TURN = 108, CSS_REMS = 109,
    };

    // Through the caches. A unit that is not numeric gives a value of unit CSS_UNKNOWN.
    static CountedPtr<CSSPrimitiveValue> create(double number, UnitTypes unit);
    static CountedPtr<CSSPrimitiveValue> createIdentifier(int id);
    static CountedPtr<CSSPrimitiveValue> createColor(uint32_t argb);
    // Always new. A unit that is not string-like gives a value of unit CSS_UNKNOWN.
    static CountedPtr<CSSPrimitiveValue> create(const String& text, UnitTypes unit);
    static CountedPtr<CSSPrimitiveValue> create(CountedPtr<Rect> rect);
    static CountedPtr<CSSPrimitiveValue> create(CountedPtr<Pair> pair);
    // The parser's "," and "/" terms: always new, never a cached keyword.
    static CountedPtr<CSSPrimitiveValue> createParserOperator(int character);

    // Units whose payload is a number (CSS_UNKNOWN included, for a bare number of no unit).
    static bool hasNumberPayload(int unit);
    // Units whose payload is a String.
    static bool hasStringPayload(int unit);

    ~CSSPrimitiveValue() override;

    unsigned short cssValueType() const override { return CSS_PRIMITIVE_VALUE; }
    bool isPrimitiveValue() const override { return true; }
    virtual bool isQuirkValue() const { return false; }
    String cssText() const override;
    OwnedCSSValueToken parserValue() const override;

    unsigned short primitiveType() const { return static_cast<unsigned short>(m_unit); }
    // The stored number, unconverted, when both units lie in 1..18; otherwise 0.
    double getDoubleValue(unsigned short unit) const;
    int getIdent() const { return m_unit == CSS_IDENT ? m_value.ident : 0; }
    // The text of string-like units; the null String otherwise.
    String getStringValue() const;
    uint32_t getRGBA32Value() const { return m_unit == CSS_RGBCOLOR ? m_value.rgbcolor : 0; }
    Rect* getRectValue() const { return m_unit == CSS_RECT ? m_value.rect : nullptr; }
    Pair* getPairValue() const { return m_unit == CSS_PAIR ? m_value.pair : nullptr; }

protected:
    CSSPrimitiveValue(double number, UnitTypes unit);
    CSSPrimitiveValue(const String& text, UnitTypes unit);
    // CSS_IDENT (keyword id), CSS_RGBCOLOR (ARGB) or CSS_PARSER_OPERATOR (character).
    CSSPrimitiveValue(UnitTypes unit, uint32_t integer);

private:
    friend class CSSValueCaches;
    explicit CSSPrimitiveValue(CountedPtr<Rect> rect);
    explicit CSSPrimitiveValue(CountedPtr<Pair> pair);

    unsigned m_unit : 31;
    union {
        double num;
        StringData* string;
        int ident;
        uint32_t rgbcolor;
        Rect* rect;
        Pair* pair;
    } m_value;
};

class CSSQuirkPrimitiveValue final : public CSSPrimitiveValue {
public:
    static CountedPtr<CSSQuirkPrimitiveValue> create(double number, UnitTypes unit) {
        return adoptRef(new CSSQuirkPrimitiveValue(number, unit));
    }
    bool isQuirkValue() const override { return true; }

private:
    using CSSPrimitiveValue::CSSPrimitiveValue;
};

// Four sides, set one by one while the parser reads them.
class Rect : public RefCounted<Rect> {
public:
    static CountedPtr<Rect> create() { return adoptRef(new Rect); }
    CSSPrimitiveValue* top() const { return m_top.get(); }
    CSSPrimitiveValue* right() const { return m_right.get(); }
    CSSPrimitiveValue* bottom() const { return m_bottom.get(); }
    CSSPrimitiveValue* left() const { return m_left.get(); }
    void setTop(CountedPtr<CSSPrimitiveValue> value) { m_top = std::move(value); }
    void setRight(CountedPtr<CSSPrimitiveValue> value) { m_right = std::move(value); }
    void setBottom(CountedPtr<CSSPrimitiveValue> value) { m_bottom = std::move(value); }
    void setLeft(CountedPtr<CSSPrimitiveValue> value) { m_left = std::move(value); }

private:
    Rect() = default;
    CountedPtr<CSSPrimitiveValue> m_top, m_right, m_bottom, m_left;
};

class Pair : public RefCounted<Pair> {
public:
    static CountedPtr<Pair> create(CountedPtr<CSSPrimitiveValue> first, CountedPtr<CSSPrimitiveValue> second) {
        return adoptRef(new Pair(std::move(first), std::move(second)));
    }
    CSSPrimitiveValue* first() const { return m_first.get(); }
    CSSPrimitiveValue* second() const { return m_second.get(); }

private:
    Pair(CountedPtr<CSSPrimitiveValue> first, CountedPtr<CSSPrimitiveValue> second)
        : m_first(std::move(first)), m_second(std::move(second)) {}
    CountedPtr<CSSPrimitiveValue> m_first, m_second;
};
