/*
 * Checks that shared libraries load by bare name, that a name can be redirected to a given file,
 * and that a failure leaves an error text to read.
 */
#include <gtest/gtest.h>

#include "os/runtime_library.h"

namespace {

TEST(RuntimeLibrary, LoadsByBareNameOnly) {
    EXPECT_EQ(OS::openRuntimeLibrary("../m"), nullptr);
    EXPECT_NE(OS::runtimeLibraryError().find("not a bare library name"), std::string::npos);
    EXPECT_EQ(OS::openRuntimeLibrary(""), nullptr);
    EXPECT_EQ(OS::openRuntimeLibrary("surely_not_installed_anywhere"), nullptr);
    // The text shows how a bare name becomes a file name: "lib" in front and ".so" behind.
    EXPECT_NE(OS::runtimeLibraryError().find("libsurely_not_installed_anywhere.so"), std::string::npos);
}

TEST(RuntimeLibrary, RedirectedNamesLoadTheGivenFile) {
    OS::redirectRuntimeLibrary("mathematics", "libm.so.6");
    OS::RuntimeLibrary library = OS::openRuntimeLibrary("mathematics");
    ASSERT_NE(library, nullptr) << OS::runtimeLibraryError();
    EXPECT_NE(OS::runtimeLibraryFunction(library, "cos"), nullptr);
    EXPECT_EQ(OS::runtimeLibraryFunction(library, "no_such_function"), nullptr);
    EXPECT_FALSE(OS::runtimeLibraryError().empty());
    EXPECT_TRUE(OS::closeRuntimeLibrary(library));
    EXPECT_FALSE(OS::closeRuntimeLibrary(nullptr));
    // Redirects outlast the library handle, so this one is taken back; the name must then fail to
    // load again.
    OS::redirectRuntimeLibrary("mathematics", "");
    EXPECT_EQ(OS::openRuntimeLibrary("mathematics"), nullptr);
}

}  // namespace
