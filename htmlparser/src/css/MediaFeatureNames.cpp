/*
 * Keeps the interned media feature names in one array, whose pointer also serves as the
 * initialised flag. init() builds the array and teardown() frees it. name() checks neither the
 * pointer nor the index, so it may be called only between the two and with an index below count.
 */
#include "css/MediaFeatureNames.h"

namespace MediaFeatureNames {
namespace {

// The position in this table is the index name() takes, so reordering entries changes what callers
// get. A new entry needs count raised with it.
const char* const featureTexts[count] = {
    "color", "grid", "monochrome", "height", "width", "orientation", "aspect-ratio", "device-aspect-ratio",
    "-webkit-device-pixel-ratio", "device-height", "device-width", "max-color", "max-aspect-ratio",
    "max-device-aspect-ratio", "-webkit-max-device-pixel-ratio", "max-device-height", "max-device-width",
    "max-height", "max-monochrome", "max-width", "min-color", "min-aspect-ratio", "min-device-aspect-ratio",
    "-webkit-min-device-pixel-ratio", "min-device-height", "min-device-width", "min-height", "min-monochrome",
    "min-width", "-webkit-transform-2d", "-webkit-transform-3d", "-webkit-transition", "-webkit-animation",
};

InternedString* names = nullptr;

}  // namespace

void init()
{
    if (names)
        return;
    names = new InternedString[count];
    for (unsigned i = 0; i < count; ++i)
        names[i] = InternedString(featureTexts[i]);
}

void teardown()
{
    // References handed out by name() end here. Clearing the pointer lets a later init() build the
    // array anew.
    delete[] names;
    names = nullptr;
}

bool isInitialized()
{
    return names;
}

const InternedString& name(unsigned index)
{
    return names[index];
}

}  // namespace MediaFeatureNames
