/*
 * Maps a shorthand property to the properties it is made of and to the recipe that names its kind
 * of value. The data is one constant table, and shorthandRow is the only way to it from outside,
 * as the table has internal linkage. Nothing is built or changed at run time, so lookups need no
 * setup and may come in any order. A caller gets a pointer into the table, or null when the id has
 * no row.
 */
#include "css/CSSShorthandRecipes.h"

#include "css/CSSNameIds.h"

namespace {

// Each row gives the shorthand, its recipe, the number of parts and the parts themselves; the
// number must match the ids listed, so adding a part means raising it too. Order carries meaning:
// the FourValues rows go top, right, bottom, left, and the border row repeats that order three
// times, for widths, styles and colors, 3 x 4 = 12. Parts may be shorthands themselves: the mask
// row lists mask repeat and mask position, which have rows of their own, while the background row
// lists the X and Y properties directly.
const ShorthandRow rows[] = {
    { CSSPropertyBackground, ShorthandRecipe::Layered, 9,
      { CSSPropertyBackgroundColor, CSSPropertyBackgroundImage, CSSPropertyBackgroundRepeatX,
        CSSPropertyBackgroundRepeatY, CSSPropertyBackgroundAttachment, CSSPropertyBackgroundPositionX,
        CSSPropertyBackgroundPositionY, CSSPropertyBackgroundClip, CSSPropertyBackgroundOrigin } },
    { CSSPropertyBackgroundPosition, ShorthandRecipe::Layered, 2,
      { CSSPropertyBackgroundPositionX, CSSPropertyBackgroundPositionY } },
    { CSSPropertyBackgroundRepeat, ShorthandRecipe::Layered, 2,
      { CSSPropertyBackgroundRepeatX, CSSPropertyBackgroundRepeatY } },
    { CSSPropertyBorder, ShorthandRecipe::Border, 12,
      { CSSPropertyBorderTopWidth, CSSPropertyBorderRightWidth, CSSPropertyBorderBottomWidth,
        CSSPropertyBorderLeftWidth, CSSPropertyBorderTopStyle, CSSPropertyBorderRightStyle,
        CSSPropertyBorderBottomStyle, CSSPropertyBorderLeftStyle, CSSPropertyBorderTopColor,
        CSSPropertyBorderRightColor, CSSPropertyBorderBottomColor, CSSPropertyBorderLeftColor } },
    { CSSPropertyBorderBottom, ShorthandRecipe::Longhands, 3,
      { CSSPropertyBorderBottomWidth, CSSPropertyBorderBottomStyle, CSSPropertyBorderBottomColor } },
    { CSSPropertyBorderColor, ShorthandRecipe::FourValues, 4,
      { CSSPropertyBorderTopColor, CSSPropertyBorderRightColor, CSSPropertyBorderBottomColor,
        CSSPropertyBorderLeftColor } },
    { CSSPropertyBorderLeft, ShorthandRecipe::Longhands, 3,
      { CSSPropertyBorderLeftWidth, CSSPropertyBorderLeftStyle, CSSPropertyBorderLeftColor } },
    { CSSPropertyBorderRight, ShorthandRecipe::Longhands, 3,
      { CSSPropertyBorderRightWidth, CSSPropertyBorderRightStyle, CSSPropertyBorderRightColor } },
    { CSSPropertyBorderStyle, ShorthandRecipe::FourValues, 4,
      { CSSPropertyBorderTopStyle, CSSPropertyBorderRightStyle, CSSPropertyBorderBottomStyle,
        CSSPropertyBorderLeftStyle } },
    { CSSPropertyBorderTop, ShorthandRecipe::Longhands, 3,
      { CSSPropertyBorderTopWidth, CSSPropertyBorderTopStyle, CSSPropertyBorderTopColor } },
    { CSSPropertyBorderWidth, ShorthandRecipe::FourValues, 4,
      { CSSPropertyBorderTopWidth, CSSPropertyBorderRightWidth, CSSPropertyBorderBottomWidth,
        CSSPropertyBorderLeftWidth } },
    { CSSPropertyListStyle, ShorthandRecipe::Longhands, 3,
      { CSSPropertyListStyleType, CSSPropertyListStylePosition, CSSPropertyListStyleImage } },
    { CSSPropertyMargin, ShorthandRecipe::FourValues, 4,
      { CSSPropertyMarginTop, CSSPropertyMarginRight, CSSPropertyMarginBottom, CSSPropertyMarginLeft } },
    { CSSPropertyOutline, ShorthandRecipe::Longhands, 3,
      { CSSPropertyOutlineWidth, CSSPropertyOutlineStyle, CSSPropertyOutlineColor } },
    { CSSPropertyOverflow, ShorthandRecipe::Common, 2, { CSSPropertyOverflowX, CSSPropertyOverflowY } },
    { CSSPropertyPadding, ShorthandRecipe::FourValues, 4,
      { CSSPropertyPaddingTop, CSSPropertyPaddingRight, CSSPropertyPaddingBottom, CSSPropertyPaddingLeft } },
    { CSSPropertyWebkitAnimation, ShorthandRecipe::Layered, 7,
      { CSSPropertyWebkitAnimationName, CSSPropertyWebkitAnimationDuration,
        CSSPropertyWebkitAnimationTimingFunction, CSSPropertyWebkitAnimationDelay,
        CSSPropertyWebkitAnimationIterationCount, CSSPropertyWebkitAnimationDirection,
        CSSPropertyWebkitAnimationFillMode } },
    { CSSPropertyWebkitMask, ShorthandRecipe::Layered, 6,
      { CSSPropertyWebkitMaskImage, CSSPropertyWebkitMaskRepeat, CSSPropertyWebkitMaskAttachment,
        CSSPropertyWebkitMaskPosition, CSSPropertyWebkitMaskClip, CSSPropertyWebkitMaskOrigin } },
    { CSSPropertyWebkitMaskPosition, ShorthandRecipe::Layered, 2,
      { CSSPropertyWebkitMaskPositionX, CSSPropertyWebkitMaskPositionY } },
    { CSSPropertyWebkitMaskRepeat, ShorthandRecipe::Layered, 2,
      { CSSPropertyWebkitMaskRepeatX, CSSPropertyWebkitMaskRepeatY } },
    { CSSPropertyWebkitTransformOrigin, ShorthandRecipe::Longhands, 3,
      { CSSPropertyWebkitTransformOriginX, CSSPropertyWebkitTransformOriginY,
        CSSPropertyWebkitTransformOriginZ } },
    { CSSPropertyWebkitTransition, ShorthandRecipe::Layered, 4,
      { CSSPropertyWebkitTransitionProperty, CSSPropertyWebkitTransitionDuration,
        CSSPropertyWebkitTransitionTimingFunction, CSSPropertyWebkitTransitionDelay } },
};

}  // namespace

// Finds the row for a property id. The row has static storage, so the pointer stays valid for the
// whole run and the caller must not delete it.
const ShorthandRow* shorthandRow(int propertyID)
{
    // A plain scan from the top, so the rows need no particular order. No shorthand appears twice;
    // if one did, the first row would win.
    for (const ShorthandRow& row : rows) {
        if (row.shorthand == propertyID)
            return &row;
    }
    // Reached for longhands and for unknown ids alike, so a null answer does not tell the two
    // apart.
    return nullptr;
}
