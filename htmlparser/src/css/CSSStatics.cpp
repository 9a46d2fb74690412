/*
 * Keeps one explicit and one implicit "initial" value between set-up and release and hands them
 * out. An empty slot means that no cycle is running.
 */
#include "css/CSSStatics.h"

#include "css/CSSSimpleValues.h"
#include "css/CSSValueCaches.h"
#include "css/MediaFeatureNames.h"

namespace {

CountedPtr<CSSInitialValue>& initialValueSlot(bool implicit) {
    static CountedPtr<CSSInitialValue> explicitValue;
    static CountedPtr<CSSInitialValue> implicitValue;
    return implicit ? implicitValue : explicitValue;
}

}  // namespace

void initializeCSSStatics() {
    for (bool implicit : {false, true}) {
        // A filled slot is kept, so a repeated call changes nothing.
        if (!initialValueSlot(implicit))
            initialValueSlot(implicit) = CSSInitialValue::create(implicit);
    }
}

void releaseCSSStatics() {
    initialValueSlot(false) = nullptr;
    initialValueSlot(true) = nullptr;
    CSSValueCaches::release();
    MediaFeatureNames::teardown();
}

CountedPtr<CSSInitialValue> sharedInitialValue(bool implicit) {
    const CountedPtr<CSSInitialValue>& shared = initialValueSlot(implicit);
    // The fresh value is not put in the slot, so it needs no release.
    return shared ? shared : CountedPtr<CSSInitialValue>(CSSInitialValue::create(implicit));
}
