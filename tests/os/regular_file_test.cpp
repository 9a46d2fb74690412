/*
 * Checks which paths OS::readRegularFile and OS::openRegularFile accept. A table turns one path
 * into a different kind of file for each case and compares the verdict and the size read. The
 * tests after it cover the deadline and the switch for following links.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "os/regular_file.h"
#include "os/scoped_test_env.h"

namespace {

constexpr uint64_t kCap = OS::kMaxSettingsFileBytes;

TEST(RegularFile, OnlyARegularFileWithinTheCapIsRead) {
    TestEnv::TempDir folder;
    const std::string path = folder / "settings";
    const struct {
        const char* what;
        // Builds the case's file after the path has been cleared; "missing" leaves it absent.
        std::function<void()> make;
        bool read;
        uint64_t size;
    } cases[] = {
        {"small file", [&] { TestEnv::writeFile(path, "k=v\n"); }, true, 4},
        {"empty file", [&] { TestEnv::writeFile(path, ""); }, true, 0},
        {"at the cap", [&] { TestEnv::writeFile(path, std::string(kCap, 'x')); }, true, kCap},
        {"link to a regular file", [&] {
             TestEnv::writeFile(folder / "target", "k=v\n");
             std::filesystem::create_symlink(folder / "target", path);
         }, true, 4},
        {"missing", [] {}, false, 0},
        {"one byte past the cap", [&] { TestEnv::writeFile(path, std::string(kCap + 1, 'x')); }, false, 0},
        {"1 GiB sparse file", [&] {
             // Growing the file by resize sets its size without writing a gigabyte, so the case
             // stays quick.
             TestEnv::writeFile(path, "");
             std::filesystem::resize_file(path, uint64_t(1) << 30);
         }, false, 0},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, false, 0},
        {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", path); }, false, 0},
        {"folder", [&] { std::filesystem::create_directory(path); }, false, 0},
    };
    for (const auto& c : cases) {
        // The cases share one path, and mkfifo and create_symlink fail on a name that exists.
        // remove_all deletes a link but not what it points to, so the target goes separately.
        std::filesystem::remove_all(path);
        std::filesystem::remove(folder / "target");
        c.make();
        // A marker that no case writes, so a refused read that cleared or partly filled the string
        // is noticed.
        std::string bytes = "untouched";
        EXPECT_EQ(OS::readRegularFile(path, kCap, OS::Deadline(10000), bytes), c.read) << c.what;
        if (c.read)
            EXPECT_EQ(bytes.size(), c.size) << c.what;
        else
            EXPECT_EQ(bytes, "untouched") << c.what;
    }
}

TEST(RegularFile, NothingIsReadOnceTheDeadlineHasPassed) {
    TestEnv::TempDir folder;
    TestEnv::writeFile(folder / "settings", "k=v\n");
    std::string bytes;
    // A deadline of 0 has already passed, while -1 does not count as passed: the same file is then
    // read in full.
    EXPECT_FALSE(OS::readRegularFile(folder / "settings", kCap, OS::Deadline(0), bytes));
    EXPECT_TRUE(OS::readRegularFile(folder / "settings", kCap, OS::Deadline(-1), bytes));
    EXPECT_EQ(bytes, "k=v\n");
}

TEST(RegularFile, OpeningFollowsLinksOnlyWhenAsked) {
    TestEnv::TempDir folder;
    TestEnv::writeFile(folder / "file", "x");
    std::filesystem::create_symlink(folder / "file", folder / "link");
    for (bool follow : {false, true}) {
        const int fd = OS::openRegularFile(folder / "link", follow);
        // Without follow the link is refused although it leads to a regular file. An opened
        // descriptor is the caller's to close.
        EXPECT_EQ(fd >= 0, follow);
        if (fd >= 0)
            ::close(fd);
    }
}

}  // namespace
