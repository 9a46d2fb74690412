/*
 * Describes a CSS value as text, recursing through lists and rectangles. Lists are taken apart
 * first, other values use their cssText, and describeNullText steps in only when that text is
 * null.
 */
#include "value_description.h"

#include <cstdio>

#include "css/CSSPrimitiveValue.h"
#include "css/CSSSimpleValues.h"
#include "css/CSSValueList.h"
#include "tree_format.h"

namespace {

std::string describeNullText(const CSSValue* value)
{
    char buffer[48];
    if (value->isPrimitiveValue()) {
        auto primitive = static_cast<const CSSPrimitiveValue*>(value);
        if (primitive->primitiveType() == CSSPrimitiveValue::CSS_RGBCOLOR) {
            std::snprintf(buffer, sizeof buffer, "#%08x", primitive->getRGBA32Value());
            return buffer;
        }
        // A null rectangle means the primitive is of another type and falls through to the checks
        // below. The four sides go back through describeValue.
        if (Rect* rect = primitive->getRectValue())
            return "rect(" + describeValue(rect->top()) + " " + describeValue(rect->right()) + " "
                + describeValue(rect->bottom()) + " " + describeValue(rect->left()) + ")";
    }
    // The cast doubles as the type test. A range from 0 to 0x7f prints as "U+0-7f".
    if (auto range = dynamic_cast<const CSSUnicodeRangeValue*>(value)) {
        std::snprintf(buffer, sizeof buffer, "U+%x-%x", range->from(), range->to());
        return buffer;
    }
    return "null";
}

}  // namespace

std::string describeValue(const CSSValue* value)
{
    if (!value)
        return "null";
    if (value->isValueList()) {
        auto list = static_cast<const CSSValueList*>(value);
        std::string joined;
        // The separator goes before every item but the first, so an empty list gives an empty
        // string. A nested list is joined with its own separator.
        for (unsigned i = 0; i < list->length(); ++i)
            joined += (i ? (list->isCommaSeparated() ? ", " : " ") : "") + describeValue(list->item(i));
        return joined;
    }
    String text = value->cssText();
    // An empty but non-null text stays empty and doesn't reach the fallback.
    return text.isNull() ? describeNullText(value) : treeformat::toUTF8(text);
}
