// Parse-time values: the light records the grammar builds and the value parsers read.
#pragma once

#include <memory>

#include "css/CSSParserString.h"
#include "platform/CountedPtr.h"
#include "platform/Vector.h"

class CSSValue;
struct CSSValueTokenFunction;

// One value term. A string payload borrows its characters: from the parser's buffer, or, when
// made by CSSValue::parserValue, from that value, so it must not outlive the value it came from.
struct CSSValueToken {
    // Parser-only units beside the unit types of CSSPrimitiveValue.
    enum { Operator = 0x100000, Function = 0x100001, QuirkyEms = 0x100002 };

    int id;
    bool isInt;
    union {
        double fValue;
        int iValue;
        CSSParserString string;
        CSSValueTokenFunction* function;
    };
    int unit;

    // Every field zero.
    static CSSValueToken empty();
    bool isVariable() const;
    // The CSS value this term stands for, or null for the units that make none.
    CountedPtr<CSSValue> createCSSValue() const;
};

// Owns its tokens' functions: deleting the list deletes them, argument lists first.
class CSSValueTokenList {
public:
    CSSValueTokenList() = default;
    CSSValueTokenList(const CSSValueTokenList&) = delete;
    CSSValueTokenList& operator=(const CSSValueTokenList&) = delete;
    ~CSSValueTokenList();

    void addValue(const CSSValueToken& value);
    unsigned size() const { return static_cast<unsigned>(m_values.size()); }
    CSSValueToken* valueAt(unsigned index) { return index < size() ? &m_values[index] : nullptr; }
    CSSValueToken* current() { return valueAt(m_current); }
    CSSValueToken* next() {
        ++m_current;
        return current();
    }
    unsigned currentIndex() const { return m_current; }
    unsigned variableReferenceCount() const { return m_variableReferenceCount; }

private:
    unsigned m_current = 0;
    unsigned m_variableReferenceCount = 0;
    Vector<CSSValueToken, 4> m_values;
};

struct CSSValueTokenFunction {
    CSSParserString name;  // the function token's text, ending in "("
    std::unique_ptr<CSSValueTokenList> args;  // null when the arguments could not be parsed
};

// A token whose function record (unit Function) is owned until release() hands it on.
class OwnedCSSValueToken {
public:
    OwnedCSSValueToken() : m_token(CSSValueToken::empty()) {}
    explicit OwnedCSSValueToken(const CSSValueToken& token) : m_token(token) {}
    OwnedCSSValueToken(OwnedCSSValueToken&& other) noexcept : m_token(other.m_token) {
        other.m_token = CSSValueToken::empty();
    }
    OwnedCSSValueToken(const OwnedCSSValueToken&) = delete;
    OwnedCSSValueToken& operator=(const OwnedCSSValueToken&) = delete;
    OwnedCSSValueToken& operator=(OwnedCSSValueToken&&) = delete;
    ~OwnedCSSValueToken();

    const CSSValueToken& get() const { return m_token; }
    // The token, whose function (if any) now belongs to the caller.
    CSSValueToken release();

private:
    CSSValueToken m_token;
};
