// The reflected-attribute accessor pair shared by the element interfaces: a property that reads and
// writes one element attribute. A row is one line, the property and the attribute's name function:
//     reflectedAttribute<HTMLNames::classAttr>("className")
// Reads give the attribute text, an absent or empty attribute the empty string. Writes convert with
// the null check: script null removes the attribute, anything else sets it; the exception code of
// the write is ignored. A holder without an element reads undefined and writes nothing.
#pragma once

#include <v8.h>

#include <cstdint>

#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "dom/QualifiedName.h"

namespace WebCore {

void readReflectedAttribute(const QualifiedName& name, const v8::PropertyCallbackInfo<v8::Value>& info);
void writeReflectedAttribute(const QualifiedName& name, v8::Local<v8::Value> value,
                             const v8::PropertyCallbackInfo<void>& info);

template <const QualifiedName& (*Name)()>
void reflectedAttrGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    readReflectedAttribute(Name(), info);
}

template <const QualifiedName& (*Name)()>
void reflectedAttrSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    writeReflectedAttribute(Name(), value, info);
}

// An instance-template row with data 0 and access control 0.
template <const QualifiedName& (*Name)()>
constexpr AttributeRow reflectedAttribute(const char* property, uint32_t propertyAttribute = 0) {
    return {property, reflectedAttrGetter<Name>, reflectedAttrSetter<Name>, 0, kDefaultAccess, propertyAttribute, 0};
}

}  // namespace WebCore
