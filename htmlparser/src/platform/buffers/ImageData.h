// Canvas pixel buffers: ImageData and its CanvasPixelArray of four bytes per pixel.
#pragma once

#include "platform/CountedPtr.h"
#include "platform/RefCounted.h"
#include "platform/buffers/ArrayBuffer.h"
#include "platform/buffers/CountedByteArray.h"

#include <cstdint>

namespace WebCore {

class CanvasPixelArray : public WTF::RefCounted<CanvasPixelArray> {
public:
    // byteCount zero bytes; null when the native memory budget refuses them or the heap has no room.
    static CountedPtr<CanvasPixelArray> create(unsigned byteCount);

    unsigned char* data() const { return m_bytes->data(); }
    unsigned length() const { return static_cast<unsigned>(m_bytes->size()); }

    // Told the byte length when this pixel array is destroyed.
    void setDeallocationObserver(WTF::ArrayBufferDeallocationObserver* observer) { m_observer = observer; }

private:
    friend class WTF::RefCounted<CanvasPixelArray>;
    explicit CanvasPixelArray(CountedPtr<CountedByteArray> bytes);
    ~CanvasPixelArray();

    CountedPtr<CountedByteArray> m_bytes;
    WTF::ArrayBufferDeallocationObserver* m_observer = nullptr;
};

class ImageData : public WTF::RefCounted<ImageData> {
public:
    // The largest pixel array, in bytes.
    static constexpr uint64_t kMaxByteCount = 0x7FFFFFFF;

    // width × height pixels of four bytes; null when that exceeds kMaxByteCount (or a size
    // is negative), when the native memory budget refuses the pixels or on allocation failure.
    static CountedPtr<ImageData> create(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    CanvasPixelArray* data() const { return m_data.get(); }

private:
    ImageData(int width, int height, CountedPtr<CanvasPixelArray> data);

    int m_width;
    int m_height;
    CountedPtr<CanvasPixelArray> m_data;
};

}  // namespace WebCore
