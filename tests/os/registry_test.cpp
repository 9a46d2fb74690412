/*
 * Checks registry reads that are backed by plain files: a key is a file below
 * registry/HKEY_LOCAL_MACHINE in the folder LUMO_HOME names, and its values are Name=text lines.
 * The fixture points LUMO_HOME at a fresh temporary folder; the tests write key files there and
 * open them with OS::RegistryKey.
 */
#include <gtest/gtest.h>

#include "os/registry.h"
#include "os/scoped_test_env.h"

namespace {

class Registry : public ::testing::Test {
protected:
    // Must stay ahead of lumoHome, which takes its path; in reverse order the variable is then
    // restored before the folder goes.
    TestEnv::TempDir home;
    TestEnv::ScopedEnv lumoHome{"LUMO_HOME", home.path()};

    void writeKey(const std::string& relative, const std::string& content) {
        TestEnv::writeFile(home / ("registry/HKEY_LOCAL_MACHINE/" + relative), content);
    }
};

TEST_F(Registry, ReadsStringValuesOfAKeyFile) {
    // CRLF line ends must not leak into the value, and the lookup below asks for the name in
    // another case.
    writeKey("SOFTWARE/Vantor/Info", "Other=x\r\nLocal_Path=/srv/fenwatch\r\n");
    OS::RegistryKey key;
    ASSERT_TRUE(key.openLocalMachine("SOFTWARE\\Vantor\\Info", OS::Deadline(10000)));
    std::string value;
    ASSERT_TRUE(key.readString("local_path", 1042, value));
    EXPECT_EQ(value, "/srv/fenwatch");
    EXPECT_FALSE(key.readString("Missing", 1042, value));
}

TEST_F(Registry, RefusesMissingKeysAndPathsThatLeaveTheRoot) {
    writeKey("SOFTWARE/Info", "A=1\n");
    // Two steps up from SOFTWARE lead here, so the paths with ".." would find a real file if they
    // were followed.
    TestEnv::writeFile(home / "registry/secret", "A=1\n");
    OS::RegistryKey key;
    for (const char* path : {"SOFTWARE\\Missing", "SOFTWARE\\..\\..\\secret", "SOFTWARE\\\\Info",
                             "SOFTWARE/../../secret", ""})
        EXPECT_FALSE(key.openLocalMachine(path, OS::Deadline(10000))) << path;
}

TEST_F(Registry, ValueTooLargeForTheCallersBufferFails) {
    writeKey("K", "V=abcd\n");  // five UTF-16 units with the terminator: 10 bytes
    OS::RegistryKey key;
    ASSERT_TRUE(key.openLocalMachine("K", OS::Deadline(10000)));
    std::string value;
    EXPECT_TRUE(key.readString("V", 10, value));
    EXPECT_FALSE(key.readString("V", 9, value));
}

TEST(LumoHome, DefaultsWhenUnset) {
    TestEnv::ScopedEnv unset("LUMO_HOME", std::nullopt);
    EXPECT_EQ(OS::lumoHome(), OS::kDefaultLumoHome);
}

}  // namespace
