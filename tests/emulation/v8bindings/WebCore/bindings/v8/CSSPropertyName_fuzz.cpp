// Arbitrary UTF-16 text through the script-name conversion and the "!important" split: no memory
// error, a name of n units builds at most 2n - 1 units, a resolved name has a property id, and the
// split keeps a prefix of the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "WebCore/bindings/v8/CSSPropertyNameConversion.h"
#include "css/CSSNameIds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char16_t> units(size / 2);
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    const String text(units.data(), static_cast<unsigned>(units.size()));

    bool hadPixelOrPosPrefix = false;
    const String built = WebCore::buildCSSPropertyName(text, hadPixelOrPosPrefix);
    if (!text.isEmpty() && built.length() > 2 * text.length() - 1)
        std::abort();
    if (const std::optional<WebCore::CSSPropertyInfo> info = WebCore::cssPropertyInfo(text)) {
        if (info->propertyID < firstCSSProperty || info->propertyID > lastCSSProperty)
            std::abort();
    }

    const WebCore::ImportantSplit split = WebCore::splitImportant(text);
    if (split.text.length() > text.length() || split.text != text.left(split.text.length()))
        std::abort();
    return 0;
}
