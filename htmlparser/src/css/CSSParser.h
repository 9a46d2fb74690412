// The one way CSS text enters the system: whole sheets, rules inserted by script, property
// values, selectors of node queries and media texts. A caller makes a parser on the stack with
// the strictness of its context, calls one entry point and destroys the parser.
//
// The parse state is open to the grammar's actions and to the value parsers, which fill it.
// Objects the grammar makes belong to the parser until they are attached to a longer-lived
// owner; what is still floating when the parser dies is deleted then, once.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "css/CSSParserValues.h"
#include "css/CSSProperty.h"
#include "css/parser/CSSTokenizer.h"
#include "platform/CountedPtr.h"
#include "platform/InternedString.h"
#include "platform/Vector.h"

class CSSCharsetRule;
class CSSFontFaceRule;
class CSSImportRule;
class CSSMediaRule;
class CSSMutableStyleDeclaration;
class CSSPageRule;
class CSSPrimitiveValue;
class CSSRule;
class CSSRuleList;
class CSSSelector;
class CSSSelectorList;
class CSSStyleRule;
class CSSStyleSheet;
class CSSInitialValue;
class CSSValue;
class CSSValueList;
class Document;
class MediaList;
class MediaQuery;
class StyleBase;
struct CSSEntryWrapper;

class CSSParser {
public:
    // Parsed properties past this count are dropped.
    static constexpr uint32_t maximumParsedProperties = 0x1FFFFFFF;

    explicit CSSParser(bool strict);
    ~CSSParser();
    CSSParser(const CSSParser&) = delete;
    CSSParser& operator=(const CSSParser&) = delete;

    // Appends every complete rule of the text at the end of the sheet.
    void parseSheet(CSSStyleSheet*, const String& text, int startLine = 0);
    // Appends the rules of the text to the sheet; answers a rule only for the internal rule form.
    CountedPtr<CSSRule> parseRule(CSSStyleSheet*, const String& text);
    // Hands the parsed records of the value to the declaration; false when nothing parsed.
    bool parseValue(CSSMutableStyleDeclaration*, int propertyID, const String& text, bool important);
    // Leaves the list empty when the text is not a selector list.
    void parseSelector(const String& text, Document*, CSSSelectorList&);
    // True for the empty text, which adds nothing.
    bool parseMediaQuery(MediaList*, const String& text);

    // Replaces the buffer by prefix + text + suffix and two zero units.
    void setupParser(const char* prefix, const String& text, const char* suffix);

    bool strict() const { return m_strict; }
    const InternedString& defaultNamespace() const { return m_defaultNamespace; }
    void setDefaultNamespace(const InternedString& uri) { m_defaultNamespace = uri; }
    // The document at the root of the style sheet's parent chain, or null.
    Document* document() const;

    // How many entry calls parsers have served in this process.
    static unsigned entryCallCount();

    // Parsed properties.
    void addProperty(int propertyID, CountedPtr<CSSValue> value, bool important);
    // Deletes the last `count` parsed properties.
    void rollbackLastProperties(unsigned count);
    // Deletes every parsed property; clears the margin-box mark and the font-face-only flag.
    void clearProperties();
    // Removes font-style, font-variant and font-weight records whose value is a list.
    void deleteFontFaceOnlyValues();
    // Font-style, font-variant and font-weight: the properties "@font-face" gives lists.
    static bool isFontFaceListProperty(int propertyID);
    unsigned parsedPropertyCount() const { return static_cast<unsigned>(m_parsedProperties.size()); }
    const CSSProperty* parsedProperties() const { return m_parsedProperties.data(); }

    // Floating objects: owned by the parser until sunk.
    CSSSelector* createFloatingSelector();
    std::unique_ptr<CSSSelector> sinkFloatingSelector(CSSSelector*);
    CSSValueTokenList* createFloatingValueList();
    std::unique_ptr<CSSValueTokenList> sinkFloatingValueList(CSSValueTokenList*);
    CSSValueTokenFunction* createFloatingFunction();
    // A function value's function no longer floats: the list the value joins owns it.
    CSSValueToken& sinkFloatingValue(CSSValueToken&);

    // Factories of rules and lists; the parser keeps every object it made alive until it dies.
    CSSRule* createCharsetRule(const CSSParserString& encoding);
    CSSRule* createImportRule(const CSSParserString& url, MediaList*);
    MediaList* createMediaList();
    CSSRule* createMediaRule(MediaList*, CSSRuleList*);
    CSSRuleList* createRuleList();
    CSSRule* createStyleRule(std::vector<std::unique_ptr<CSSSelector>>* selectors);
    CSSRule* createPageRule(std::unique_ptr<CSSSelector> pageSelector);
    CSSRule* createFontFaceRule();
    void addNamespace(const CSSParserString& prefix, const CSSParserString& uri);
    // The property gets the current value list as a value that depends on variables.
    void addUnresolvedProperty(int propertyID, bool important);
    void startDeclarationsForMarginBox() { m_marginBoxMark = static_cast<int>(parsedPropertyCount()); }
    void updateLastSelectorLine() { m_lastSelectorLine = m_tokenizer.lineNumber(); }
    void invalidBlockHit();
    // Lower-cases the ASCII capitals of a text inside the buffer.
    static void lowerParserString(CSSParserString&);

    // The shared "initial" values (made by the CSS static set-up); each call adds a reference.
    static CountedPtr<CSSInitialValue> explicitInitialValue();
    static CountedPtr<CSSInitialValue> implicitInitialValue();

    // ---- Value parsing: the entry the grammar calls for one declaration and the value parsers
    // behind it. Keep this block to value-parser members. ----
    // Parses the current value list for the property into parsed properties.
    bool parseValue(int propertyID, bool important);
    // Colour text to a 32-bit colour.
    static bool parseColor(const String& text, uint32_t& color, bool strict);
    static bool parseColor(const Utf16Unit* characters, unsigned length, uint32_t& color, bool strict);
    // Whether the value passes the unit test of the CSSUnitFlags; a bare number may take the
    // unit the flags ask for (px, deg or ms) on the way.
    static bool validUnit(CSSValueToken* value, unsigned flags, bool strict);
    // Inside the shorthand's scope: each value goes to the first longhand not yet found that
    // takes it; longhands left over get the implicit initial value.
    bool parseShorthand(int propertyID, const short* longhands, unsigned count, bool important);
    // Top, right, bottom, left from one to four values.
    bool parse4Values(int propertyID, const short* longhands, bool important);
    // The shorthand scope: properties added inside it carry the outermost shorthand's id.
    void enterShorthand(int propertyID);
    void leaveShorthand();
    bool inShorthand() const { return m_inParseShorthand > 0; }

    // Colours: the value (the current one when null) as an RGB colour value, or null.
    CountedPtr<CSSPrimitiveValue> parseColor(CSSValueToken* value = nullptr);
    bool parseColorFromValue(CSSValueToken* value, uint32_t& color);
    bool parseColorParameters(CSSValueToken* function, int* components, bool withAlpha);
    bool parseHSLParameters(CSSValueToken* function, double* components, bool withAlpha);

    // Fonts.
    bool parseFont(bool important);
    CountedPtr<CSSValueList> parseFontFamily();

    // Fill (background and mask) layers: the outputs of one property, and the shorthand.
    bool parseFillProperty(int propertyID, int& firstID, int& secondID, CountedPtr<CSSValue>& first,
                           CountedPtr<CSSValue>& second);
    bool parseFillShorthand(int propertyID, const short* longhands, unsigned count, bool important);

    // Generated content, font-face sources and ranges, clip, page size and page name.
    bool parseContent(int propertyID, bool important);
    bool parseFontFaceSrc();
    bool parseFontFaceUnicodeRange();
    bool parseShape(int propertyID, bool important);
    bool parseSize(int propertyID, bool important);
    bool parsePage(int propertyID, bool important);
    // ---- End of value parsing. ----

    // Parse state, read and written by the grammar and the value parsers.
    bool m_strict;
    bool m_important = false;
    int m_id = 0;
    CSSStyleSheet* m_styleSheet = nullptr;
    CountedPtr<CSSRule> m_rule;
    MediaQuery* m_mediaQuery = nullptr;  // the grammar builds no media query
    std::unique_ptr<CSSValueTokenList> m_valueList;
    Vector<CSSProperty> m_parsedProperties;
    CSSSelectorList* m_selectorListForParseSelector = nullptr;
    int m_marginBoxMark = -1;
    int m_inParseShorthand = 0;
    int m_currentShorthand = 0;
    bool m_implicitShorthand = false;
    bool m_hasFontFaceOnlyValues = false;
    bool m_hadSyntacticallyValidCSSRule = false;
    InternedString m_defaultNamespace;
    CSSTokenizer m_tokenizer;
    int m_lastSelectorLine = 0;
    bool m_allowImportRules = true;
    bool m_allowVariablesRules = true;
    bool m_allowNamespaceDeclarations = true;
    Vector<CountedPtr<StyleBase>> m_parsedStyleObjects;
    Vector<CountedPtr<CSSRuleList>> m_parsedRuleLists;
    std::unordered_set<CSSSelector*> m_floatingSelectors;
    std::unordered_set<CSSValueTokenList*> m_floatingValueLists;
    std::unordered_set<CSSValueTokenFunction*> m_floatingFunctions;
    std::vector<std::unique_ptr<CSSSelector>> m_reusableSelectorVector;

private:
    void runGrammar(const CSSEntryWrapper&, const String& text);
    // Frees the floating objects and the properties and values of a parse.
    void releaseParseState();
    // Turns the parsed properties into a new declaration of the rule and clears them.
    CountedPtr<CSSMutableStyleDeclaration> takeDeclaration(StyleBase* rule);
    void disallowLeadingRules();
    template <typename T> T* keepStyleObject(CountedPtr<T>);
};

// The grammar: runs over the parser's buffer; 0 accepted, 1 given up, 2 out of stack.
int cssyyparse(CSSParser*);
