/*
 * Checks NarrowString's null and empty states, its terminating null, and how copies share one
 * counted buffer while a move hands it over.
 */
#include <gtest/gtest.h>

#include "platform/NarrowString.h"

namespace {

TEST(NarrowString, NullEmptyAndEmbeddedNul) {
    // A null pointer wins over the length: the 5 is ignored.
    NarrowString null(nullptr, 5);
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.data(), nullptr);
    EXPECT_EQ(null.length(), 0u);

    // A real pointer with length 0 gives an empty text that is not null and can still be read up
    // to its terminator.
    NarrowString empty("abc", 0);
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_EQ(empty.data()[0], '\0');

    NarrowString embedded("a\0b", 3);
    EXPECT_EQ(embedded.length(), 3u);
    EXPECT_EQ(embedded.data()[2], 'b');
    EXPECT_EQ(embedded.data()[3], '\0');

    EXPECT_EQ(NarrowString("text").length(), 4u);
}

TEST(NarrowString, NewUninitializedWritesTheNul) {
    char* bytes = nullptr;
    NarrowString s = NarrowString::newUninitialized(3, bytes);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(s.length(), 3u);
    EXPECT_EQ(bytes[3], '\0');
}

TEST(NarrowString, SharingAndTakingOver) {
    NarrowString a("shared");
    NarrowString b = a;
    EXPECT_EQ(a.buffer(), b.buffer());
    EXPECT_EQ(a.buffer()->refCount(), 2);
    NarrowString c("other");
    // c lets go of its own buffer and takes b's reference, so the count stays at 2, for a and c.
    c = std::move(b);
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(c.buffer(), a.buffer());
    EXPECT_EQ(a.buffer()->refCount(), 2);
    NarrowString& alias = c;
    c = alias;
    EXPECT_EQ(a.buffer()->refCount(), 2);
}

}  // namespace
