/*
 * Checks how temporary files are created, opened, read and removed, and how folder names resolve.
 * createTempFile returns an open stream and hands back the path through its last argument;
 * openFileForReading gives the stream that bytesLeftToRead and readWithin work on. The caller
 * closes both kinds of stream.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "os/scoped_test_env.h"
#include "os/temp_file.h"

namespace {

TEST(TempFile, IsPrivateFromCreationAndUnique) {
    TestEnv::TempDir folder;
    std::string first, second;
    std::FILE* a = OS::createTempFile(folder.path(), "mstmp", first);
    // The same prefix again, with a trailing slash on the folder, must still give a new name.
    std::FILE* b = OS::createTempFile(folder.path() + "/", "mstmp", second);
    ASSERT_TRUE(a && b);
    EXPECT_NE(first, second);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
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

TEST(TempFile, ReadsTellWhatIsLeftAndStopAtTheDeadline) {
    TestEnv::TempDir folder;
    const std::string content(200000, 'r');  // several read pieces
    TestEnv::writeFile(folder / "file", content);
    std::FILE* file = OS::openFileForReading(folder / "file");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(OS::bytesLeftToRead(file), content.size());
    std::string into(content.size() + 10, '\0');
    // With no time limit the requested 1000 bytes end the read, and the next one continues from
    // there.
    EXPECT_EQ(OS::readWithin(file, &into[0], 1000, OS::Deadline(-1)), 1000u);
    EXPECT_EQ(OS::bytesLeftToRead(file), content.size() - 1000);
    EXPECT_EQ(OS::readWithin(file, &into[0], into.size(), OS::Deadline(0)), 0u) << "a passed deadline reads nothing";
    // Asks for 199010 bytes where 199000 are left. The read with the passed deadline must not have
    // moved the position, or the content would not match.
    EXPECT_EQ(OS::readWithin(file, &into[1000], into.size() - 1000, OS::Deadline(60000)), content.size() - 1000)
        << "the file's end stops the read";
    EXPECT_EQ(into.substr(0, content.size()), content);
    EXPECT_EQ(OS::bytesLeftToRead(file), 0u);
    // The file grows while the stream stands at its end, so the answer must come from the current
    // size: 200005 - 200000 = 5.
    std::filesystem::resize_file(folder / "file", content.size() + 5);
    EXPECT_EQ(OS::bytesLeftToRead(file), 5u) << "a file that grew has more left";
    std::fclose(file);
}

TEST(TempFile, ReadingAFifoWithoutWriterFailsAtOnce) {
    TestEnv::TempDir folder;
    // A plain blocking open would wait here for a writer, and the test would hang rather than
    // fail.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(OS::openFileForReading(folder / "fifo"), nullptr);
}

TEST(TempFile, FoldersResolveAsTheSystemFollowsThem) {
    TestEnv::TempDir folder;
    std::filesystem::create_directories(folder / "a/b");
    ASSERT_EQ(::symlink((folder / "a/b").c_str(), (folder / "link").c_str()), 0);
    // The temporary directory may itself lie behind a link, so the expected paths build on its
    // resolved form.
    const std::string base = OS::resolvedFolder(folder.path());
    ASSERT_FALSE(base.empty());
    // Repeated slashes, "." and a trailing slash disappear, and a last part that does not exist is
    // kept.
    const struct {
        std::string given;
        std::string expected;
    } cases[] = {
        {folder.path() + "//a///b/", base + "/a/b"},
        {folder.path() + "/./a/./b", base + "/a/b"},
        {folder.path() + "/a/b/../b", base + "/a/b"},
        {folder.path() + "/link", base + "/a/b"},
        {folder.path() + "/link/..", base + "/a"},  // ".." after a link leaves where it points
        {folder.path() + "/a/missing/", base + "/a/missing"},
        {"/", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OS::resolvedFolder(c.given), c.expected) << c.given;
}

}  // namespace
