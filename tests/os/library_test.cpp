/*
 * Checks that libraries load by bare name, that a name can be redirected to another file, and that
 * failures leave a message in libraryError.
 */
#include <gtest/gtest.h>

#include "os/library.h"

namespace {

TEST(Library, LoadsByBareNameOnly) {
    // Relative and absolute paths are refused even though they name a common system library.
    EXPECT_EQ(OS::loadLibrary("../libm.so.6"), nullptr);
    EXPECT_NE(OS::libraryError().find("not a bare library name"), std::string::npos);
    EXPECT_EQ(OS::loadLibrary("/lib/x86_64-linux-gnu/libm.so.6"), nullptr);
    EXPECT_EQ(OS::loadLibrary(""), nullptr);
    EXPECT_EQ(OS::loadLibrary("libsurely_not_installed_anywhere.so"), nullptr);
    EXPECT_NE(OS::libraryError().find("libsurely_not_installed_anywhere.so"), std::string::npos);
}

TEST(Library, RedirectedNamesLoadTheGivenFile) {
    OS::redirectLibrary("libmathematics.so", "libm.so.6");
    OS::LibraryHandle library = OS::loadLibrary("libmathematics.so");
    ASSERT_NE(library, nullptr) << OS::libraryError();
    EXPECT_NE(OS::libraryFunction(library, "cos"), nullptr);
    EXPECT_EQ(OS::libraryFunction(library, "no_such_function"), nullptr);
    EXPECT_FALSE(OS::libraryError().empty());
    EXPECT_TRUE(OS::freeLibrary(library));
    EXPECT_FALSE(OS::freeLibrary(nullptr));
    // An empty target removes the redirection, so the made-up name no longer loads. This also
    // keeps it from reaching later tests.
    OS::redirectLibrary("libmathematics.so", "");
    EXPECT_EQ(OS::loadLibrary("libmathematics.so"), nullptr);
}

}  // namespace
