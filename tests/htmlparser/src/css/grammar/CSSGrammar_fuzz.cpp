// The whole parser over arbitrary text: the first bytes choose the entry point, a property and
// quirks mode, the rest is the text; every result is then walked and printed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "css/CSSFontFaceRule.h"
#include "css/CSSMediaRule.h"
#include "css/CSSMutableStyleDeclaration.h"
#include "css/CSSParser.h"
#include "css/CSSRuleList.h"
#include "css/CSSSelectorList.h"
#include "css/CSSStatics.h"
#include "css/CSSStyleRule.h"
#include "css/MediaList.h"
#include "tests/htmlparser/src/css/CSSObjectModelSupport.h"

namespace {

// Reads the declaration once as a whole and once value by value, so both ways of printing run. The
// texts are dropped: a run fails only by a crash or a sanitizer report.
void walkDeclaration(const CSSMutableStyleDeclaration* declaration)
{
    if (!declaration)
        return;
    declaration->cssText();
    for (unsigned i = 0; i < declaration->length(); ++i) {
        declaration->item(i);
        if (const CSSValue* value = declaration->propertyAt(i)->value())
            value->cssText();
    }
}

// Calls itself for the rules inside a media rule, so nested blocks are reached at any depth. A
// null list ends the loop at once.
void walkRules(CSSRuleList* rules)
{
    for (unsigned i = 0; rules && i < rules->length(); ++i) {
        CSSRule* rule = rules->item(i);
        rule->cssText();
        switch (rule->type()) {
        case CSSRule::STYLE_RULE:
        // Page rules share the cast of style rules, which holds only while their class derives
        // from CSSStyleRule.
        case CSSRule::PAGE_RULE:
            static_cast<CSSStyleRule*>(rule)->selectorText();
            walkDeclaration(static_cast<CSSStyleRule*>(rule)->declaration());
            break;
        case CSSRule::FONT_FACE_RULE:
            walkDeclaration(static_cast<CSSFontFaceRule*>(rule)->declaration());
            break;
        case CSSRule::MEDIA_RULE:
            static_cast<CSSMediaRule*>(rule)->media()->mediaText();
            walkRules(static_cast<CSSMediaRule*>(rule)->cssRules());
            break;
        default:
            break;
        }
    }
}

// Byte 0: entry point; byte 1: property; byte 2: bit 0 quirks, bit 1 UTF-16LE text (else one
// unit per byte).
String textOf(const uint8_t* data, size_t size, bool utf16)
{
    std::u16string units;
    if (utf16) {
        // Takes two bytes for each unit, low byte first, and drops an odd last byte: 41 00 42
        // (hex) gives the single unit 0x0041.
        for (size_t i = 0; i + 1 < size; i += 2)
            units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    } else {
        units.assign(data, data + size);
    }
    return String(units.data(), static_cast<unsigned>(units.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The fuzzer calls this function many times in one process, but the set-up must run only once.
    static bool started = false;
    if (!started) {
        domtest::startUp();
        initializeCSSStatics();
        started = true;
    }
    // Three control bytes are read below; a shorter input has nothing to run.
    if (size < 3)
        return 0;
    const unsigned entry = data[0] % 5;
    // Gives 1001 to 1255; the bytes 0 and 255 both give 1001.
    const int propertyID = 1001 + data[1] % 255;
    const bool strict = !(data[2] & 1);
    const String text = textOf(data + 3, size - 3, data[2] & 2);

    CountedPtr<Document> document = domtest::TestHTMLDocument::create();
    CountedPtr<Element> owner = domtest::element(document.get(), "style");
    CountedPtr<CSSStyleSheet> sheet = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
    switch (entry) {
    case 0:
        sheet->parseString(text, strict);
        break;
    case 1: {
        CSSParser parser(strict);
        parser.parseRule(sheet.get(), text);
        break;
    }
    case 2: {
        CountedPtr<CSSMutableStyleDeclaration> declaration = CSSMutableStyleDeclaration::create();
        CSSParser parser(strict);
        // Bit 2 of byte 2 is used by this entry alone, as parseValue's last argument.
        parser.parseValue(declaration.get(), propertyID, text, data[2] & 4);
        walkDeclaration(declaration.get());
        break;
    }
    case 3: {
        CSSSelectorList list;
        CSSParser parser(strict);
        parser.parseSelector(text, document.get(), list);
        list.selectorsText();
        break;
    }
    default: {
        CountedPtr<MediaList> media = MediaList::create();
        CSSParser parser(strict);
        parser.parseMediaQuery(media.get(), text);
        media->mediaText();
        break;
    }
    }
    // Only entries 0 and 1 hand this sheet to the parser. The temporary pointer keeps the list
    // alive until the whole walk returns.
    walkRules(sheet->cssRules().get());
    sheet->clearOwnerNode();
    return 0;
}
