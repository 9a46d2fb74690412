// The eight typed-array classes; each differs only in its element type and view type code.
#pragma once

#include "platform/buffers/TypedArrayBase.h"

namespace WTF {

template <typename T, ArrayBufferView::ViewType type>
class TypedArray final : public TypedArrayBaseFor<T> {
    using Base = TypedArrayBase<T>;

public:
    // count zero-filled elements on a new buffer; null when the byte count overflows 32 bits
    // or on allocation failure.
    static CountedPtr<TypedArray> create(unsigned count) { return Base::template create<TypedArray>(count); }
    // A copy of the elements on a new buffer.
    static CountedPtr<TypedArray> create(const T* elements, unsigned count) {
        return Base::template create<TypedArray>(elements, count);
    }
    // A view on an existing buffer; null unless it fits and byteOffset is aligned.
    static CountedPtr<TypedArray> create(CountedPtr<ArrayBuffer> buffer, unsigned byteOffset, unsigned count) {
        return Base::template create<TypedArray>(std::move(buffer), byteOffset, count);
    }

    CountedPtr<TypedArray> subarray(int start, int end) const {
        return this->template makeSubarray<TypedArray>(start, end);
    }
    CountedPtr<TypedArray> subarray(int start) const { return this->template makeSubarray<TypedArray>(start, this->length()); }

    ArrayBufferView::ViewType viewType() const override { return type; }

private:
    friend Base;

    TypedArray(CountedPtr<ArrayBuffer> buffer, unsigned byteOffset, unsigned length)
        : TypedArrayBaseFor<T>(std::move(buffer), byteOffset, length) {}
};

using Int8Array = TypedArray<int8_t, ArrayBufferView::TypeInt8>;
using Uint8Array = TypedArray<uint8_t, ArrayBufferView::TypeUint8>;
using Int16Array = TypedArray<int16_t, ArrayBufferView::TypeInt16>;
using Uint16Array = TypedArray<uint16_t, ArrayBufferView::TypeUint16>;
using Int32Array = TypedArray<int32_t, ArrayBufferView::TypeInt32>;
using Uint32Array = TypedArray<uint32_t, ArrayBufferView::TypeUint32>;
using Float32Array = TypedArray<float, ArrayBufferView::TypeFloat32>;
using Float64Array = TypedArray<double, ArrayBufferView::TypeFloat64>;

}  // namespace WTF

using WTF::Float32Array;
using WTF::Float64Array;
using WTF::Int16Array;
using WTF::Int32Array;
using WTF::Int8Array;
using WTF::Uint16Array;
using WTF::Uint32Array;
using WTF::Uint8Array;
