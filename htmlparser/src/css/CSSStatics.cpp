#include "css/CSSStatics.h"

#include "css/CSSValueCaches.h"

void initializeCSSStatics() {}

void releaseCSSStatics() {
    CSSValueCaches::release();
}
