// The per-type additions that the template builder puts on top of an interface's own rows, with
// "not intercepted" handlers where an interface's own interceptors come later.
#pragma once

#include "WebCore/bindings/gen/webcore/bindings/PlugInElementMembers.h"
#include "WebCore/bindings/gen/webcore/bindings/CSSMembers.h"
#include "WebCore/bindings/v8/Navigator.h"
#include "WebCore/bindings/v8/V8BinaryDataRows.h"
#include "WebCore/bindings/v8/V8CanvasRows.h"
#include "WebCore/bindings/v8/V8HTMLElementRows.h"
#include "WebCore/bindings/v8/V8NodeRows.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/FrameBoundCallbacks.h"
#include "WebCore/bindings/v8/custom/NotInterceptedHandlers.h"
#include "WebCore/bindings/v8/custom/V8BinaryData.h"
#include "WebCore/bindings/v8/custom/V8CollectionInterceptors.h"
#include "WebCore/bindings/v8/custom/V8DOMWindowCustom.h"
#include "WebCore/bindings/v8/custom/V8GenericNodeCustom.h"
#include "WebCore/bindings/v8/custom/V8HTMLDocumentCustom.h"
#include "WebCore/bindings/v8/custom/V8LocationCustom.h"

namespace WebCore {

namespace additions {
// An all-null row marks an interface that gets no named handler from this table, as in the entries
// for 94 and 99, which add an access check instead.
constexpr NamedHandlerRow kNoNamed = {nullptr, nullptr, nullptr, 0};
constexpr IndexedHandlerRow kNoIndexed = {nullptr, nullptr, nullptr, 0};
constexpr NamedHandlerRow namedGetter(int32_t data = 0) { return {namedNotIntercepted, nullptr, nullptr, data}; }
constexpr IndexedHandlerRow itemGetter(int32_t data) { return {indexedNotIntercepted, nullptr, indexEnumeratorNone, data}; }

// These two functions are exposed as accessors with a getter and no setter. kReadOnly and
// kDontDelete keep script from replacing or deleting them. They are attached through entry 99,
// which also carries frameAccessCheck.
constexpr AttributeRow kLocationAccessors[] = {
    {"reload", V8LocationCustom::reloadAttrGetter, nullptr, 0, kAllCanRead, kReadOnly | kDontDelete, 0},
    {"assign", V8LocationCustom::assignAttrGetter, nullptr, 0, kAllCanRead, kReadOnly | kDontDelete, 0},
};
// The item lists of the browser's identity: by index, the indices, and by name.
template <typename List, WrapperType ListType, WrapperType ItemType>
constexpr NamedHandlerRow listNamed() {
    // The item type travels in the row's data slot as well as in the template arguments. For
    // listNamed<MimeTypeArray, 102, 101> the list is type 102 and the data is 101.
    return {collectionNamedPropertyGetter<List, ListType, ItemType>, nullptr, nullptr, ItemType};
}
template <typename List, WrapperType ListType, WrapperType ItemType>
constexpr IndexedHandlerRow listIndexed() {
    // The third slot of an indexed row is the enumerator, whereas in a named row it is the
    // deleter, so the two initialisers can't be copied from one another.
    return {collectionIndexedPropertyGetter<List, ListType, ItemType>, nullptr,
            collectionIndexedPropertyEnumerator<List, ListType>, ItemType};
}
}  // namespace additions

// Each entry is tied to its interface only by the type number in its first field. The list entries
// chain through these numbers: items of PluginArray (109) are of type 108, and items of Plugin
// (108) are in turn of type 101. The last field, the access check, is given for 94 and 99 and left
// at its default in the other entries spelt out here.
inline constexpr TemplateAddition kTemplateAdditions[] = {
    {11, false, false, {V8HTMLDocument::namedPropertyGetter, nullptr, V8HTMLDocument::namedPropertyDeleter, 0}, additions::kNoIndexed, nullptr, {}},
    {14, false, true, {V8GenericNode::namedPropertyGetter, nullptr, nullptr, 0},
     {V8GenericNode::indexedPropertyGetter, nullptr, nullptr, 0}, nullptr, {}},
    callableElementAddition(15),
    callableElementAddition(16),
    callableElementAddition(17),
    objectElementAddition(),
    callableElementAddition(19),
    callableElementAddition(20),
    callableElementAddition(21),
    callableElementAddition(22),
    callableElementAddition(23),
    callableElementAddition(24),
    callableElementAddition(25),
    kCSSRuleListAddition,
    kCSSStyleDeclarationAddition,
    kCSSValueListAddition,
    kCSSVariablesDeclarationAddition,
    {90, false, true, {V8DOMWindowCustom::namedPropertyGetter, nullptr, nullptr, 0},
     {V8DOMWindowCustom::indexedPropertyGetter, nullptr, nullptr, 0}, nullptr, {}},
    {94, false, false, additions::kNoNamed, additions::kNoIndexed, nullptr, {}, frameAccessCheck},
    collectionAddition(95),
    collectionAddition(96),
    kCanvasPixelArrayAddition,
    {99, false, false, additions::kNoNamed, additions::kNoIndexed, nullptr, additions::kLocationAccessors, frameAccessCheck},
    {102, false, false, additions::listNamed<MimeTypeArray, 102, 101>(), additions::listIndexed<MimeTypeArray, 102, 101>(), nullptr, {}},
    namedNodeMapAddition(),
    nodeListAddition(),
    {108, false, false, additions::listNamed<Plugin, 108, 101>(), additions::listIndexed<Plugin, 108, 101>(), nullptr, {}},
    {109, false, false, additions::listNamed<PluginArray, 109, 108>(), additions::listIndexed<PluginArray, 109, 108>(), nullptr, {}},
    kStyleSheetListAddition,
    binaryDataAddition(117),
    binaryDataAddition(118),
    typedArrayAddition<119>(),
    typedArrayAddition<120>(),
    typedArrayAddition<121>(),
    typedArrayAddition<122>(),
    typedArrayAddition<123>(),
    typedArrayAddition<124>(),
    typedArrayAddition<125>(),
    typedArrayAddition<126>(),
};

// This has to stay constexpr, because the descriptor table calls it while it is itself being built
// at compile time. The pointer it returns leads into the static table, so it stays valid for the
// whole run and nobody owns it.
constexpr const TemplateAddition* templateAdditionOf(WrapperType type) {
    for (const TemplateAddition& addition : kTemplateAdditions) {
        // The first match wins, so a second entry with the same type number would be ignored
        // without any error. The order of the entries otherwise has no effect on the lookup.
        if (addition.type == type)
            return &addition;
    }
    // Null is an ordinary answer: the interface has only its own rows. The descriptor stores this
    // null as it is, so readers of that field must allow for it.
    return nullptr;
}

}  // namespace WebCore
