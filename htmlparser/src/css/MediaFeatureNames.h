// The media feature names, interned once per library cycle when the first page is set up.
#pragma once

#include "platform/InternedString.h"

namespace MediaFeatureNames {

constexpr unsigned count = 33;

// Does its work only the first time; again after teardown.
void init();
void teardown();
bool isInitialized();
// The name at index (0 to count - 1), in table order; valid between init and teardown.
const InternedString& name(unsigned index);

}  // namespace MediaFeatureNames
