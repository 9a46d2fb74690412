/*
 * Prints the font shorthand from whichever members are set, in the fixed order style, variant,
 * weight, size, line height, family.
 */
#include "css/FontValue.h"

namespace {
void appendSpaced(String& text, const CSSValue* value) {
    if (!value)
        return;
    if (!text.isEmpty())
        text.append(' ');
    text.append(value->cssText());
}
}  // namespace

String FontValue::cssText() const {
    String text("");
    if (style)
        text.append(style->cssText());
    appendSpaced(text, variant.get());
    appendSpaced(text, weight.get());
    appendSpaced(text, size.get());
    // The line height joins the size without a space, as in "12px/1.5". With no size, a space goes
    // before the slash.
    if (lineHeight) {
        if (!size)
            text.append(' ');
        text.append('/');
        text.append(lineHeight->cssText());
    }
    appendSpaced(text, family.get());
    return text;
}
