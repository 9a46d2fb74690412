/*
 * Builds a zero-filled pixel array of width × height × 4 bytes and the image that holds it. Sizes
 * are checked before anything is allocated, and a failure at either level comes back as null.
 */
#include "platform/buffers/ImageData.h"

#include <new>
#include <utility>

namespace WebCore {

CanvasPixelArray::CanvasPixelArray(CountedPtr<CountedByteArray> bytes) : m_bytes(std::move(bytes)) {}

// The body runs before m_bytes is released, so length() can still be read for the observer.
CanvasPixelArray::~CanvasPixelArray() {
    if (m_observer)
        m_observer->memoryReleased(length());
}

CountedPtr<CanvasPixelArray> CanvasPixelArray::create(unsigned byteCount) {
    CountedPtr<CountedByteArray> bytes = CountedByteArray::createZeroed(byteCount);
    if (!bytes)
        return nullptr;
    return WTF::adoptRef(new (std::nothrow) CanvasPixelArray(std::move(bytes)));
}

ImageData::ImageData(int width, int height, CountedPtr<CanvasPixelArray> data)
    : m_width(width), m_height(height), m_data(std::move(data)) {}

CountedPtr<ImageData> ImageData::create(int width, int height) {
    if (width < 0 || height < 0)
        return nullptr;
    // In 32 bits, 65536 × 16384 × 4 would wrap to 0; two non-negative ints times 4 always fit in
    // 64.
    uint64_t byteCount = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4;
    // The limit also makes the cast to unsigned below lossless. A width or height of 0 passes and
    // gives an empty array.
    if (byteCount > kMaxByteCount)
        return nullptr;
    CountedPtr<CanvasPixelArray> data = CanvasPixelArray::create(static_cast<unsigned>(byteCount));
    if (!data)
        return nullptr;
    return WTF::adoptRef(new (std::nothrow) ImageData(width, height, std::move(data)));
}

}  // namespace WebCore
