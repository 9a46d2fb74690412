// Values for any property: the first bytes choose the property, the strictness and whether the
// parser has a style sheet; the rest is value text, read into a parser value list the way the
// value tests read theirs. Every parsed value is printed afterwards.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/htmlparser/src/css/CSSValueTestSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool started = false;
    if (!started) {
        domtest::startUp();
        started = true;
    }
    if (size < 3)
        return 0;
    int property = firstCSSProperty + (data[0] | data[1] << 8) % numCSSProperties;
    bool strict = data[2] & 1;
    bool withSheet = data[2] & 2;
    bool important = data[2] & 4;
    CountedPtr<Document> document = domtest::TestHTMLDocument::create();
    document->setURL(ParsedURL("http://host/dir/page.html"));
    CountedPtr<Element> owner = domtest::element(document.get(), "style");
    CountedPtr<CSSStyleSheet> sheet = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());

    csstest::ValueReader reader;
    CSSParser parser(strict);
    parser.m_styleSheet = withSheet ? sheet.get() : nullptr;
    parser.m_valueList = reader.read(std::string(reinterpret_cast<const char*>(data + 3), size - 3));
    if (!parser.parseValue(property, important))
        parser.rollbackLastProperties(parser.parsedPropertyCount());
    if (parser.m_inParseShorthand || parser.m_currentShorthand)
        __builtin_trap();
    csstest::describe(parser);
    return 0;
}
