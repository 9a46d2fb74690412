// The rows of Attr, CharacterData, DocumentFragment, DocumentType and Entity, in declaration order.
// CDATASection, Comment and EntityReference declare nothing of their own.
#pragma once

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/V8NodeRows.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/NodeOfHolder.h"
#include "WebCore/bindings/v8/custom/V8CharacterDataCustom.h"
#include "dom/Attr.h"
#include "dom/DocumentType.h"

namespace WebCore {

namespace chardatarows {
using noderows::method;
using noderows::row;
// Get is a template argument, so each use becomes its own plain function with the member pointer
// built in and no per-row data to carry. A null string from the member reads as null in script,
// not as "". The name row of DocumentType needs the empty-string form instead and so calls
// nodeStringGetter directly.
template <auto Get>
constexpr auto doctypeString = nodeStringGetter<DocumentType, Get, NullStringAs::null>;
// Stands in for rows whose answer never depends on the holder: style on Attr, and all three rows
// of Entity.
constexpr auto kNull = fixedValueGetter<FixedValue::null>;
}  // namespace chardatarows

// Only value is given a setter; the other four rows leave that argument out. A null name or value
// reads as null, not as an empty string.
inline constexpr AttributeRow kAttrAttributes[] = {
    chardatarows::row("name", nodeStringGetter<Attr, &Attr::name, NullStringAs::null>),
    chardatarows::row("specified", V8Attr::specifiedAttrGetter),
    chardatarows::row("value", nodeStringGetter<Attr, &Attr::value, NullStringAs::null>, V8Attr::valueAttrSetter),
    chardatarows::row("ownerElement", V8Attr::ownerElementAttrGetter),
    chardatarows::row("style", chardatarows::kNull),
};

// data can be read and written, while length is given a getter only. Both go through the custom
// callbacks of V8CharacterData rather than the generic string and integer getters.
inline constexpr AttributeRow kCharacterDataAttributes[] = {
    chardatarows::row("data", V8CharacterData::dataAttrGetter, V8CharacterData::dataAttrSetter),
    chardatarows::row("length", V8CharacterData::lengthAttrGetter),
};
// None of these rows passes an argument type list, so offsets, counts and strings are left for the
// callbacks themselves to deal with.
inline constexpr MethodRow kCharacterDataMethods[] = {
    chardatarows::method("substringData", V8CharacterData::substringDataCallback),
    chardatarows::method("appendData", V8CharacterData::appendDataCallback),
    chardatarows::method("insertData", V8CharacterData::insertDataCallback),
    chardatarows::method("deleteData", V8CharacterData::deleteDataCallback),
    chardatarows::method("replaceData", V8CharacterData::replaceDataCallback),
};

// The selector methods of a fragment find nothing, whatever they are asked.
inline constexpr MethodRow kDocumentFragmentMethods[] = {
    chardatarows::method("querySelector", fixedResultMethod<FixedValue::undefined>),
    chardatarows::method("querySelectorAll", fixedResultMethod<FixedValue::undefined>),
};

// The null forms differ within this one table: a doctype with a null name reads "", while a null
// publicId, systemId or internalSubset reads null.
inline constexpr AttributeRow kDocumentTypeAttributes[] = {
    chardatarows::row("name", nodeStringGetter<DocumentType, &DocumentType::name, NullStringAs::emptyString>),
    chardatarows::row("entities", V8DocumentType::entitiesAttrGetter),
    chardatarows::row("notations", V8DocumentType::notationsAttrGetter),
    chardatarows::row("publicId", chardatarows::doctypeString<&DocumentType::publicId>),
    chardatarows::row("systemId", chardatarows::doctypeString<&DocumentType::systemId>),
    chardatarows::row("internalSubset", chardatarows::doctypeString<&DocumentType::internalSubset>),
};

// The three rows read no member of an entity, which is why no Entity header is needed here.
inline constexpr AttributeRow kEntityAttributes[] = {
    chardatarows::row("publicId", chardatarows::kNull),
    chardatarows::row("systemId", chardatarows::kNull),
    chardatarows::row("notationName", chardatarows::kNull),
};

// Dividing the array's size by the row size counts its rows at compile time, so adding or dropping
// one stops the build until the number is changed too.
static_assert(sizeof(kAttrAttributes) / sizeof(AttributeRow) == 5, "Attr attributes");
static_assert(sizeof(kCharacterDataAttributes) / sizeof(AttributeRow) == 2 &&
                  sizeof(kCharacterDataMethods) / sizeof(MethodRow) == 5,
              "CharacterData rows");
static_assert(sizeof(kDocumentFragmentMethods) / sizeof(MethodRow) == 2, "DocumentFragment methods");
static_assert(sizeof(kDocumentTypeAttributes) / sizeof(AttributeRow) == 6, "DocumentType attributes");
static_assert(sizeof(kEntityAttributes) / sizeof(AttributeRow) == 3, "Entity attributes");

// The slots are positional: a leading null pointer, then attributes, methods and constants. An
// interface without rows of one kind passes {} in that slot, as here for methods and constants;
// swapping slots would put rows in the wrong table.
inline constexpr InterfaceMembers kAttrMembers = {nullptr, kAttrAttributes, {}, {}};
inline constexpr InterfaceMembers kCharacterDataMembers = {nullptr, kCharacterDataAttributes, kCharacterDataMethods, {}};
// The attribute slot is the empty one here, so the methods still have to stay in third place.
inline constexpr InterfaceMembers kDocumentFragmentMembers = {nullptr, {}, kDocumentFragmentMethods, {}};
inline constexpr InterfaceMembers kDocumentTypeMembers = {nullptr, kDocumentTypeAttributes, {}, {}};
inline constexpr InterfaceMembers kEntityMembers = {nullptr, kEntityAttributes, {}, {}};

}  // namespace WebCore
