// css-probe property NAME | keyword NAME       the id, then the name of that id; 0 when unknown
// css-probe name property|keyword ID           the name of the id, or "(null)"
// css-probe quote|quote-if-needed|quote-url|ident|string TEXT    the serialised text
// css-probe hex TEXT | rgb R G B [A] | hsla H S L A              #aarrggbb, or "refused"
// css-probe value NUMBER UNIT | ident-value ID  the value's cssText ("(null)" for the null String)
// css-probe same NUMBER UNIT                    "same" when two creations give one object
// css-probe media-text TEXT                    "code N" and "text T" after setting a new list's text
// css-probe append-medium|delete-medium TEXT    "code N" of that edit on a new list
// css-probe kept-text TEXT NAME                 the value of NAME in a declaration's kept text, in []
// css-probe four T R B L                        margin over px longhands ("-" for an absent one)
// css-probe rule-text import HREF | charset ENCODING | font-face | media | page NAME    the cssText
// Arguments and output are UTF-8; UNIT is a unit type number.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "css/CSSCharsetRule.h"
#include "css/CSSColor.h"
#include "css/CSSFontFaceRule.h"
#include "css/CSSImportRule.h"
#include "css/CSSMediaRule.h"
#include "css/CSSMutableStyleDeclaration.h"
#include "css/CSSNames.h"
#include "css/CSSPrimitiveValue.h"
#include "css/CSSQuoting.h"
#include "css/CSSRuleList.h"
#include "css/CSSSelector.h"
#include "css/CSSStyleRule.h"
#include "css/MediaList.h"
#include "dom/QualifiedName.h"
#include "os/utf8_conversion.h"
#include "platform/Threading.h"

namespace {
String fromUTF8(const char* text) {
    std::u16string wide = OS::wideFromUtf8(text);
    return String(wide.data(), static_cast<unsigned>(wide.size()));
}

// A null String is told apart from an empty one, which prints as a bare newline.
void printText(const String& text) {
    if (text.isNull())
        std::printf("(null)\n");
    else
        std::printf("%s\n", OS::utf8FromWide(std::u16string(text.characters(), text.length())).c_str());
}

// The whole argument has to be a number: an empty one fails on the first test and "12px" on the
// second. The number is written even when the result is false, so callers must look at the result
// first.
bool readNumber(const char* text, double& number) {
    char* end;
    number = std::strtod(text, &end);
    return *text && !*end;
}

// Where long is wider than int, the last comparison refuses values that do not fit. 4294967296
// would shrink to 0, which differs from the value read.
bool readInteger(const char* text, int& number) {
    char* end;
    long value = std::strtol(text, &end, 10);
    number = static_cast<int>(value);
    return *text && !*end && value == number;
}

int usage() {
    std::fprintf(stderr, "usage: see the head of css_probe.cpp\n");
    return 2;
}

// Zero stands for an unknown name, so nameOf is not asked about it.
void printID(int id, const char* (*nameOf)(int)) {
    if (id)
        std::printf("%d %s\n", id, nameOf(id));
    else
        std::printf("0\n");
}

// The padding to eight digits keeps the leading zeros of a color whose top byte is small.
void printColor(RGBA32 color) {
    std::printf("#%08x\n", color);
}

// The id found is turned back into a name, so one call exercises both directions of the table.
// main lets only "property" and "keyword" through, so the else branch means "keyword".
int lookUp(const char* command, const char* argument) {
    String name = fromUTF8(argument);
    if (!std::strcmp(command, "property"))
        printID(cssPropertyID(name), cssPropertyName);
    else
        printID(cssValueKeywordID(name.characters(), name.length()), cssValueKeywordName);
    return 0;
}

int nameOf(const char* space, const char* argument) {
    int id;
    if (!readInteger(argument, id))
        return usage();
    // An empty string marks an unknown space and leads to the usage message, as an id with an
    // empty name does. A null pointer is a real answer and prints as "(null)".
    const char* name = !std::strcmp(space, "property") ? cssPropertyName(id)
                     : !std::strcmp(space, "keyword")  ? cssValueKeywordName(id)
                                                       : "";
    if (name && !*name)
        return usage();
    std::printf("%s\n", name ? name : "(null)");
    return 0;
}

// The three quoting functions return their result, while the two serializers write into output.
// The last branch is "string", the one command left of those main passes on.
int serialise(const char* command, const char* argument) {
    String text = fromUTF8(argument);
    String output;
    if (!std::strcmp(command, "quote"))
        output = quoteCSSString(text);
    else if (!std::strcmp(command, "quote-if-needed"))
        output = quoteCSSStringIfNeeded(text);
    else if (!std::strcmp(command, "quote-url"))
        output = quoteCSSURLIfNeeded(text);
    else if (!std::strcmp(command, "ident"))
        serializeIdentifier(text, output);
    else
        serializeString(text, output);
    printText(output);
    return 0;
}

// The number of arguments differs by command, so it is checked here and not in main. A refused hex
// color is a normal answer with status 0, while a bad number or count gives the usage message and
// status 2.
int color(const char* command, int count, char** arguments) {
    if (!std::strcmp(command, "hex")) {
        RGBA32 argb = 0;
        if (count != 1)
            return usage();
        if (Color::parseHexColor(fromUTF8(arguments[0]), argb))
            printColor(argb);
        else
            std::printf("refused\n");
        return 0;
    }
    if (!std::strcmp(command, "rgb")) {
        // The loop overwrites as many entries as there are arguments. With three, makeRGB is
        // called instead of makeRGBA with the default 255, so each function can be probed by
        // itself.
        int c[4] = { 0, 0, 0, 255 };
        if (count < 3 || count > 4)
            return usage();
        for (int i = 0; i < count; ++i) {
            if (!readInteger(arguments[i], c[i]))
                return usage();
        }
        printColor(count == 3 ? makeRGB(c[0], c[1], c[2]) : makeRGBA(c[0], c[1], c[2], c[3]));
        return 0;
    }
    // Unlike rgb, this form has no default for alpha: all four numbers are required, and they may
    // have fractions.
    double h[4];
    if (count != 4)
        return usage();
    for (int i = 0; i < 4; ++i) {
        if (!readNumber(arguments[i], h[i]))
            return usage();
    }
    printColor(makeRGBAFromHSLA(h[0], h[1], h[2], h[3]));
    return 0;
}

int value(const char* command, int count, char** arguments) {
    // This command takes a single id, so it is dealt with before the number and unit that the
    // other two share.
    if (!std::strcmp(command, "ident-value")) {
        int id;
        if (count != 1 || !readInteger(arguments[0], id))
            return usage();
        printText(CSSPrimitiveValue::createIdentifier(id)->cssText());
        return 0;
    }
    double number;
    int unit;
    if (count != 2 || !readNumber(arguments[0], number) || !readInteger(arguments[1], unit))
        return usage();
    auto type = static_cast<CSSPrimitiveValue::UnitTypes>(unit);
    // The first object stays referenced while the second is created. Otherwise its memory could be
    // reused at the same address, and two separate objects would compare as the same.
    CountedPtr<CSSPrimitiveValue> made = CSSPrimitiveValue::create(number, type);
    if (!std::strcmp(command, "same"))
        std::printf("%s\n", made.get() == CSSPrimitiveValue::create(number, type).get() ? "same" : "different");
    else
        printText(made->cssText());
    return 0;
}

int media(const char* command, const char* argument) {
    CountedPtr<MediaList> list = MediaList::create();
    // Starting from -1 shows whether the call stored a code at all: an untouched variable prints
    // as "code -1".
    ExceptionCode ec = -1;
    String text = fromUTF8(argument);
    if (!std::strcmp(command, "media-text"))
        list->setMediaText(text, ec);
    else if (!std::strcmp(command, "append-medium"))
        list->appendMedium(text, ec);
    else
        list->deleteMedium(text, ec);
    std::printf("code %d\n", ec);
    // Only setting the text prints the resulting list. The two edits start from an empty list and
    // report their code alone.
    if (!std::strcmp(command, "media-text")) {
        std::printf("text ");
        printText(list->mediaText());
    }
    return 0;
}

// The code that setCssText stores is not printed, so the probe shows just what can be read back.
// The brackets make an empty answer and spaces at its ends visible.
int keptText(const char* kept, const char* name) {
    CountedPtr<CSSMutableStyleDeclaration> style = CSSMutableStyleDeclaration::create();
    ExceptionCode ec = 0;
    style->setCssText(fromUTF8(kept), ec);
    String answer = style->getCssTextProperty(fromUTF8(name));
    std::printf("[%s]\n", OS::utf8FromWide(std::u16string(answer.characters(), answer.length())).c_str());
    return 0;
}

int fourValues(char** sides) {
    // The order matches the arguments, top, right, bottom and left, since the same index picks
    // both the id and the side.
    const int ids[] = { CSSPropertyMarginTop, CSSPropertyMarginRight, CSSPropertyMarginBottom, CSSPropertyMarginLeft };
    CountedPtr<CSSMutableStyleDeclaration> style = CSSMutableStyleDeclaration::create();
    for (int i = 0; i < 4; ++i) {
        double number;
        // A skipped side leaves its longhand unset, which shows what the margin shorthand gives
        // for an incomplete set. "1 - 3 4" sets top, bottom and left.
        if (!std::strcmp(sides[i], "-"))
            continue;
        if (!readNumber(sides[i], number))
            return usage();
        // Each longhand is added by a call of its own, with a pointer to one local record and a
        // count of 1.
        CSSProperty record(ids[i], CSSPrimitiveValue::create(number, CSSPrimitiveValue::CSS_PX));
        style->addParsedProperties(&record, 1);
    }
    printText(style->getPropertyValue(CSSPropertyMargin));
    return 0;
}

// main has checked that at least one argument follows the command, so arguments[0] exists. Each
// kind also tests the count, so a missing or surplus argument ends in the usage message.
int ruleText(int count, char** arguments) {
    const char* kind = arguments[0];
    String argument = count > 1 ? fromUTF8(arguments[1]) : String();
    CountedPtr<CSSRule> rule;
    if (!std::strcmp(kind, "import") && count == 2) {
        rule = CSSImportRule::create(nullptr, argument, nullptr);
    } else if (!std::strcmp(kind, "charset") && count == 2) {
        rule = CSSCharsetRule::create(nullptr, argument);
    } else if (!std::strcmp(kind, "font-face") && count == 1) {
        // The rule has to exist before its declaration, which is given a pointer to it. The typed
        // pointer is needed for setDeclaration, and the assignment afterwards lets the shared
        // print at the end serve each kind of rule.
        CountedPtr<CSSFontFaceRule> fontFace = CSSFontFaceRule::create(nullptr);
        fontFace->setDeclaration(CSSMutableStyleDeclaration::create(fontFace.get(), nullptr, 0));
        rule = fontFace;
    } else if (!std::strcmp(kind, "media") && count == 1) {
        // Both lists are new and empty, so the text printed is that of a media rule without media
        // or inner rules.
        rule = CSSMediaRule::create(nullptr, MediaList::create(), CSSRuleList::create());
    } else if (!std::strcmp(kind, "page") && count == 2) {
        CSSSelector selector;
        // "*" leaves the selector as constructed. Any other name becomes the local part of its
        // tag, with null for the other two parts.
        if (argument != "*")
            selector.setTag(QualifiedName(nullInterned, InternedString(argument), nullInterned));
        // The selector is moved into the rule, so it must not be used after this line.
        CountedPtr<CSSPageRule> page = CSSPageRule::create(nullptr, std::move(selector), 0);
        page->setDeclaration(CSSMutableStyleDeclaration::create(page.get(), nullptr, 0));
        rule = page;
    } else {
        return usage();
    }
    printText(rule->cssText());
    return 0;
}

// True when the command equals one of the names exactly; case and length both count.
bool is(const char* command, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (!std::strcmp(command, name))
            return true;
    }
    return false;
}
}  // namespace

// The exit status is 2 for wrong usage and 0 otherwise, also when the answer is "0", "refused" or
// "different". A command with the wrong number of arguments matches no branch, or is turned down
// by its handler, and gets the same usage message.
int main(int argc, char** argv) {
    if (argc < 3)
        return usage();
    const char* command = argv[1];
    int count = argc - 2;
    char** arguments = argv + 2;
    // The commands from here to "same" run before the set-up calls further down.
    if (is(command, { "property", "keyword" }) && count == 1)
        return lookUp(command, arguments[0]);
    if (is(command, { "name" }) && count == 2)
        return nameOf(arguments[0], arguments[1]);
    if (is(command, { "quote", "quote-if-needed", "quote-url", "ident", "string" }) && count == 1)
        return serialise(command, arguments[0]);
    // These pass the count on, because their handlers accept different numbers of arguments.
    if (is(command, { "hex", "rgb", "hsla" }))
        return color(command, count, arguments);
    if (is(command, { "value", "ident-value", "same" }))
        return value(command, count, arguments);
    // The commands below work with lists, declarations and rules, and the page rule builds
    // InternedString and QualifiedName objects itself. A new command that needs those must be
    // placed after these three calls.
    initializeThreading();
    InternedString::init();
    QualifiedName::init();
    if (is(command, { "media-text", "append-medium", "delete-medium" }) && count == 1)
        return media(command, arguments[0]);
    if (is(command, { "kept-text" }) && count == 2)
        return keptText(arguments[0], arguments[1]);
    if (is(command, { "four" }) && count == 4)
        return fourValues(arguments);
    if (is(command, { "rule-text" }))
        return ruleText(count, arguments);
    return usage();
}
