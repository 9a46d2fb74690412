// Replies whose content lies in a spill file, from a command handler that speaks the wire format: a
// valid one is signed however large its file, one whose items claim more than their record can
// hold or than their source has is refused unread, and either way the file goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CGIClient/cgiHarbor/signing/hostile_peer_fixture.h"
#include "signing/output_with_sign.h"

namespace {

// Kept as decimal text, "1073741824", because it is handed over as a command-line argument.
const std::string kOneGiB = std::to_string(1ull << 30);
const std::string kSignature = "c3BpbGxlZA==";

// The whole expected output, byte for byte: the fixture's common headers, then the two signature
// headers, the empty line and the body. Comparing against it in full means that an extra header,
// another order or a cut body fails the test.
std::string SignedAnswer(const std::string& signature) {
    return kHeaders + "SA_SG: " + signature + "\r\nSA_NEW: 1\r\n\r\n" + kBody;
}

class SpillReply : public HostilePeer {
protected:
    // A command handler whose reply lies in the file at path, with more of the script.
    std::vector<std::string> SpillScript(const std::string& path, const std::vector<std::string>& more = {},
                                         const std::string& signature = kSignature) const {
        // Each option is followed by its value, so the extra entries go after the last complete
        // pair and must themselves come as whole options.
        std::vector<std::string> script = {"--reply", "spill-reply", "--spill-file", path, "--signature", signature};
        script.insert(script.end(), more.begin(), more.end());
        return script;
    }

    // The figure is the peak over the run, so memory that was taken and given back before the exit
    // still counts against the bound.
    void ExpectBoundedMemory(const ProcessResult& run, const std::string& what) const {
        EXPECT_LT(run.maxResidentKiB, residentBoundKiB) << what;
    }
};

TEST_F(SpillReply, ValidRepliesAreSignedWhateverTheFileHoldsAfterThemAndTheFileGoes) {
    // Exactly as long as a signature may be, so it has to pass; the refusals below declare lengths
    // past what is allowed.
    const std::string longest(kMaxSignatureBytes, 's');
    const struct {
        const char* what;
        std::vector<std::string> more;
        std::string signature;
    } cases[] = {
        {"the reply alone", {}, kSignature},
        {"16 MiB: beyond what is collected at once", {"--spill-size", std::to_string(16 << 20)}, kSignature},
        {"1 GiB of hole after the reply", {"--spill-size", kOneGiB}, kSignature},
        {"the longest signature, 1 GiB after it", {"--spill-size", kOneGiB}, longest},
    };
    // The cases share one spill path, and the check for an empty folder after each run also shows
    // that the next case starts without a leftover file.
    for (const auto& c : cases) {
        ProcessResult run = RunSigned(SpillScript(spillFile, c.more, c.signature));
        EXPECT_EQ(run.exitCode, 0) << c.what;
        EXPECT_EQ(run.output, SignedAnswer(c.signature)) << c.what;
        EXPECT_TRUE(DbCommandSent()) << c.what;
        EXPECT_TRUE(SpillFolderEntries().empty()) << c.what;
        EXPECT_LT(elapsedMs, 2 * boundMs) << c.what;
        ExpectBoundedMemory(run, c.what);
    }
}

TEST_F(SpillReply, ItemsBeyondTheirRecordOrTheirSourceAreRefusedUnread) {
    // This is 256 less than 1 GiB. Where the file is 1 GiB long, the claim is therefore smaller
    // than the file, and the refusal has to come from the limit of the record rather than from a
    // source that ends early.
    const std::string beyondAnyRecord = "=0x3FFFFF00";
    const struct {
        const char* what;
        std::vector<std::string> script;
    } cases[] = {
        {"spill: version", SpillScript(spillFile, {"--declare", "version" + beyondAnyRecord, "--spill-size", kOneGiB})},
        {"spill: header", SpillScript(spillFile, {"--declare", "header" + beyondAnyRecord, "--spill-size", kOneGiB})},
        {"spill: name", SpillScript(spillFile, {"--declare", "name" + beyondAnyRecord, "--spill-size", kOneGiB})},
        {"spill: identifier", SpillScript(spillFile, {"--declare", "id" + beyondAnyRecord, "--spill-size", kOneGiB})},
        {"spill: signature", SpillScript(spillFile, {"--declare", "signature" + beyondAnyRecord, "--spill-size", kOneGiB})},
        {"spill: flag", SpillScript(spillFile, {"--declare", "flag" + beyondAnyRecord, "--spill-size", kOneGiB})},
        {"spill: signature over 8000 bytes", SpillScript(spillFile, {"--declare", "signature=8002", "--spill-size", kOneGiB})},
        {"spill: name beyond the file", SpillScript(spillFile, {"--declare", "name=4000"})},
        {"spill: identifier beyond the file", SpillScript(spillFile, {"--declare", "id=8000"})},
        {"spill: signature beyond the file", SpillScript(spillFile, {"--declare", "signature=8001"})},
        {"spill: signature in a growing file", SpillScript(spillFile, {"--declare", "signature=0x40000000", "--spill-grow"})},
        {"pipe: signature", {"--declare", "signature" + beyondAnyRecord}},
        {"pipe: name", {"--declare", "name" + beyondAnyRecord}},
    };
    for (const auto& c : cases) {
        ProcessResult run = RunSigned(c.script);
        ExpectOrderlyRefusal(run, c.what, 2 * boundMs);
        // An item's claimed length must not lead to a buffer of that size, even for a reply that
        // ends up refused.
        ExpectBoundedMemory(run, c.what);
    }
}

// Whether a path lies in the spill folder is decided after "//", "/./" and "/../" are resolved and
// links followed. The first three spellings lead back to the folder's own mstmpPeer and are
// signed; the last two both lead to the file named by outside and are refused without removing it.
TEST_F(SpillReply, PathsAreTakenInTheirNormalForm) {
    const std::string outside = home.path() + "/product/mstmpPeer";
    const std::string link = spillFolder + "/out";  // leads out of the folder, to outside's folder
    const struct {
        std::string path;
        bool inFolder;
        bool throughLink;
    } cases[] = {
        {spillFolder + "//mstmpPeer", true, false},
        {spillFolder + "/./mstmpPeer", true, false},
        {spillFolder + "/../temp/mstmpPeer", true, false},
        {spillFolder + "/../mstmpPeer", false, false},
        {link + "/mstmpPeer", false, true},
    };
    for (const auto& c : cases) {
        // The link lies inside the spill folder, so it exists only during its own case and is not
        // counted among the entries of the others.
        if (c.throughLink)
            std::filesystem::create_directory_symlink(home.path() + "/product", link);
        ProcessResult run = RunSigned(SpillScript(c.path));
        // This takes away the link itself and not the folder it leads to, so the file behind it
        // can still be looked for below.
        if (c.throughLink)
            std::filesystem::remove(link);
        if (c.inFolder) {
            EXPECT_EQ(run.output, SignedAnswer(kSignature)) << c.path;
            EXPECT_TRUE(SpillFolderEntries().empty()) << c.path;
        } else {
            ExpectOrderlyRefusal(run, c.path, 2 * boundMs);
            EXPECT_TRUE(std::filesystem::exists(outside)) << "a file outside the folder is left alone";
        }
    }
}

}  // namespace
