// WrapperType: the fixed number of every script interface, and the layout of a wrapper object.
#pragma once

#include <cstdint>

namespace WebCore {

typedef int WrapperType;

namespace WrapperTypes {
constexpr WrapperType Attr = 1;
constexpr WrapperType CharacterData = 2;
constexpr WrapperType Document = 5;
constexpr WrapperType Element = 8;
constexpr WrapperType HTMLDocument = 11;
constexpr WrapperType Node = 12;
constexpr WrapperType GenericNode = 14;
constexpr WrapperType HTMLElement = 16;
constexpr WrapperType HTMLObjectElement = 18;
constexpr WrapperType LastElementByTag = 74;
constexpr WrapperType CanvasRenderingContext2D = 75;
constexpr WrapperType CSSRule = 81;
constexpr WrapperType CSSRuleList = 82;
constexpr WrapperType CSSStyleDeclaration = 83;
constexpr WrapperType CSSStyleSheet = 85;
constexpr WrapperType CSSValue = 86;
constexpr WrapperType CSSValueList = 87;
constexpr WrapperType CSSVariablesDeclaration = 88;
constexpr WrapperType DOMWindow = 90;
constexpr WrapperType Event = 91;
constexpr WrapperType EventException = 92;
constexpr WrapperType FileList = 93;
constexpr WrapperType History = 94;
constexpr WrapperType UndetectableHTMLCollection = 95;
constexpr WrapperType HTMLCollection = 96;
constexpr WrapperType ImageData = 97;
constexpr WrapperType CanvasPixelArray = 98;
constexpr WrapperType Location = 99;
constexpr WrapperType MediaList = 100;
constexpr WrapperType MimeType = 101;
constexpr WrapperType MimeTypeArray = 102;
constexpr WrapperType NamedNodeMap = 103;
constexpr WrapperType Navigator = 104;
constexpr WrapperType NodeFilter = 105;
constexpr WrapperType NodeIterator = 106;
constexpr WrapperType NodeList = 107;
constexpr WrapperType Plugin = 108;
constexpr WrapperType PluginArray = 109;
constexpr WrapperType Screen = 110;
constexpr WrapperType StyleSheet = 111;
constexpr WrapperType StyleSheetList = 112;
constexpr WrapperType TreeWalker = 113;
constexpr WrapperType FirstReserved = 114;
constexpr WrapperType LastReserved = 116;
constexpr WrapperType ArrayBuffer = 117;
constexpr WrapperType DataView = 118;
constexpr WrapperType Uint8Array = 122;
constexpr WrapperType Float64Array = 126;
constexpr WrapperType Last = 126;
}  // namespace WrapperTypes

// Internal fields of every wrapper: the pointer type (a script integer) and the native pointer.
enum WrapperField { kPointerTypeField = 0, kNativeField = 1, kWrapperFieldCount = 2 };

// Which per-page wrapper map keeps wrappers of a type.
enum class WrapperMapKind : uint8_t { none, node, domObject, activeObject };

inline bool isAssignedWrapperType(WrapperType type) {
    return type >= 1 && type <= WrapperTypes::Last &&
           (type < WrapperTypes::FirstReserved || type > WrapperTypes::LastReserved);
}
// The element types chosen by tag all share the HTMLElement template and its cache slot.
inline WrapperType templateTypeOf(WrapperType type) {
    return type >= 26 && type <= WrapperTypes::LastElementByTag ? WrapperTypes::HTMLElement : type;
}

}  // namespace WebCore
