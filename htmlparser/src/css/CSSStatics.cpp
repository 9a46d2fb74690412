#include "css/CSSStatics.h"

#include "css/CSSValueCaches.h"
#include "css/MediaFeatureNames.h"

void initializeCSSStatics() {}

void releaseCSSStatics() {
    CSSValueCaches::release();
    MediaFeatureNames::teardown();
}
