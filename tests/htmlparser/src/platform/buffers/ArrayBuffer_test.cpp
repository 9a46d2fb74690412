/*
 * Checks ArrayBuffer, the typed views on it and CountedByteArray: size checks, slicing, reference
 * counting and the list of views. A buffer links its views newest first, and each view holds a
 * reference that keeps the buffer alive after its creator lets go. An observer set on a buffer
 * hears its byte length when the last reference goes, which the tests use to see the moment of
 * release.
 */
#include "platform/buffers/ArrayBuffer.h"

#include "os/heap.h"
#include "platform/buffers/CountedByteArray.h"
#include "platform/buffers/TypedArrays.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

CountedPtr<ArrayBuffer> tenBytes() {
    const unsigned char bytes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    return ArrayBuffer::create(bytes, sizeof bytes);
}

std::vector<unsigned char> contents(const ArrayBuffer& buffer) {
    const auto* data = static_cast<const unsigned char*>(buffer.data());
    return std::vector<unsigned char>(data, data + buffer.byteLength());
}

// Keeps the reported lengths in order, so a test can tell no release, one release and a repeated
// one apart.
class RecordingObserver : public ArrayBufferDeallocationObserver {
public:
    void memoryReleased(unsigned byteLength) override { released.push_back(byteLength); }
    std::vector<unsigned> released;
};

// The byte count must be checked before it is narrowed: 0x80000001 x 2 is 4294967298, which wraps
// to 2 in 32 bits and would make a far too small buffer. A count of 0 is valid and still has a
// non-null data pointer, and new bytes are zero.
TEST(ArrayBufferTest, CreateChecksTheByteCount) {
    struct Case {
        unsigned count, elementSize;
        bool made;
    } cases[] = {
        {65536, 65536, false},  // the 32-bit product wraps to 0
        {0x80000001u, 2, false},
        {0, 8, true},
        {16, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " x " << c.elementSize);
        CountedPtr<ArrayBuffer> buffer = ArrayBuffer::create(c.count, c.elementSize);
        ASSERT_EQ(static_cast<bool>(buffer), c.made);
        if (!buffer)
            continue;
        EXPECT_EQ(buffer->byteLength(), c.count * c.elementSize);
        EXPECT_NE(buffer->data(), nullptr);
        EXPECT_EQ(contents(*buffer), std::vector<unsigned char>(c.count * c.elementSize, 0));
    }
}

TEST(ArrayBufferTest, CreateFailsWhenTheHeapIsFull) {
    OS::setHeapFailure(0);
    CountedPtr<ArrayBuffer> buffer = ArrayBuffer::create(16, 1);
    CountedPtr<CountedByteArray> bytes = CountedByteArray::create(16);
    // Turned off before the checks, which may allocate themselves. The failure armed above stays
    // on for both creations.
    OS::setHeapFailure(-1);
    EXPECT_FALSE(buffer);
    EXPECT_FALSE(bytes);
}

// A negative index counts from the end and is then clamped to 0..10: -2 becomes 8, -20 becomes 0,
// and the end -5 becomes 5, so (3, -5) gives bytes 3 and 4. An end before the begin gives an empty
// buffer, not a null result.
TEST(ArrayBufferTest, SliceClampsItsIndices) {
    struct Case {
        int begin, end;
        bool toEnd;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {-2, 0, true, {8, 9}},
        {5, 2, false, {}},
        {-20, 3, false, {0, 1, 2}},
        {4, 100, false, {4, 5, 6, 7, 8, 9}},
        {3, -5, false, {3, 4}},
        {11, 0, true, {}},
        {INT32_MIN, INT32_MAX, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    CountedPtr<ArrayBuffer> buffer = tenBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.begin << ", " << c.end);
        CountedPtr<ArrayBuffer> slice = c.toEnd ? buffer->slice(c.begin) : buffer->slice(c.begin, c.end);
        ASSERT_TRUE(slice);
        EXPECT_EQ(contents(*slice), c.bytes);
    }
}

TEST(ArrayBufferTest, ObserverHearsTheReleasedLengthAndSlicesHaveNone) {
    // Declared before the buffers, so it is destroyed after them and is still there when a release
    // is reported.
    RecordingObserver observer;
    CountedPtr<ArrayBuffer> buffer = tenBytes();
    buffer->setDeallocationObserver(&observer);
    CountedPtr<ArrayBuffer> slice = buffer->slice(2);
    EXPECT_EQ(slice->deallocationObserver(), nullptr);
    slice = nullptr;
    // The slice has its own bytes and no observer, so its release goes unreported.
    EXPECT_TRUE(observer.released.empty());

    CountedPtr<ArrayBuffer> second = buffer;
    // One reference is left in second, so nothing is released yet.
    buffer = nullptr;
    EXPECT_TRUE(observer.released.empty());
    second = nullptr;
    EXPECT_EQ(observer.released, std::vector<unsigned>{10});
}

std::vector<ArrayBufferView*> viewList(const ArrayBuffer& buffer) {
    std::vector<ArrayBufferView*> views;
    for (ArrayBufferView* view = buffer.firstView(); view; view = view->nextView())
        views.push_back(view);
    return views;
}

// Three views on one buffer, released in every order: the list stays linked and the
// buffer goes with the last reference.
TEST(ArrayBufferTest, ViewsUnlinkInAnyOrder) {
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const std::vector<int>& order : orders) {
        SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
        RecordingObserver observer;
        CountedPtr<ArrayBuffer> buffer = tenBytes();
        buffer->setDeallocationObserver(&observer);
        CountedPtr<Uint8Array> views[3];
        for (int i = 0; i < 3; ++i)
            views[i] = Uint8Array::create(buffer, i, 2);
        // Each new view goes to the front of the list, so the last one made comes first.
        EXPECT_EQ(viewList(*buffer), (std::vector<ArrayBufferView*>{views[2].get(), views[1].get(), views[0].get()}));
        // Stays usable without a counted reference as long as one view lives, because the views
        // hold the buffer.
        ArrayBuffer* raw = buffer.get();
        buffer = nullptr;

        std::vector<ArrayBufferView*> expected = {views[2].get(), views[1].get(), views[0].get()};
        for (size_t step = 0; step < 3; ++step) {
            // Kept for the lookup in expected; once the view is released, the pointer is compared
            // but not followed.
            ArrayBufferView* released = views[order[step]].get();
            views[order[step]] = nullptr;
            expected.erase(std::find(expected.begin(), expected.end(), released));
            // After the third release the buffer is gone too, so raw may be followed just for the
            // first two steps.
            if (step < 2) {
                EXPECT_EQ(viewList(*raw), expected);
            }
        }
        EXPECT_EQ(observer.released, std::vector<unsigned>{10});
    }
}

TEST(ArrayBufferTest, NeuteredViewLeavesItsBuffer) {
    CountedPtr<ArrayBuffer> buffer = tenBytes();
    CountedPtr<Int16Array> older = Int16Array::create(buffer, 2, 2);
    CountedPtr<Int16Array> newer = Int16Array::create(buffer, 4, 2);
    // One reference from buffer and one from each of the two views.
    EXPECT_EQ(buffer->refCount(), 3);
    // Neutering unlinks the view and gives back its reference, so the count drops to 2. The view
    // object lives on with no buffer and zero sizes, and subarray then returns null.
    newer->neuter();
    EXPECT_EQ(viewList(*buffer), std::vector<ArrayBufferView*>{older.get()});
    EXPECT_EQ(buffer->refCount(), 2);
    EXPECT_FALSE(newer->buffer());
    EXPECT_EQ(newer->byteOffset(), 0u);
    EXPECT_EQ(newer->length(), 0u);
    EXPECT_EQ(newer->byteLength(), 0u);
    EXPECT_FALSE(newer->subarray(0));
}

TEST(ArrayBufferTest, CountedByteArrayHoldsItsSize) {
    CountedPtr<CountedByteArray> bytes = CountedByteArray::create(24);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 24u);
    std::memset(bytes->data(), 0xAB, 24);
    EXPECT_EQ(bytes->data()[23], 0xAB);
}

}  // namespace
