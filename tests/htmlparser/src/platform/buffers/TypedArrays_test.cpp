/*
 * Checks how typed arrays map elements onto the bytes of an ArrayBuffer: creation, type codes and
 * subarrays. The units differ between calls: create takes a byte offset with an element count,
 * while subarray takes element indices. A request that can't be met gives a null pointer, whereas
 * subarray ends outside the array are clamped.
 */
#include "platform/buffers/TypedArrays.h"

#include "platform/buffers/DataView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TypedArraysTest, ViewOnABufferMustFitAndBeAligned) {
    CountedPtr<ArrayBuffer> buffer = ArrayBuffer::create(10, 1);
    EXPECT_FALSE(Int16Array::create(buffer, 1, 1));  // unaligned
    // From byte 2 there is room for (10 - 2) / 2 = 4 elements, so the same call with 5 fails
    // below.
    CountedPtr<Int16Array> fits = Int16Array::create(buffer, 2, 4);
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->byteLength(), 8u);
    EXPECT_FALSE(Int16Array::create(buffer, 2, 5));
    EXPECT_TRUE(Uint8Array::create(buffer, 3, 7));
    EXPECT_FALSE(Uint8Array::create(buffer, 3, 8));
    EXPECT_TRUE(Uint8Array::create(buffer, 10, 0));
    EXPECT_FALSE(Uint8Array::create(buffer, 11, 0));
    EXPECT_FALSE(Uint8Array::create(buffer, 0xFFFFFFFFu, 2));  // offset + count would wrap
    // Byte 8 is aligned for a double, but only 2 of the 8 bytes needed are left.
    EXPECT_FALSE(Float64Array::create(buffer, 8, 1));
    EXPECT_FALSE(Uint8Array::create(CountedPtr<ArrayBuffer>(), 0, 0));
}

TEST(TypedArraysTest, CreateFromACountOrFromElements) {
    CountedPtr<Float32Array> zeros = Float32Array::create(3);
    ASSERT_TRUE(zeros);
    EXPECT_EQ(zeros->byteLength(), 12u);
    EXPECT_EQ(std::vector<float>(zeros->data(), zeros->data() + 3), (std::vector<float>{0, 0, 0}));
    EXPECT_FALSE(Float32Array::create(1u << 30));  // 2^32 bytes
    // Also 2^32 bytes, 0x20000000 * 8, which would wrap to 0 in 32 bits.
    EXPECT_FALSE(Float64Array::create(0x20000000u));

    const int32_t values[] = {-1, 7, 0x7FFFFFFF};
    CountedPtr<Int32Array> copy = Int32Array::create(values, 3);
    ASSERT_TRUE(copy);
    EXPECT_EQ(std::vector<int32_t>(copy->data(), copy->data() + 3), std::vector<int32_t>(values, values + 3));
    EXPECT_EQ(copy->byteOffset(), 0u);
    EXPECT_EQ(copy->buffer()->byteLength(), 12u);
}

TEST(TypedArraysTest, ViewTypeCodesAndElementSizes) {
    struct Case {
        // Held through the base class so that one loop can check typed arrays and the DataView
        // alike.
        CountedPtr<ArrayBufferView> view;
        // Spelled as numbers in the rows, so that a renumbered enum fails here. The table has no
        // row for 2.
        ArrayBufferView::ViewType type;
        unsigned byteLength;
    } cases[] = {
        {Int8Array::create(2), ArrayBufferView::ViewType(0), 2},
        {Uint8Array::create(2), ArrayBufferView::ViewType(1), 2},
        {Int16Array::create(2), ArrayBufferView::ViewType(3), 4},
        {Uint16Array::create(2), ArrayBufferView::ViewType(4), 4},
        {Int32Array::create(2), ArrayBufferView::ViewType(5), 8},
        {Uint32Array::create(2), ArrayBufferView::ViewType(6), 8},
        {Float32Array::create(2), ArrayBufferView::ViewType(7), 8},
        {Float64Array::create(2), ArrayBufferView::ViewType(8), 16},
        {WebCore::DataView::create(2), ArrayBufferView::ViewType(9), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(c.view);
        EXPECT_EQ(c.view->viewType(), c.type);
        EXPECT_EQ(c.view->byteLength(), c.byteLength);
        EXPECT_EQ(c.view->length(), 2u);
    }
}

TEST(TypedArraysTest, SubarrayClampsItsEnds) {
    struct Case {
        // Element indices, where a negative one counts back from the end: -3 in ten elements is 7,
        // hence byte offset 28 and length 3. An end before the start gives an empty array at the
        // start, as 5 to 2 does at byte 20. The INT32 extremes must clamp to 10 and 0 without
        // overflowing.
        int start, end;
        // Selects the one-argument overload; end is then unused.
        bool toEnd;
        unsigned byteOffset, length;
    } cases[] = {
        {-3, 0, true, 28, 3},
        {2, -2, false, 8, 6},
        {5, 2, false, 20, 0},
        {20, 0, true, 40, 0},
        {-20, 2, false, 0, 2},
        {0, 100, false, 0, 10},
        {INT32_MAX, INT32_MAX, false, 40, 0},
        {INT32_MIN, INT32_MIN, false, 0, 0},
    };
    CountedPtr<Int32Array> array = Int32Array::create(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ", " << c.end);
        CountedPtr<Int32Array> sub = c.toEnd ? array->subarray(c.start) : array->subarray(c.start, c.end);
        ASSERT_TRUE(sub);
        EXPECT_EQ(sub->byteOffset(), c.byteOffset);
        EXPECT_EQ(sub->length(), c.length);
        // A subarray is a second view on the same buffer, not a copy of its elements.
        EXPECT_EQ(sub->buffer().get(), array->buffer().get());
    }
}

TEST(TypedArraysTest, SubarrayOfAnOffsetViewSharesTheBuffer) {
    CountedPtr<ArrayBuffer> buffer = ArrayBuffer::create(32, 1);
    CountedPtr<Int16Array> view = Int16Array::create(buffer, 8, 8);
    CountedPtr<Int16Array> sub = view->subarray(3, 5);
    ASSERT_TRUE(sub);
    // The offset counts from the start of the buffer, so the parent's 8 bytes are added to the
    // three skipped elements, giving 14.
    EXPECT_EQ(sub->byteOffset(), 8u + 3 * 2);
    EXPECT_EQ(sub->length(), 2u);
    // The view made last is the one at the front of the buffer's list.
    EXPECT_EQ(buffer->firstView(), sub.get());
    EXPECT_EQ(sub->data(), view->data() + 3);
}

TEST(TypedArraysTest, SubarrayAtAnUnalignedBufferEndIsNull) {
    CountedPtr<ArrayBuffer> buffer = ArrayBuffer::create(10, 1);
    CountedPtr<Int32Array> view = Int32Array::create(buffer, 0, 2);
    EXPECT_FALSE(view->subarray(3));  // lowered to the byte length 10, not a multiple of 4
    // Index 2 is the array's own end at byte 8, a multiple of 4, so an empty view can be made
    // there.
    EXPECT_TRUE(view->subarray(2));
}

}  // namespace
