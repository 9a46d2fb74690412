#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "os/scoped_test_env.h"
#include "os/temp_file.h"

namespace {

TEST(TempFile, IsPrivateFromCreationAndUnique) {
    TestEnv::TempDir folder;
    std::string first, second;
    std::FILE* a = OS::createTempFile(folder.path(), "mstmp", first);
    std::FILE* b = OS::createTempFile(folder.path() + "/", "mstmp", second);
    ASSERT_TRUE(a && b);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind(folder / "mstmp", 0), 0u);
    EXPECT_EQ(TestEnv::modeOf(first), 0600u);
    std::fclose(a);
    std::fclose(b);
    EXPECT_TRUE(OS::removeFile(first));
    EXPECT_FALSE(std::filesystem::exists(first));
}

TEST(TempFile, FailsInAMissingFolder) {
    TestEnv::TempDir folder;
    std::string path;
    EXPECT_EQ(OS::createTempFile(folder / "missing", "mstmp", path), nullptr);
}

TEST(TempFile, ReadingRefusesLinksAndFolders) {
    TestEnv::TempDir folder;
    TestEnv::writeFile(folder / "file", "x");
    ASSERT_EQ(::symlink((folder / "file").c_str(), (folder / "link").c_str()), 0);
    std::FILE* file = OS::openFileForReading(folder / "file");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(OS::openFileForReading(folder / "link"), nullptr);
    EXPECT_EQ(OS::openFileForReading(folder.path()), nullptr);
}

TEST(TempFile, ReadingAFifoWithoutWriterFailsAtOnce) {
    TestEnv::TempDir folder;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(OS::openFileForReading(folder / "fifo"), nullptr);
}

}  // namespace
