/*
 * Reads and writes numbers as runs of bytes, so an offset needs no alignment. The typed accessors
 * forward to the get() and set() templates, which check the range with fits() and then pass the
 * bytes through a local array, where copyOrdered() settles their order. The range is checked
 * against the view's length, not the buffer's, so after neuter() has set that to 0 every access
 * ends in IndexSizeError.
 */
#include "platform/buffers/DataView.h"

#include <cstring>
#include <new>
#include <utility>

namespace WebCore {

// copyOrdered() takes a straight copy to be little-endian, which holds only on such a host.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the byte order code assumes a little-endian host");

namespace {

// Copies width bytes, reversed when the wanted order is not the host's.
void copyOrdered(unsigned char* to, const unsigned char* from, unsigned width, bool littleEndian) {
    // A big-endian read of the bytes 12 34 56 78 (hex) stores 78 56 34 12, which the host reads as
    // 0x12345678.
    for (unsigned i = 0; i < width; ++i)
        to[i] = from[littleEndian ? i : width - 1 - i];
}

}  // namespace

DataView::DataView(CountedPtr<ArrayBuffer> buffer, unsigned byteOffset, unsigned byteLength)
    : ArrayBufferView(std::move(buffer), byteOffset, byteLength) {}

CountedPtr<DataView> DataView::create(unsigned byteLength) {
    CountedPtr<ArrayBuffer> buffer = ArrayBuffer::create(byteLength, 1);
    if (!buffer)
        return nullptr;
    return create(std::move(buffer), 0, byteLength);
}

CountedPtr<DataView> DataView::create(CountedPtr<ArrayBuffer> buffer, unsigned byteOffset, unsigned byteLength) {
    // An offset equal to the buffer's length passes, but then only a view of 0 bytes can follow.
    if (!buffer || byteOffset > buffer->byteLength())
        return nullptr;
    // Compares with the bytes left instead of adding offset and length, a sum that could wrap. The
    // check above keeps the subtraction from going below 0.
    if (byteLength > buffer->byteLength() - byteOffset)
        return nullptr;
    return WTF::adoptRef(new (std::nothrow) DataView(std::move(buffer), byteOffset, byteLength));
}

// In a view of 8 bytes, a width of 4 fits at offset 4 (4 <= 4) but not at 5 (4 > 3). The first
// test also keeps the subtraction from wrapping.
bool DataView::fits(unsigned byteOffset, unsigned width) const {
    return byteOffset < length() && width <= length() - byteOffset;
}

template <typename T>
T DataView::get(unsigned byteOffset, bool littleEndian, int& exceptionCode) const {
    // exceptionCode is written only on failure, so the caller has to clear it beforehand to tell
    // the outcomes apart.
    if (!fits(byteOffset, sizeof(T))) {
        exceptionCode = IndexSizeError;
        return 0;
    }
    unsigned char bytes[sizeof(T)];
    copyOrdered(bytes, static_cast<const unsigned char*>(baseAddress()) + byteOffset, sizeof(T), littleEndian);
    T value;
    // memcpy moves the bits into the number without a pointer cast, which would break the aliasing
    // rules.
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

template <typename T>
void DataView::set(unsigned byteOffset, T value, bool littleEndian, int& exceptionCode) {
    // Checked before a byte is written, so a refused write leaves the buffer as it was.
    if (!fits(byteOffset, sizeof(T))) {
        exceptionCode = IndexSizeError;
        return;
    }
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    copyOrdered(static_cast<unsigned char*>(baseAddress()) + byteOffset, bytes, sizeof(T), littleEndian);
}

int8_t DataView::getInt8(unsigned byteOffset, int& exceptionCode) const {
    // A single byte has no order, so the flag passed here has no effect.
    return get<int8_t>(byteOffset, false, exceptionCode);
}
int16_t DataView::getInt16(unsigned byteOffset, bool littleEndian, int& exceptionCode) const {
    return get<int16_t>(byteOffset, littleEndian, exceptionCode);
}
int32_t DataView::getInt32(unsigned byteOffset, bool littleEndian, int& exceptionCode) const {
    return get<int32_t>(byteOffset, littleEndian, exceptionCode);
}
float DataView::getFloat32(unsigned byteOffset, bool littleEndian, int& exceptionCode) const {
    return get<float>(byteOffset, littleEndian, exceptionCode);
}
double DataView::getFloat64(unsigned byteOffset, bool littleEndian, int& exceptionCode) const {
    return get<double>(byteOffset, littleEndian, exceptionCode);
}

// The setters name no type for set(): it is deduced from value, whose parameter type therefore
// fixes how many bytes are written.
void DataView::setInt8(unsigned byteOffset, int8_t value, int& exceptionCode) {
    set(byteOffset, value, false, exceptionCode);
}
void DataView::setInt16(unsigned byteOffset, int16_t value, bool littleEndian, int& exceptionCode) {
    set(byteOffset, value, littleEndian, exceptionCode);
}
void DataView::setInt32(unsigned byteOffset, int32_t value, bool littleEndian, int& exceptionCode) {
    set(byteOffset, value, littleEndian, exceptionCode);
}
void DataView::setFloat32(unsigned byteOffset, float value, bool littleEndian, int& exceptionCode) {
    set(byteOffset, value, littleEndian, exceptionCode);
}
void DataView::setFloat64(unsigned byteOffset, double value, bool littleEndian, int& exceptionCode) {
    set(byteOffset, value, littleEndian, exceptionCode);
}

}  // namespace WebCore
