/*
 * Checks that ImageData::create gives an image with four bytes per pixel, or null when the size is
 * negative, too large or can't be allocated. The pixel array is counted separately from the image,
 * so it can be kept after the image is gone.
 */
#include "platform/buffers/ImageData.h"

#include "os/heap.h"

#include <gtest/gtest.h>

namespace {

using WebCore::ImageData;

// A zero width is valid and still gives a pixel array, one of length 0, rather than null.
TEST(ImageDataTest, PixelArrayHoldsFourBytesPerPixel) {
    struct Case {
        int width, height;
        unsigned bytes;
    } cases[] = {{2, 3, 24}, {1, 1, 4}, {0, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CountedPtr<ImageData> image = ImageData::create(c.width, c.height);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), c.width);
        EXPECT_EQ(image->height(), c.height);
        ASSERT_TRUE(image->data());
        EXPECT_EQ(image->data()->length(), c.bytes);
    }
}

// Sizes whose byte count would wrap in 32 bits, or pass 2^31 - 1, give no image at all.
TEST(ImageDataTest, OversizedOrNegativeSizesGiveNull) {
    // In the second row 65537 * 16384 * 4 is 2^32 + 65536, which wraps to 65536. In the last, -2 *
    // -2 is a positive 4, so testing the product alone would miss it.
    struct Case {
        int width, height;
    } cases[] = {
        {65536, 16384},   // 2^32 bytes: wraps to 0 in 32 bits
        {65537, 16384},   // wraps to a short buffer
        {32768, 16384},   // 2^31 bytes
        {INT32_MAX, INT32_MAX},
        {-1, 4},
        {4, -1},
        {-2, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_FALSE(ImageData::create(c.width, c.height));
    }
}

TEST(ImageDataTest, AllocationFailureGivesNull) {
    OS::setHeapFailure(0);
    CountedPtr<ImageData> image = ImageData::create(4, 4);
    // Switched back before the check so that the forced failure does not reach later code.
    OS::setHeapFailure(-1);
    EXPECT_FALSE(image);
}

TEST(ImageDataTest, PixelArrayOutlivesItsImage) {
    CountedPtr<ImageData> image = ImageData::create(2, 2);
    CountedPtr<WebCore::CanvasPixelArray> pixels(image->data());
    image = nullptr;
    // Index 15 is the last of the 2 * 2 * 4 bytes, written after the image has given up its
    // reference.
    pixels->data()[15] = 0x7F;
    EXPECT_EQ(pixels->length(), 16u);
}

}  // namespace
