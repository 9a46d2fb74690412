// The data every script interface is built from: one constant descriptor per WrapperType with its
// attribute rows, methods, constants and per-type additions. The one builder that turns a
// descriptor into an engine template is in InterfaceTemplates.h.
#pragma once

#include <v8.h>

#include <cstdint>

#include "WebCore/bindings/v8/MethodArguments.h"
#include "WebCore/bindings/v8/RowSpan.h"
#include "WebCore/bindings/v8/WrapperType.h"

namespace WebCore {

// The engine's property attributes and access control as the rows spell them.
enum : uint32_t { kReadOnly = 1, kDontEnum = 2, kDontDelete = 4 };
enum : uint32_t { kDefaultAccess = 0, kAllCanRead = 1, kAllCanWrite = 2, kProhibitsOverwriting = 4 };

// One accessor. Its getter reads `data` through attributeRowData (InterfaceTemplates.h).
struct AttributeRow {
    const char* name;
    v8::AccessorNameGetterCallback getter;
    v8::AccessorNameSetterCallback setter;  // null: read-only
    int32_t data;
    uint32_t accessControl;
    uint32_t propertyAttribute;
    uint8_t onPrototype;  // 0: instance template
};

// A bound method: called with the receiver already checked against the interface.
typedef void (*BindingMethod)(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args);

// One method, on the prototype template unless `onInstance`. An argument type of 0 accepts any
// value; any other is the WrapperType whose instances the argument must be. A method of the same
// name as an instance accessor of the type's additions is not installed: the accessor stands for it.
struct MethodRow {
    const char* name;
    BindingMethod callback;
    uint32_t propertyAttribute;  // normally kDontDelete
    RowSpan<WrapperType> argumentTypes;
    uint8_t onInstance = 0;
};

// A constant, stored as its signed 32-bit pattern (so 0xFFFFFFFF reads -1).
struct ConstantRow {
    const char* name;
    int32_t value;
};

// Named and indexed property handlers; a handler reaches its row (and `data`) through
// kova::rowOf on info.Data().
struct NamedHandlerRow {
    v8::GenericNamedPropertyGetterCallback getter;
    v8::GenericNamedPropertySetterCallback setter;
    v8::GenericNamedPropertyDeleterCallback deleter;
    int32_t data;
};
struct IndexedHandlerRow {
    v8::IndexedPropertyGetterCallback getter;
    v8::IndexedPropertySetterCallback setter;
    v8::IndexedPropertyEnumeratorCallback enumerator;
    int32_t data;
};

// What a type gets on top of its own rows: handlers, call-as-function, undetectability, extra
// instance accessors and an access check (always on; the type reaches it through accessCheckType). Handlers go
// on the instance template unless `handlersOnPrototype`.
struct TemplateAddition {
    WrapperType type;
    bool undetectable;
    bool handlersOnPrototype;
    NamedHandlerRow named;
    IndexedHandlerRow indexed;
    v8::FunctionCallback callAsFunction;
    RowSpan<AttributeRow> instanceAccessors;
    v8::AccessCheckCallback accessCheck = nullptr;
};

// What an interface declares of its own; each interface keeps one of these next to its rows.
struct InterfaceMembers {
    // Call handler of the raw template; null for the default one, which answers the receiver.
    v8::FunctionCallback constructor;
    RowSpan<AttributeRow> attributes;
    RowSpan<MethodRow> methods;
    RowSpan<ConstantRow> constants;
};

struct WrapperDescriptor {
    WrapperType type;
    const char* className;
    WrapperType parent;  // 0: none
    int fieldCount;      // the final internal field count of the instance template
    WrapperMapKind map;
    // Call handler of the raw template; null for the default one, which answers the receiver.
    v8::FunctionCallback constructor;
    RowSpan<AttributeRow> attributes;
    RowSpan<MethodRow> methods;
    RowSpan<ConstantRow> constants;
    const TemplateAddition* addition;  // null: none
};

// The descriptor of an assigned type (the element types 26 to 74 give HTMLElement's); null for
// reserved and out-of-range numbers.
const WrapperDescriptor* wrapperDescriptor(WrapperType type);
// Every descriptor, in type order (74 of them).
RowSpan<WrapperDescriptor> allWrapperDescriptors();
// The per-type additions, in type order.
RowSpan<TemplateAddition> allTemplateAdditions();

}  // namespace WebCore
