// The release-by-type table: one row per native kind that has landed.
#include "WebCore/bindings/v8/DOMDataStore.h"

#include "WebCore/bindings/v8/DOMWindow.h"
#include "WebCore/bindings/v8/FrameBoundObject.h"
#include "WebCore/bindings/v8/Navigator.h"
#include "WebCore/bindings/v8/custom/V8CanvasCustom.h"
#include "css/CSSRule.h"
#include "css/CSSRuleList.h"
#include "css/CSSStyleDeclaration.h"
#include "css/CSSVariablesDeclaration.h"
#include "css/MediaList.h"
#include "css/StyleSheetList.h"
#include "dom/Event.h"
#include "dom/HTMLCollection.h"
#include "dom/NamedNodeMap.h"
#include "dom/Node.h"
#include "dom/NodeList.h"
#include "dom/Traversal.h"
#include "platform/buffers/ArrayBuffer.h"
#include "platform/buffers/ArrayBufferView.h"
#include "platform/buffers/ImageData.h"

namespace WebCore {

namespace {

// The cast from void* is unchecked and adjusts nothing, so T has to be the class the pointer had
// when it was stored. The deref() gives back the one reference the wrapper took.
template <typename T>
void dropReference(void* native) {
    static_cast<T*>(native)->deref();
}

// The shared void* signature lets one table hold release functions for natives of unrelated
// classes.
struct ReleaseRow {
    WrapperType pointerType;
    void (*release)(void* native);
};

constexpr ReleaseRow kReleaseRows[] = {
    {WrapperTypes::Node, dropReference<Node>},
    {WrapperTypes::NamedNodeMap, dropReference<NamedNodeMap>},
    {WrapperTypes::NodeList, dropReference<NodeList>},
    {WrapperTypes::NodeFilter, dropReference<NodeFilter>},
    {WrapperTypes::NodeIterator, dropReference<NodeIterator>},
    {WrapperTypes::TreeWalker, dropReference<TreeWalker>},
    {WrapperTypes::CSSRule, dropReference<CSSRule>},
    {WrapperTypes::CSSRuleList, dropReference<CSSRuleList>},
    {WrapperTypes::CSSStyleDeclaration, dropReference<CSSStyleDeclaration>},
    {WrapperTypes::CSSValue, dropReference<CSSValue>},
    {WrapperTypes::CSSVariablesDeclaration, dropReference<CSSVariablesDeclaration>},
    {WrapperTypes::MediaList, dropReference<MediaList>},
    {WrapperTypes::StyleSheet, dropReference<StyleSheet>},
    {WrapperTypes::StyleSheetList, dropReference<StyleSheetList>},
    {WrapperTypes::CanvasRenderingContext2D, V8CanvasRenderingContext2D::releaseWrapperReference},
    {WrapperTypes::ImageData, dropReference<ImageData>},
    {WrapperTypes::CanvasPixelArray, dropReference<CanvasPixelArray>},
    {WrapperTypes::ArrayBuffer, dropReference<WTF::ArrayBuffer>},
    {WrapperTypes::DOMWindow, dropReference<DOMWindow>},
    {WrapperTypes::HTMLCollection, dropReference<HTMLCollection>},
    {WrapperTypes::Event, dropReference<Event>},
    {WrapperTypes::EventException, dropReference<EventException>},
    {WrapperTypes::FileList, dropReference<FileList>},
    {WrapperTypes::History, dropReference<FrameBoundObject>},
    {WrapperTypes::Location, dropReference<FrameBoundObject>},
    {WrapperTypes::MimeType, dropReference<MimeType>},
    {WrapperTypes::MimeTypeArray, dropReference<MimeTypeArray>},
    {WrapperTypes::Navigator, dropReference<Navigator>},
    {WrapperTypes::Plugin, dropReference<Plugin>},
    {WrapperTypes::PluginArray, dropReference<PluginArray>},
    {WrapperTypes::Screen, dropReference<FrameBoundObject>},
    {118, dropReference<WTF::ArrayBufferView>},
    {119, dropReference<WTF::ArrayBufferView>},
    {120, dropReference<WTF::ArrayBufferView>},
    {121, dropReference<WTF::ArrayBufferView>},
    {122, dropReference<WTF::ArrayBufferView>},
    {123, dropReference<WTF::ArrayBufferView>},
    {124, dropReference<WTF::ArrayBufferView>},
    {125, dropReference<WTF::ArrayBufferView>},
    {126, dropReference<WTF::ArrayBufferView>},
};

}  // namespace

// Searches the rows in order and runs the first that matches; type 119, for example, ends in
// dropReference<WTF::ArrayBufferView>. A type without a row falls out of the loop and nothing is
// released, so a new native kind whose wrapper holds a reference needs a row above.
void releaseNativeObject(WrapperType pointerType, void* native) {
    // The release functions call through the pointer without a test of their own in dropReference,
    // so null has to stop here.
    if (!native)
        return;
    for (const ReleaseRow& row : kReleaseRows) {
        if (row.pointerType == pointerType) {
            // This may drop the last reference, so the native must not be touched afterwards.
            row.release(native);
            return;
        }
    }
}

}  // namespace WebCore
