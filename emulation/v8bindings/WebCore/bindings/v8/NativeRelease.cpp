// The release-by-type table: one row per native kind that has landed.
#include "WebCore/bindings/v8/DOMDataStore.h"

#include "WebCore/bindings/v8/DOMWindow.h"
#include "dom/HTMLCollection.h"
#include "dom/Node.h"
#include "platform/buffers/ArrayBuffer.h"
#include "platform/buffers/ImageData.h"

namespace WebCore {

namespace {

template <typename T>
void dropReference(void* native) {
    static_cast<T*>(native)->deref();
}

struct ReleaseRow {
    WrapperType pointerType;
    void (*release)(void* native);
};

constexpr ReleaseRow kReleaseRows[] = {
    {WrapperTypes::Node, dropReference<Node>},
    {WrapperTypes::ImageData, dropReference<ImageData>},
    {WrapperTypes::CanvasPixelArray, dropReference<CanvasPixelArray>},
    {WrapperTypes::ArrayBuffer, dropReference<WTF::ArrayBuffer>},
    {WrapperTypes::DOMWindow, dropReference<DOMWindow>},
    {WrapperTypes::HTMLCollection, dropReference<HTMLCollection>},
    {WrapperTypes::History, dropReference<FrameBoundObject>},
    {WrapperTypes::Location, dropReference<FrameBoundObject>},
    {WrapperTypes::Navigator, dropReference<FrameBoundObject>},
    {WrapperTypes::Screen, dropReference<FrameBoundObject>},
};

}  // namespace

void releaseNativeObject(WrapperType pointerType, void* native) {
    if (!native)
        return;
    for (const ReleaseRow& row : kReleaseRows) {
        if (row.pointerType == pointerType) {
            row.release(native);
            return;
        }
    }
}

}  // namespace WebCore
