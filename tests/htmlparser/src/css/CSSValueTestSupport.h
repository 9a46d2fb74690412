// Value-parser tests without the grammar: a small reader turns test texts into parser value
// lists (identifiers with their keyword ids, numbers with units, strings, url(), #hex, U+ ranges,
// "," and "/" operators, functions with arguments), and parsed properties print one a line.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

#include "css/CSSNames.h"
#include "css/CSSParser.h"
#include "css/CSSPrimitiveValue.h"
#include "css/CSSSimpleValues.h"
#include "css/CSSValueList.h"
#include "tests/htmlparser/src/css/CSSObjectModelSupport.h"

namespace csstest {

// Owns the characters the tokens borrow; keep it alive as long as the lists it made.
class ValueReader {
public:
    // Starts on new text but leaves m_storage alone, so lists from earlier calls keep valid
    // characters. The caller owns the list. A ")" outside a function also ends the reading, so
    // whatever follows it is not read.
    std::unique_ptr<CSSValueTokenList> read(const std::string& text) {
        m_text = text;
        m_position = 0;
        auto list = std::make_unique<CSSValueTokenList>();
        readInto(*list);
        return list;
    }

private:
    typedef CSSPrimitiveValue P;

    // Stores the text for the life of the reader and returns a view of it. Each byte becomes one
    // UTF-16 unit; UTF-8 is not decoded.
    CSSParserString keep(const std::string& text) {
        m_storage.emplace_back(text.begin(), text.end());
        const std::u16string& kept = m_storage.back();
        return CSSParserString{kept.data(), static_cast<int>(kept.size())};
    }

    static bool isNameCharacter(char c) {
        return isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '?' || c == '+'
            || static_cast<unsigned char>(c) >= 0x80;
    }

    bool atEnd() const { return m_position >= m_text.size(); }
    // Does no bounds check of its own; callers test atEnd() first.
    char peek() const { return m_text[m_position]; }

    // Returns an empty string and does not move when the current character is not a name
    // character, so the caller has to step on itself.
    std::string readName() {
        size_t start = m_position;
        while (!atEnd() && isNameCharacter(peek()))
            ++m_position;
        return m_text.substr(start, m_position - start);
    }

    // Steps over the end character but leaves it out of the result. If it is missing, the rest of
    // the text is taken. There are no escapes.
    std::string readUntil(char end) {
        size_t start = m_position;
        while (!atEnd() && peek() != end)
            ++m_position;
        std::string inside = m_text.substr(start, m_position - start);
        if (!atEnd())
            ++m_position;
        return inside;
    }

    CSSValueToken token(int unit) {
        CSSValueToken value = CSSValueToken::empty();
        value.unit = unit;
        return value;
    }

    CSSValueToken textToken(int unit, const std::string& text) {
        CSSValueToken value = token(unit);
        value.string = keep(text);
        return value;
    }

    // strtod takes the longest number and what is left must match a unit exactly, case included:
    // "5s" gives 5 and "s", so CSS_S. An unknown suffix, as in "5foo", makes a CSS_DIMENSION token
    // that carries the whole text and no number.
    CSSValueToken number(const std::string& text) {
        char* end = nullptr;
        double number = std::strtod(text.c_str(), &end);
        std::string suffix = text.substr(static_cast<size_t>(end - text.c_str()));
        static const struct { const char* name; int unit; } units[] = {
            {"", P::CSS_NUMBER}, {"%", P::CSS_PERCENTAGE}, {"em", P::CSS_EMS}, {"ex", P::CSS_EXS},
            {"px", P::CSS_PX}, {"cm", P::CSS_CM}, {"mm", P::CSS_MM}, {"in", P::CSS_IN}, {"pt", P::CSS_PT},
            {"pc", P::CSS_PC}, {"deg", P::CSS_DEG}, {"rad", P::CSS_RAD}, {"grad", P::CSS_GRAD},
            {"ms", P::CSS_MS}, {"s", P::CSS_S}, {"hz", P::CSS_HZ}, {"khz", P::CSS_KHZ},
            {"turn", P::CSS_TURN}, {"rem", P::CSS_REMS}, {"__qem", CSSValueToken::QuirkyEms}};
        for (const auto& unit : units) {
            if (suffix == unit.name) {
                CSSValueToken value = token(unit.unit);
                value.fValue = number;
                // Goes by the spelling, not the value: "2" is an integer, "2.0" and "2e0" are not,
                // and neither is a number with a unit.
                value.isInt = unit.unit == P::CSS_NUMBER && text.find_first_of(".eE") == std::string::npos;
                return value;
            }
        }
        return textToken(P::CSS_DIMENSION, text);
    }

    // Reads tokens until the text ends or a ")" closes the current list. Function arguments are
    // read by recursion on the same position, so the inner call uses up the ")" and the outer loop
    // goes on right after it. A function left open simply ends with the text.
    void readInto(CSSValueTokenList& list) {
        while (true) {
            while (!atEnd() && peek() == ' ')
                ++m_position;
            if (atEnd() || peek() == ')') {
                if (!atEnd())
                    ++m_position;
                return;
            }
            char c = peek();
            if (c == ',' || c == '/') {
                CSSValueToken value = token(CSSValueToken::Operator);
                value.iValue = c;
                ++m_position;
                list.addValue(value);
            } else if (c == '"') {
                ++m_position;
                list.addValue(textToken(P::CSS_STRING, readUntil('"')));
            } else if (c == '#') {
                ++m_position;
                list.addValue(textToken(P::CSS_PARSER_HEXCOLOR, readName()));
            } else if (isdigit(static_cast<unsigned char>(c)) || c == '.'
                       || (c == '-' && m_position + 1 < m_text.size() && (isdigit(static_cast<unsigned char>(m_text[m_position + 1])) || m_text[m_position + 1] == '.'))) {
                // A minus sign gets here only with a digit or a point after it: "-1px" is a
                // number, while "-webkit-center" is read as a name below.
                size_t start = m_position++;
                while (!atEnd() && (isNameCharacter(peek()) || peek() == '.' || peek() == '%'))
                    ++m_position;
                list.addValue(number(m_text.substr(start, m_position - start)));
            } else {
                std::string name = readName();
                // readName() has not moved here, so without the step the loop would stay on this
                // character for ever.
                if (name.empty()) {
                    ++m_position;  // a character the reader does not know: dropped
                    continue;
                }
                if (!atEnd() && peek() == '(') {
                    ++m_position;
                    // The address is taken raw up to the first ")", otherwise its slashes would be
                    // read as operators.
                    if (name == "url") {
                        list.addValue(textToken(P::CSS_URI, readUntil(')')));
                    } else if (name == "-webkit-var") {
                        list.addValue(textToken(P::CSS_PARSER_VARIABLE_FUNCTION_SYNTAX, readUntil(')')));
                    } else {
                        CSSValueToken value = token(CSSValueToken::Function);
                        value.function = new CSSValueTokenFunction;
                        // The stored name includes the bracket, so rgb is kept as "rgb(".
                        value.function->name = keep(name + "(");
                        value.function->args = std::make_unique<CSSValueTokenList>();
                        list.addValue(value);  // the list owns the function from here on
                        // The token in the list and this local copy point to the same function, so
                        // arguments added now show up in the list.
                        readInto(*value.function->args);
                    }
                } else if (name.size() > 2 && (name[0] == 'U' || name[0] == 'u') && name[1] == '+') {
                    // At least one character must follow "U+"; "U+" alone is read as an
                    // identifier.
                    list.addValue(textToken(P::CSS_UNICODE_RANGE, name));
                } else {
                    CSSValueToken value = textToken(P::CSS_IDENT, name);
                    // A name that is not a keyword, such as foo, is still added as an identifier;
                    // whether to refuse it is left to the parser.
                    value.id = cssValueKeywordID(value.string.characters, static_cast<unsigned>(value.string.length));
                    list.addValue(value);
                }
            }
        }
    }

    std::string m_text;
    size_t m_position = 0;
    // A deque because adding at the end does not move the strings already there. In a vector,
    // growth would move short strings along with their built-in buffers and leave earlier tokens
    // pointing at freed memory.
    std::deque<std::u16string> m_storage;
};

// A value's text, with forms for the values whose cssText is null.
inline std::string describe(const CSSValue* value) {
    if (!value)
        return "(none)";
    // Lists print item by item through this same function, joined by ", " or a space depending on
    // the kind of list.
    if (value->isValueList()) {
        auto list = static_cast<const CSSValueList*>(value);
        std::string joined;
        for (unsigned i = 0; i < list->length(); ++i)
            joined += (i ? (list->isCommaSeparated() ? ", " : " ") : "") + describe(list->item(i));
        return joined;
    }
    if (value->isPrimitiveValue()) {
        auto primitive = static_cast<const CSSPrimitiveValue*>(value);
        char buffer[32];
        // Prints all four bytes as eight hex digits with leading zeros. A colour kept as a keyword
        // is a CSS_IDENT and prints by name below, as in color=red.
        if (primitive->primitiveType() == CSSPrimitiveValue::CSS_RGBCOLOR) {
            std::snprintf(buffer, sizeof buffer, "#%08x", primitive->getRGBA32Value());
            return buffer;
        }
        if (Rect* rect = primitive->getRectValue())
            return "rect(" + describe(rect->top()) + " " + describe(rect->right()) + " " + describe(rect->bottom()) + " "
                + describe(rect->left()) + ")";
        if (primitive->primitiveType() == CSSPrimitiveValue::CSS_IDENT) {
            // An id without a name still prints something, since building a string from a null
            // pointer is undefined.
            const char* name = cssValueKeywordName(primitive->getIdent());
            return name ? name : "(keyword)";
        }
    }
    if (auto range = dynamic_cast<const CSSUnicodeRangeValue*>(value)) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "U+%x-%x", range->from(), range->to());
        return buffer;
    }
    return text(value->cssText());
}

// Each parsed property as "name=value", with " !important", " implicit" and " shorthand=NAME"
// where they apply, joined by "; ".
inline std::string describe(const CSSParser& parser) {
    // The marks come in a fixed order, important, implicit, shorthand, and the expected strings in
    // the tables must follow it: "margin-bottom=1px implicit shorthand=margin".
    std::string result;
    for (unsigned i = 0; i < parser.parsedPropertyCount(); ++i) {
        const CSSProperty& property = parser.parsedProperties()[i];
        if (i)
            result += "; ";
        result += std::string(cssPropertyName(property.id())) + "=" + describe(property.value());
        if (property.isImportant())
            result += " !important";
        if (property.isImplicit())
            result += " implicit";
        if (property.shorthandID())
            result += std::string(" shorthand=") + cssPropertyName(property.shorthandID());
    }
    return result;
}

// Parses hand-read values for properties through a parser whose sheet has a base URL.
class ValueParserTest : public ObjectModelTest {
protected:
    void SetUp() override {
        document = domtest::TestHTMLDocument::create();
        document->setURL(ParsedURL("http://host/dir/page.html"));
        owner = domtest::element(document.get(), "style");
        // The sheet has no address of its own, so relative addresses resolve against the document
        // that its owner element belongs to.
        sheet = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
    }

    // The parsed properties described, or "false" when the value is refused.
    std::string parse(const char* property, const std::string& value, bool strict, bool withSheet = true) {
        // A new parser for each value, so longhands left by a refused shorthand cannot show up in
        // the next result. It stays in the fixture afterwards for tests that want to look at it.
        parser = std::make_unique<CSSParser>(strict);
        parser->m_styleSheet = withSheet ? sheet.get() : nullptr;
        parser->m_valueList = reader.read(value);
        int id = cssPropertyID(String(property));
        // Makes a misspelt property name fail by itself, so that it cannot pass for an expected
        // "false".
        EXPECT_NE(id, 0) << property;
        if (!parser->parseValue(id, false))
            return "false";
        return describe(*parser);
    }

    // Declared before the parser and so destroyed after it, because the parser's tokens borrow the
    // reader's characters. The same order keeps the sheet alive while the parser holds a bare
    // pointer to it.
    ValueReader reader;
    CountedPtr<Document> document;
    CountedPtr<Element> owner;
    CountedPtr<CSSStyleSheet> sheet;
    std::unique_ptr<CSSParser> parser;
};

// One row of a value table: the property, the value text, the strictness and the expected
// parsed properties (or "false").
struct ValueCase {
    const char* property;
    const char* value;
    bool strict;
    const char* expected;
};

// GoogleTest finds this through the argument's namespace, so it must stay in csstest. A failing
// row then reads like "width: 10 (quirks)" and not as raw bytes.
inline void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.property << ": " << c.value << (c.strict ? " (strict)" : " (quirks)");
}

// Joins the parser fixture with a table row as parameter; a test file derives from it and calls
// check() from its TEST_P.
class ValueTableTest : public ValueParserTest, public ::testing::WithParamInterface<ValueCase> {
protected:
    void check() {
        const ValueCase& c = GetParam();
        // One side is a std::string, so this compares the text and not the pointers.
        EXPECT_EQ(c.expected, parse(c.property, c.value, c.strict));
    }
};

}  // namespace csstest
