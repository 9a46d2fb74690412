/*
 * Checks where the cache and temporary folders are found, using environment variables that are
 * replaced for one scope and a scratch directory as root. The cache folder is created when
 * missing, while the temporary folder has to exist already.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "os/known_folders.h"
#include "os/scoped_test_env.h"

namespace {

TEST(KnownFolders, CacheFolderComesFromXdgOrHomeAndIsCreated) {
    TestEnv::TempDir root;
    std::string folder;
    {
        TestEnv::ScopedEnv xdg("XDG_CACHE_HOME", root / "xdg");
        ASSERT_TRUE(OS::internetCacheFolder(folder));
        EXPECT_EQ(folder, root / "xdg");
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
    // XDG_CACHE_HOME has to be absent here, because it takes precedence over HOME.
    TestEnv::ScopedEnv noXdg("XDG_CACHE_HOME", std::nullopt);
    TestEnv::ScopedEnv home("HOME", root.path());
    ASSERT_TRUE(OS::internetCacheFolder(folder));
    EXPECT_EQ(folder, root / ".cache");
}

TEST(KnownFolders, CacheFolderFailsWhenItCannotBeHad) {
    TestEnv::TempDir root;
    TestEnv::writeFile(root / "file", "x");
    std::string folder = "unchanged";
    {
        // A regular file stands where the parent directory should be, so the folder cannot be
        // created.
        TestEnv::ScopedEnv xdg("XDG_CACHE_HOME", root / "file/cache");
        EXPECT_FALSE(OS::internetCacheFolder(folder));
    }
    TestEnv::ScopedEnv noXdg("XDG_CACHE_HOME", std::nullopt);
    TestEnv::ScopedEnv noHome("HOME", std::nullopt);
    EXPECT_FALSE(OS::internetCacheFolder(folder));
    // Neither failure has touched the caller's string.
    EXPECT_EQ(folder, "unchanged");
}

TEST(KnownFolders, TempFolderIsTmpdirOrTmpWhenItExists) {
    TestEnv::TempDir root;
    std::string folder;
    {
        TestEnv::ScopedEnv tmp("TMPDIR", root.path());
        ASSERT_TRUE(OS::tempFolder(folder));
        EXPECT_EQ(folder, root.path());
    }
    {
        TestEnv::ScopedEnv tmp("TMPDIR", root / "missing");
        // A TMPDIR that does not exist is a failure: there is no fallback to /tmp, which is used
        // when the variable is unset.
        EXPECT_FALSE(OS::tempFolder(folder));
    }
    TestEnv::ScopedEnv noTmp("TMPDIR", std::nullopt);
    ASSERT_TRUE(OS::tempFolder(folder));
    EXPECT_EQ(folder, "/tmp");
}

}  // namespace
