/*
 * Runs CSS text through one parser entry point and prints the outcome to standard output. The
 * sheet and selector dumps parse inside a fresh HTML document whose parse mode follows the strict
 * option, while the value and media dumps give that option to the parser alone. With detail on, a
 * rule passes through declarationOf to printRecords, which leaves the text of each value to
 * describeValue.
 */
#include "parsed_dump.h"

#include <cstdio>

#include "css/CSSFontFaceRule.h"
#include "css/CSSMutableStyleDeclaration.h"
#include "css/CSSNames.h"
#include "css/CSSParser.h"
#include "css/CSSSelectorList.h"
#include "css/CSSStyleRule.h"
#include "css/CSSStyleSheet.h"
#include "css/MediaList.h"
#include "html/HTMLDocument.h"
#include "tree_format.h"
#include "value_description.h"

namespace {

void printLine(const String& text)
{
    std::printf("%s\n", treeformat::toUTF8(text).c_str());
}

CountedPtr<HTMLDocument> htmlDocument(const ParsedDumpOptions& options)
{
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    document->setParseMode(options.strict ? Document::Strict : Document::Compat);
    return document;
}

// Page rules share the style rule cast, so the code relies on their class deriving from
// CSSStyleRule. Other rule types, such as media rules, give null, which printRecords accepts.
const CSSMutableStyleDeclaration* declarationOf(const CSSRule* rule)
{
    switch (rule->type()) {
    case CSSRule::STYLE_RULE:
    case CSSRule::PAGE_RULE:
        return static_cast<const CSSStyleRule*>(rule)->declaration();
    case CSSRule::FONT_FACE_RULE:
        return static_cast<const CSSFontFaceRule*>(rule)->declaration();
    default:
        return nullptr;
    }
}

void printRecords(const CSSMutableStyleDeclaration* declaration)
{
    // The null test sits in the loop condition, so a rule without a declaration prints nothing.
    for (unsigned i = 0; declaration && i < declaration->length(); ++i) {
        const CSSProperty* record = declaration->propertyAt(i);
        std::string line = "  " + std::string(cssPropertyName(record->id())) + "=" + describeValue(record->value());
        if (record->isImportant())
            line += " !important";
        if (record->isImplicit())
            line += " implicit";
        // An id of zero means that no shorthand is recorded. An important margin-top of 1px set
        // through margin prints as "  margin-top=1px !important shorthand=margin".
        if (record->shorthandID())
            line += " shorthand=" + std::string(cssPropertyName(record->shorthandID()));
        std::printf("%s\n", line.c_str());
    }
}

}  // namespace

void dumpSheet(const String& text, const ParsedDumpOptions& options)
{
    // Declared before the sheet, so it is destroyed after it; the sheet is given only a raw
    // pointer.
    CountedPtr<HTMLDocument> document = htmlDocument(options);
    CountedPtr<CSSStyleSheet> sheet = CSSStyleSheet::create(document.get(), String(), ParsedURL(), String());
    sheet->parseString(text, options.strict);
    for (unsigned i = 0; i < sheet->length(); ++i) {
        const CSSRule* rule = static_cast<const CSSRule*>(sheet->item(i));
        printLine(rule->cssText());
        if (options.detail)
            printRecords(declarationOf(rule));
    }
    // Read after parsing, and from a document made for this call, so earlier sheets can't affect
    // the flags.
    if (options.detail)
        std::printf("flags descendant=%d sibling=%d rem=%d\n", document->usesDescendantRules(),
                    document->usesSiblingRules(), document->usesRemUnits());
}

void dumpValue(const std::string& property, const String& text, const ParsedDumpOptions& options)
{
    CountedPtr<CSSMutableStyleDeclaration> declaration = CSSMutableStyleDeclaration::create();
    bool parsed;
    {
        CSSParser parser(options.strict);
        parsed = parser.parseValue(declaration.get(), cssPropertyID(treeformat::fromUTF8(property)), text, false);
    }
    std::printf("%s\n", parsed ? "true" : "false");
    // Printed even after "false". The declaration started empty, so the line shows only what this
    // parse stored.
    printLine(declaration->cssText());
    if (options.detail)
        printRecords(declaration.get());
}

void dumpSelector(const String& text, const ParsedDumpOptions& options)
{
    CountedPtr<HTMLDocument> document = htmlDocument(options);
    CSSSelectorList list;
    {
        CSSParser parser(options.strict);
        parser.parseSelector(text, document.get(), list);
    }
    if (list.isEmpty())
        std::printf("(empty)\n");
    else
        printLine(list.selectorsText());
}

void dumpMedia(const String& text, const ParsedDumpOptions& options)
{
    CountedPtr<MediaList> media = MediaList::create();
    CSSParser parser(options.strict);
    std::printf("%s\n", parser.parseMediaQuery(media.get(), text) ? "true" : "false");
}
