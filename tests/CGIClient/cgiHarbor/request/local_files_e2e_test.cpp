// The local files that the road opens, each replaced with what anybody who can write its folder may
// put there: a FIFO, a link to /dev/zero, a 1 GiB sparse file, a file past the settings cap. Each
// answers as the road answers for a missing file, within the service wait and with little memory; a
// file at the cap is still read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CGIClient/cgiHarbor/signing/hostile_peer_fixture.h"
#include "os/regular_file.h"

namespace {

enum class Kind { kMissing, kFifo, kDevZeroLink, kSparse1GiB, kPastTheCap, kAtTheCap };

// The file's valid content, padded with a line that its reader skips up to size bytes.
std::string Padded(const std::string& content, uint64_t size) {
    return content + std::string(size - content.size() - 1, ';') + "\n";
}

class LocalFiles : public HostilePeer {
protected:
    // Puts a file of that kind at path; a padded one starts with the valid content.
    void Make(Kind kind, const std::string& path, const std::string& valid) {
        std::filesystem::remove(path);
        switch (kind) {
        case Kind::kMissing:
            break;
        case Kind::kFifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Kind::kDevZeroLink:
            std::filesystem::create_symlink("/dev/zero", path);
            break;
        case Kind::kSparse1GiB:
            std::ofstream(path, std::ios::binary).close();
            std::filesystem::resize_file(path, uint64_t(1) << 30);
            break;
        case Kind::kPastTheCap:
            std::ofstream(path, std::ios::binary) << Padded(valid, OS::kMaxSettingsFileBytes + 1);
            break;
        case Kind::kAtTheCap:
            std::ofstream(path, std::ios::binary) << Padded(valid, OS::kMaxSettingsFileBytes);
            break;
        }
    }
};

TEST_F(LocalFiles, EveryFileTheRoadReadsIsReadBoundedAsASettingsFile) {
    const std::string keyFile = home.path() + "/registry/HKEY_LOCAL_MACHINE/SOFTWARE/Vantor/Fenwatch/service/Information";
    const struct {
        const char* what;
        std::string path;
        std::string valid;
        std::vector<std::string> script;  // a reply that makes the road read the file
    } files[] = {
        {"fenscan.ini", home.path() + "/fenscan.ini", "[INI_CLIENT_SECTION]\nCLIENT_LOCALSERVER_PORT=52201\n", {}},
        // The product key names the spill folder: with the key missing the spill path is refused.
        {"product key", keyFile, "Local_Path=" + home.path() + "/product\n",
         {"--reply", "spill-reply", "--spill-file", spillFile}},
    };
    const struct {
        const char* what;
        Kind kind;
        bool readAsValid;
    } kinds[] = {
        {"FIFO", Kind::kFifo, false},
        {"link to /dev/zero", Kind::kDevZeroLink, false},
        {"1 GiB sparse file", Kind::kSparse1GiB, false},
        {"one byte past the cap", Kind::kPastTheCap, false},
        {"at the cap", Kind::kAtTheCap, true},
    };
    for (const auto& file : files) {
        const ProcessResult valid = RunSigned(file.script);
        Make(Kind::kMissing, file.path, file.valid);
        const ProcessResult missing = RunSigned(file.script);
        ASSERT_NE(missing.output, valid.output) << file.what << ": the file changes the answer";
        for (const auto& kind : kinds) {
            Make(kind.kind, file.path, file.valid);
            const ProcessResult run = RunSigned(file.script);
            const std::string what = std::string(file.what) + " as " + kind.what;
            EXPECT_EQ(run.exitCode, 0) << what;
            EXPECT_EQ(run.output, kind.readAsValid ? valid.output : missing.output) << what;
            EXPECT_TRUE(DbCommandSent()) << what;
            EXPECT_TRUE(ReplySockets().empty()) << what;
            EXPECT_LT(elapsedMs, boundMs) << what;
            EXPECT_LT(run.maxResidentKiB, residentBoundKiB) << what;
        }
        Make(Kind::kAtTheCap, file.path, file.valid);
    }
}

}  // namespace
