// Lookups and serialisers over arbitrary UTF-16: no crash, no overrun, quoted text closed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "css/CSSColor.h"
#include "css/CSSNames.h"
#include "css/CSSQuoting.h"
#include "css/FontFamilyValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Units in a heap block of exactly their count, so any read past the end is caught.
    size_t count = size / 2;
    std::vector<Utf16Unit> units(count);
    for (size_t i = 0; i < count; ++i)
        units[i] = static_cast<Utf16Unit>(data[2 * i] | data[2 * i + 1] << 8);
    const Utf16Unit* characters = count ? units.data() : nullptr;
    unsigned length = static_cast<unsigned>(count);

    int property = cssPropertyID(characters, length);
    if (property && !cssPropertyName(property))
        std::abort();
    int keyword = cssValueKeywordID(characters, length);
    if (keyword && !cssValueKeywordName(keyword))
        std::abort();
    parserStringEqualsLower({ characters, static_cast<int>(length) }, "rgb(");
    RGBA32 color = 0;
    Color::parseHexColor(characters, length, color);

    String text(characters, length);
    isPlainCSSIdentifier(text);
    isPlainCSSURL(text);
    String quoted = quoteCSSString(text);
    if (quoted.length() < 2 || quoted[0] != '\'' || quoted[quoted.length() - 1] != '\'')
        std::abort();
    quoteCSSStringIfNeeded(text);
    quoteCSSURLIfNeeded(text);
    String selector;
    serializeIdentifier(text, selector);
    serializeString(text, selector);
    FontFamilyValue::create(text)->cssText();
    return 0;
}
