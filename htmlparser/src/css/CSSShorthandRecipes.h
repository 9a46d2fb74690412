// The fixed recipes that answer a shorthand from its longhands when it was never stored.
#pragma once

enum class ShorthandRecipe { Layered, Common, FourValues, Longhands, Border };

struct ShorthandRow {
    int shorthand;
    ShorthandRecipe recipe;
    unsigned count;
    int longhands[12];
};

// The row of a shorthand, or null for any other property.
const ShorthandRow* shorthandRow(int propertyID);
