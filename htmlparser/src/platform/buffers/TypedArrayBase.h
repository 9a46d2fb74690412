// The typed-array views: elements of one numeric type on an ArrayBuffer.
#pragma once

#include "platform/buffers/ArrayBufferView.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace WTF {

// length() counts elements while byteOffset() counts bytes, so the methods here convert with
// sizeof(T). The protected creators take the concrete class as Subclass, and all of them end in
// the one that checks fitsInBuffer().
template <typename T>
class TypedArrayBase : public ArrayBufferView {
public:
    T* data() const { return static_cast<T*>(baseAddress()); }
    unsigned byteLength() const override { return length() * static_cast<unsigned>(sizeof(T)); }

    // Whether count elements from byteOffset lie inside the buffer, aligned to the element.
    static bool fitsInBuffer(const ArrayBuffer* buffer, unsigned byteOffset, unsigned count) {
        if (!buffer)
            return false;
        // With elements of 8 bytes, offset 16 passes and offset 12 is refused.
        if (sizeof(T) > 1 && byteOffset % sizeof(T))
            return false;
        if (byteOffset > buffer->byteLength())
            return false;
        // Divides the bytes left rather than multiplying count, which could overflow. In a buffer
        // of 10 bytes, offset 4 leaves 6 bytes, room for one element of 4.
        return (buffer->byteLength() - byteOffset) / sizeof(T) >= count;
    }

protected:
    TypedArrayBase(CountedPtr<ArrayBuffer> buffer, unsigned byteOffset, unsigned length)
        : ArrayBufferView(std::move(buffer), byteOffset, length) {}

    template <typename Subclass>
    static CountedPtr<Subclass> create(CountedPtr<ArrayBuffer> buffer, unsigned byteOffset, unsigned count) {
        // The check only borrows the buffer; it has to come before the move below.
        if (!fitsInBuffer(buffer.get(), byteOffset, count))
            return nullptr;
        return adoptRef(new (std::nothrow) Subclass(std::move(buffer), byteOffset, count));
    }

    template <typename Subclass>
    static CountedPtr<Subclass> create(unsigned count) {
        // Refuses a product over 32 bits, so byteLength() of the new view cannot wrap.
        CountedPtr<ArrayBuffer> buffer = ArrayBuffer::create(count, sizeof(T));
        if (!buffer)
            return nullptr;
        return create<Subclass>(std::move(buffer), 0, count);
    }

    template <typename Subclass>
    static CountedPtr<Subclass> create(const T* elements, unsigned count) {
        CountedPtr<Subclass> array = create<Subclass>(count);
        // With a count of 0, elements is not touched and may be null. Otherwise the byte count is
        // known to fit, since the array was created.
        if (array && count)
            std::memcpy(array->data(), elements, count * sizeof(T));
        return array;
    }

    // Elements [start, end) of this view; negative ends count from the end of the view.
    // Taken in 64 bits, so that no view length or index wraps.
    template <typename Subclass>
    CountedPtr<Subclass> makeSubarray(int64_t start, int64_t end) const {
        // In a view of 10 elements, start -3 and end 10 give first 7, last 10 and a count of 3.
        int64_t viewLength = this->length();
        int64_t first = start < 0 ? start + viewLength : start;
        if (first < 0)
            first = 0;
        int64_t last = end < 0 ? end + viewLength : end;
        if (last < 0)
            last = 0;
        else if (last > viewLength)
            last = viewLength;
        // Covers reversed ranges and a start beyond the view: start 15 and end 10 in a view of 10
        // give last 15 and a count of 0, not a negative number turned huge by the unsigned type
        // below.
        if (last < first)
            last = first;
        uint64_t count = last - first;

        // A view that was neutered has no buffer, and so no subarray.
        CountedPtr<ArrayBuffer> buffer = this->buffer();
        if (!buffer)
            return nullptr;
        uint64_t bufferLength = buffer->byteLength();
        // first is relative to this view, so the view's own offset is added: element 2 of a 4-byte
        // type in a view at byte 8 starts at byte 16.
        uint64_t offset = byteOffset() + static_cast<uint64_t>(first) * sizeof(T);
        // first has no upper limit above, so the offset may lie past the buffer; capping it keeps
        // the next subtraction from wrapping.
        if (offset > bufferLength)
            offset = bufferLength;
        uint64_t room = (bufferLength - offset) / sizeof(T);
        if (count > room)
            count = room;
        // The new view shares the buffer and copies no elements. Both casts are lossless, as
        // offset and count are by now limited by the buffer's 32-bit length.
        return create<Subclass>(std::move(buffer), static_cast<unsigned>(offset), static_cast<unsigned>(count));
    }
};

// Base of the integer typed arrays.
template <typename T>
class IntegralTypedArrayBase : public TypedArrayBase<T> {
protected:
    IntegralTypedArrayBase(CountedPtr<ArrayBuffer> buffer, unsigned byteOffset, unsigned length)
        : TypedArrayBase<T>(std::move(buffer), byteOffset, length) {}
};

// Sends float and double straight to TypedArrayBase and integer types through
// IntegralTypedArrayBase.
template <typename T>
using TypedArrayBaseFor =
    typename std::conditional<std::is_integral<T>::value, IntegralTypedArrayBase<T>, TypedArrayBase<T>>::type;

}  // namespace WTF
