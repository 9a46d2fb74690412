/*
 * Checks how Windows pipe names become socket files and how the directory holding them is guarded.
 * The fixture points CGIHARBOR_PIPE_DIR at a scratch path that does not exist yet; mapping a name
 * works without it, and checkPipeDirectory creates it on request.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/un.h>

#include "os/named_pipe_error.h"
#include "os/named_pipe_path.h"
#include "os/scoped_test_env.h"

namespace {

class PipePath : public ::testing::Test {
protected:
    // Order matters: each member is built from the one before it, and destruction in reverse
    // restores the variable before the scratch directory goes.
    TestEnv::TempDir root;
    std::string directory = root / "pipes";
    TestEnv::ScopedEnv pipeDir{"CGIHARBOR_PIPE_DIR", directory};

    std::string socketFor(const std::u16string& pipePath) {
        std::string path;
        EXPECT_TRUE(OS::pipeSocketPath(pipePath, path));
        return path;
    }
};

TEST_F(PipePath, NamesMapToSocketFilesInThePipeDirectory) {
    // Names are lower-cased, and separators, '%' and non-ASCII UTF-8 bytes are percent-encoded.
    // Encoding the first dot of ".." keeps the name from meaning the parent directory.
    const struct {
        std::u16string pipePath;
        std::string file;
    } cases[] = {
        {u"\\\\.\\pipe\\DbServerNamePipe", "dbservernamepipe"},
        {u"\\\\.\\pipe\\Vantor Kesto Command Handler2 Manager", "vantor kesto command handler2 manager"},
        {u"\\\\.\\pipe\\a/b\\c%", "a%2Fb%5Cc%25"},
        {u"\\\\.\\pipe\\..", "%2E."},
        {u"\\\\.\\pipe\\\u00e9", "%C3%A9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(socketFor(c.pipePath), directory + "/" + c.file);
}

TEST_F(PipePath, LongNamesAreHashedToFitASocketAddress) {
    // The names differ in their last character alone, which plain cutting would lose.
    const std::u16string longA = u"\\\\.\\pipe\\" + std::u16string(200, u'a') + u"1";
    const std::u16string longB = u"\\\\.\\pipe\\" + std::u16string(200, u'a') + u"2";
    const std::string a = socketFor(longA);
    const std::string b = socketFor(longB);
    EXPECT_LT(a.size(), sizeof(sockaddr_un::sun_path));
    EXPECT_EQ(a.size(), b.size());
    EXPECT_NE(a, b);
    // The 5 covers the slash and four letters: a hashed name still starts with readable text.
    EXPECT_EQ(a.compare(0, directory.size() + 5, directory + "/aaaa"), 0);
}

TEST_F(PipePath, PathsWithoutThePipePrefixAreNotFound) {
    std::string path;
    for (const std::u16string& bad : {std::u16string(u"DbServerNamePipe"), std::u16string(u"\\\\.\\pipe\\")}) {
        // Clears the code left by the previous round, so each path must set it itself.
        OS::setLastError(0);
        EXPECT_FALSE(OS::pipeSocketPath(bad, path));
        EXPECT_EQ(OS::lastError(), OS::kErrorFileNotFound);
    }
}

TEST_F(PipePath, DirectoryIsCreatedPrivateAndRefusedWhenOthersMayWrite) {
    // With false a missing directory is reported and not created.
    EXPECT_FALSE(OS::checkPipeDirectory(false));
    EXPECT_EQ(OS::lastError(), OS::kErrorFileNotFound);
    ASSERT_TRUE(OS::checkPipeDirectory(true));
    EXPECT_EQ(TestEnv::modeOf(directory), 0700u);
    // Group write permission is enough for refusal, even when creation is allowed.
    ASSERT_EQ(::chmod(directory.c_str(), 0770), 0);
    EXPECT_FALSE(OS::checkPipeDirectory(true));
    EXPECT_EQ(OS::lastError(), OS::kErrorAccessDenied);
}

// Stands outside the fixture, which would set the variable.
TEST(PipeDirectory, DefaultsWhenUnset) {
    TestEnv::ScopedEnv unset("CGIHARBOR_PIPE_DIR", std::nullopt);
    EXPECT_EQ(OS::pipeDirectory(), OS::kDefaultPipeDirectory);
}

}  // namespace
