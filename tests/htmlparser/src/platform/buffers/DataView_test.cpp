/*
 * Drives DataView through its bounds checks, its two byte orders and its error reporting. Tables
 * of cases feed loops in which SCOPED_TRACE names the row that failed. Errors come back through an
 * int passed by reference, which an access that fits leaves alone, so a test puts it back to 0
 * before it expects the next error. Writes are mostly judged by the raw bytes they leave, so a
 * byte in the wrong place shows up as well as a wrong value.
 */
#include "platform/buffers/DataView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

namespace {

using WebCore::DataView;

// The vector is gone once this returns, so the helper depends on ArrayBuffer::create copying the
// bytes it is given.
CountedPtr<DataView> viewOf(std::vector<unsigned char> bytes) {
    return DataView::create(ArrayBuffer::create(bytes.data(), static_cast<unsigned>(bytes.size())), 0,
                            static_cast<unsigned>(bytes.size()));
}

// Copies just the view's own window, byteLength() bytes from baseAddress(), not the whole buffer
// behind it.
std::vector<unsigned char> bytesOf(const DataView& view) {
    const auto* data = static_cast<const unsigned char*>(view.baseAddress());
    return std::vector<unsigned char>(data, data + view.byteLength());
}

// A range fits when it ends at or before byte 64. The end itself is a legal offset for an empty
// view, so 64 + 0 passes while 65 + 0 does not.
TEST(DataViewTest, CreateOnABufferMustFit) {
    CountedPtr<ArrayBuffer> buffer = ArrayBuffer::create(64, 1);
    struct Case {
        unsigned byteOffset, byteLength;
        // Whether create gives a view. In 32 bits 0xFFFFFFF0 + 32 comes to 16 and 1 + 0xFFFFFFFF
        // to 0, so a check on the plain sum would let both rows through.
        bool made;
    } cases[] = {
        {0, 64, true},
        {60, 4, true},
        {64, 0, true},
        {60, 5, false},
        {65, 0, false},
        {0xFFFFFFF0u, 32, false},  // the end would wrap past 2^32
        {1, 0xFFFFFFFFu, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.byteOffset << " + " << c.byteLength);
        CountedPtr<DataView> view = DataView::create(buffer, c.byteOffset, c.byteLength);
        EXPECT_EQ(static_cast<bool>(view), c.made);
        if (view) {
            EXPECT_EQ(view->byteLength(), c.byteLength);
        }
    }
    // A null buffer gives no view, even for the empty range that would fit in any buffer.
    EXPECT_FALSE(DataView::create(CountedPtr<ArrayBuffer>(), 0, 0));
}

TEST(DataViewTest, ReadsInEitherByteOrder) {
    CountedPtr<DataView> view = viewOf({0x12, 0x34, 0x56, 0x78});
    int code = 0;
    EXPECT_EQ(view->getInt16(0, false, code), 0x1234);
    EXPECT_EQ(view->getInt16(0, true, code), 0x3412);
    EXPECT_EQ(view->getInt16(2, false, code), 0x5678);
    EXPECT_EQ(view->getInt32(0, false, code), 0x12345678);
    EXPECT_EQ(view->getInt32(0, true, code), 0x78563412);
    EXPECT_EQ(view->getInt8(3, code), 0x78);
    // One check covers the six reads above, because a later read that succeeds would not clear a
    // code set by an earlier one.
    EXPECT_EQ(code, 0);
}

// One read and one write of a width, each given the same offset.
struct Access {
    const char* name;
    // The result is widened to double so that all widths share one function type; int32 and float
    // values convert to double exactly.
    double (*read)(const DataView&, unsigned, int&);
    // Writes -1, which has non-zero bytes in each of these formats, so a stray write would show in
    // a zeroed buffer.
    void (*write)(DataView&, unsigned, int&);
};

// The order matters: Case::access below picks a row by index, 0 for int8 up to 4 for float64. The
// lambdas capture nothing, which is what lets them convert to plain function pointers.
const Access kAccesses[] = {
    {"int8", [](const DataView& v, unsigned o, int& ec) -> double { return v.getInt8(o, ec); },
     [](DataView& v, unsigned o, int& ec) { v.setInt8(o, -1, ec); }},
    {"int16", [](const DataView& v, unsigned o, int& ec) -> double { return v.getInt16(o, true, ec); },
     [](DataView& v, unsigned o, int& ec) { v.setInt16(o, -1, true, ec); }},
    {"int32", [](const DataView& v, unsigned o, int& ec) -> double { return v.getInt32(o, false, ec); },
     [](DataView& v, unsigned o, int& ec) { v.setInt32(o, -1, false, ec); }},
    {"float32", [](const DataView& v, unsigned o, int& ec) -> double { return v.getFloat32(o, true, ec); },
     [](DataView& v, unsigned o, int& ec) { v.setFloat32(o, -1, true, ec); }},
    {"float64", [](const DataView& v, unsigned o, int& ec) -> double { return v.getFloat64(o, false, ec); },
     [](DataView& v, unsigned o, int& ec) { v.setFloat64(o, -1, false, ec); }},
};

// The four-byte view sits inside a larger buffer, so the limit under test is the view's length and
// not the buffer's. An int32 at view offset 1 would touch buffer bytes 3 to 6, all within the 8
// allocated, and must still fail.
TEST(DataViewTest, AccessOutsideTheViewSetsTheExceptionCode) {
    CountedPtr<ArrayBuffer> buffer = ArrayBuffer::create(8, 1);
    CountedPtr<DataView> empty = DataView::create(buffer, 8, 0);
    CountedPtr<DataView> four = DataView::create(buffer, 2, 4);
    struct Case {
        int access;  // index into kAccesses
        // Borrowed from the counted pointers above, which outlive the loop.
        DataView* view;
        // Relative to the start of the view. In 32 bits 0xFFFFFFFE + 4 wraps to 2 and 0xFFFFFFFC +
        // 8 wraps to 4, and either sum would look as if it ended inside the four-byte view.
        unsigned offset;
    } cases[] = {
        {0, four.get(), 4}, {1, four.get(), 3},           {2, four.get(), 1},          {3, four.get(), 1},
        {4, four.get(), 0}, {0, empty.get(), 0},          {2, four.get(), 0xFFFFFFFEu}, {4, four.get(), 0xFFFFFFFCu},
        {1, empty.get(), 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        const Access& access = kAccesses[c.access];
        SCOPED_TRACE(testing::Message() << access.name << " at " << c.offset);
        int code = 0;
        // A read that fails returns 0 as well as setting the code.
        EXPECT_EQ(access.read(*c.view, c.offset, code), 0);
        EXPECT_EQ(code, DataView::IndexSizeError);
        // Cleared so that the write has to set the code itself and can't pass on the one left by
        // the read.
        code = 0;
        access.write(*c.view, c.offset, code);
        EXPECT_EQ(code, DataView::IndexSizeError);
    }
    // Nothing was written anywhere in the buffer.
    const auto* data = static_cast<const unsigned char*>(buffer->data());
    // Compares all 8 bytes, including those before and after the four-byte view.
    EXPECT_EQ(std::vector<unsigned char>(data, data + 8), std::vector<unsigned char>(8, 0));
}

TEST(DataViewTest, CodeIsLeftAloneByAccessesThatFit) {
    CountedPtr<DataView> view = DataView::create(8);
    // Starting from a non-zero code shows that success does not reset it to 0. Both accesses reach
    // exactly to the end of the 8 bytes: 0 + 8 and 7 + 1.
    int code = 7;
    view->setFloat64(0, 1.5, false, code);
    view->getInt8(7, code);
    EXPECT_EQ(code, 7);
}

TEST(DataViewTest, WritesInEitherByteOrder) {
    // Each writes at byte offset 1; the bytes as stored big-endian.
    struct Case {
        const char* name;
        // The bool asks for little-endian; the int8 row ignores it, since one byte has no order.
        void (*write)(DataView&, bool, int&);
        // Bytes written, which is also how many are reversed for the little-endian run.
        size_t width;
        // The whole ten-byte view. The widest write covers bytes 1 to 8, so bytes 0 and 9 stay as
        // zero guards on either side.
        std::vector<unsigned char> bigEndian;
    } cases[] = {
        {"int8", [](DataView& v, bool, int& ec) { v.setInt8(1, -2, ec); }, 1, {0, 0xFE, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"int16", [](DataView& v, bool le, int& ec) { v.setInt16(1, 0x1234, le, ec); }, 2,
         {0, 0x12, 0x34, 0, 0, 0, 0, 0, 0, 0}},
        {"int32", [](DataView& v, bool le, int& ec) { v.setInt32(1, -2, le, ec); }, 4,
         {0, 0xFF, 0xFF, 0xFF, 0xFE, 0, 0, 0, 0, 0}},
        {"float32", [](DataView& v, bool le, int& ec) { v.setFloat32(1, 1.0f, le, ec); }, 4,
         {0, 0x3F, 0x80, 0, 0, 0, 0, 0, 0, 0}},
        {"float64", [](DataView& v, bool le, int& ec) { v.setFloat64(1, -2.0, le, ec); }, 8,
         {0, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (bool littleEndian : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (littleEndian ? " little" : " big"));
            CountedPtr<DataView> view = DataView::create(10);
            int code = 0;
            c.write(*view, littleEndian, code);
            EXPECT_EQ(code, 0);
            std::vector<unsigned char> expected = c.bigEndian;
            // Only the written bytes swap places and the guards stay put: the int16 row turns from
            // 0, 0x12, 0x34, 0 into 0, 0x34, 0x12, 0.
            if (littleEndian)
                std::reverse(expected.begin() + 1, expected.begin() + 1 + c.width);
            EXPECT_EQ(bytesOf(*view), expected);
        }
    }
}

// Writes the value, reads it back and compares the bits (so -0 and the infinities count).
template <typename T>
void expectRoundTrip(DataView& view, unsigned offset, const T* values, size_t count,
                     void (DataView::*set)(unsigned, T, bool, int&), T (DataView::*get)(unsigned, bool, int&) const) {
    // The same flag goes to the write and the read, so a flag ignored by both would pass here. The
    // fixed byte checks at the end of FloatsRoundTripUnaligned cover that.
    for (bool littleEndian : {false, true}) {
        for (size_t i = 0; i < count; ++i) {
            int code = 0;
            (view.*set)(offset, values[i], littleEndian, code);
            T back = (view.*get)(offset, littleEndian, code);
            EXPECT_EQ(std::memcmp(&back, &values[i], sizeof back), 0) << values[i] << " little-endian " << littleEndian;
            EXPECT_EQ(code, 0);
        }
    }
}

TEST(DataViewTest, FloatsRoundTripUnaligned) {
    const double doubles[] = {0.0, -0.0, 1.0 / 3, -1e308, std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::infinity()};
    const float floats[] = {0.0f, 1.0f / 3, -3.4e38f, std::numeric_limits<float>::denorm_min()};
    // Twelve bytes hold a double at 3 (up to 11) and a float at 5 (up to 9). Neither offset is a
    // multiple of the value's size, so access can't rely on alignment.
    CountedPtr<DataView> view = DataView::create(12);
    expectRoundTrip(*view, 3, doubles, std::size(doubles), &DataView::setFloat64, &DataView::getFloat64);
    expectRoundTrip(*view, 5, floats, std::size(floats), &DataView::setFloat32, &DataView::getFloat32);
    int code = 0;
    // The bits of 1.0 are 0x3FF0000000000000, so 0x3F is the first byte in big-endian order and
    // the last, at index 7, in little-endian order.
    view->setFloat64(0, 1.0, false, code);
    EXPECT_EQ(static_cast<unsigned char*>(view->baseAddress())[0], 0x3F);  // most significant first
    view->setFloat64(0, 1.0, true, code);
    EXPECT_EQ(static_cast<unsigned char*>(view->baseAddress())[7], 0x3F);
}

TEST(DataViewTest, NeuteredViewFailsEveryAccess) {
    CountedPtr<DataView> view = DataView::create(8);
    // From here on the view has no buffer: reading offset 0, which fitted before, now fails, and
    // slice gives null.
    view->neuter();
    int code = 0;
    view->getInt8(0, code);
    EXPECT_EQ(code, DataView::IndexSizeError);
    EXPECT_FALSE(view->buffer());
    EXPECT_FALSE(view->slice(0, 1));
}

}  // namespace
