// View that reads and writes numbers of any width at any byte offset, in either byte order.
#pragma once

#include "platform/buffers/ArrayBufferView.h"

#include <cstdint>

namespace WebCore {

class DataView final : public WTF::ArrayBufferView {
public:
    // Set by the reads and writes when the access does not fit in the view.
    static constexpr int IndexSizeError = 1;

    // A view over a new zero-filled buffer; null on allocation failure.
    static CountedPtr<DataView> create(unsigned byteLength);
    // byteLength bytes from byteOffset of the buffer; null unless they lie inside it.
    static CountedPtr<DataView> create(CountedPtr<ArrayBuffer> buffer, unsigned byteOffset, unsigned byteLength);

    ViewType viewType() const override { return TypeDataView; }
    unsigned byteLength() const override { return length(); }
    // Data views cannot be sliced.
    CountedPtr<DataView> slice(int, int) const { return nullptr; }

    // Multi-byte values are big-endian unless littleEndian is set. An access that does not fit
    // sets exceptionCode to IndexSizeError; a read then gives 0 and a write stores nothing.
    // The unsigned script accessors use these with the same bits.
    int8_t getInt8(unsigned byteOffset, int& exceptionCode) const;
    int16_t getInt16(unsigned byteOffset, bool littleEndian, int& exceptionCode) const;
    int32_t getInt32(unsigned byteOffset, bool littleEndian, int& exceptionCode) const;
    float getFloat32(unsigned byteOffset, bool littleEndian, int& exceptionCode) const;
    double getFloat64(unsigned byteOffset, bool littleEndian, int& exceptionCode) const;

    void setInt8(unsigned byteOffset, int8_t value, int& exceptionCode);
    void setInt16(unsigned byteOffset, int16_t value, bool littleEndian, int& exceptionCode);
    void setInt32(unsigned byteOffset, int32_t value, bool littleEndian, int& exceptionCode);
    void setFloat32(unsigned byteOffset, float value, bool littleEndian, int& exceptionCode);
    void setFloat64(unsigned byteOffset, double value, bool littleEndian, int& exceptionCode);

private:
    DataView(CountedPtr<ArrayBuffer> buffer, unsigned byteOffset, unsigned byteLength);

    bool fits(unsigned byteOffset, unsigned width) const;
    template <typename T>
    T get(unsigned byteOffset, bool littleEndian, int& exceptionCode) const;
    template <typename T>
    void set(unsigned byteOffset, T value, bool littleEndian, int& exceptionCode);
};

}  // namespace WebCore
