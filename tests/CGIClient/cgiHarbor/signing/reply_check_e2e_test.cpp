// Replies that speak the wire format but are not a whole reply to the request they follow: another
// request's identifier or name, a header without the message mark, more bytes after the reply, or a
// text item that its terminator does not end. Each answers 503 without a signature; a spill file
// that such a reply names is neither read nor removed unless the reply's bytes have passed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CGIClient/cgiHarbor/signing/hostile_peer_fixture.h"

namespace {

const std::string kOtherRequest = "0105CMDHSAV2_DATA123456_4242_4242";

class ReplyCheck : public HostilePeer {};

TEST_F(ReplyCheck, EveryItemOfTheReplyIsCheckedAgainstTheRequest) {
    // The spill file holds a valid reply; an unterminated path item ends in an X, so that dropping
    // its last unit unchecked would name the spill file itself while the named one is left alone.
    const std::string named = spillFile + "X";
    const std::vector<std::string> spill = {"--reply", "spill-reply", "--spill-file", spillFile};
    auto spilled = [&](std::vector<std::string> more) {
        more.insert(more.begin(), spill.begin(), spill.end());
        return more;
    };
    const struct {
        const char* what;
        std::vector<std::string> script;
        bool spillFileStays;  // the reply was refused before its spill file was followed
    } cases[] = {
        {"another identifier", {"--reply-id", kOtherRequest}, false},
        {"another identifier, code -65502", {"--reply-id", kOtherRequest, "--code", "-65502"}, false},
        {"another name", {"--reply-name", "OTHER_MSG"}, false},
        {"mark DEADBEEF", {"--mark", "deadbeef"}, false},
        {"mark bytes right, zero bytes not", {"--mark", "20ac0001"}, false},
        {"two replies", {"--repeat", "2"}, false},
        {"one byte after the reply", {"--trailing", "1"}, false},
        {"an empty message, then a second reply", {"--empty-message", "--repeat", "2"}, false},
        {"an empty message, then one byte", {"--empty-message", "--trailing", "1"}, false},
        {"bytes after a -65502 reply", {"--code", "-65502", "--trailing", "4"}, false},
        {"name unterminated", {"--malform", "name=unterminated"}, false},
        {"name with an inner terminator", {"--malform", "name=inner-terminator"}, false},
        {"identifier unterminated", {"--malform", "id=unterminated"}, false},
        {"identifier with an inner terminator", {"--malform", "id=inner-terminator"}, false},
        {"signature unterminated", {"--signature", "SIG", "--malform", "signature=unterminated"}, false},
        {"signature with an inner terminator", {"--signature", "SIG", "--malform", "signature=inner-terminator"}, false},
        {"spill: another identifier", spilled({"--reply-id", kOtherRequest}), true},
        {"spill: mark DEADBEEF", spilled({"--mark", "deadbeef"}), true},
        {"spill: bytes after the path", spilled({"--trailing", "2"}), true},
        {"spill: path unterminated", spilled({"--malform", "spill-path=unterminated"}), true},
        {"spill: path with an inner terminator", spilled({"--malform", "spill-path=inner-terminator"}), true},
        {"spill: signature in the file unterminated", spilled({"--malform", "signature=unterminated"}), false},
    };
    spillFolderFiles = {{std::filesystem::path(named).filename().string(), "left alone"}};
    for (const auto& c : cases) {
        ProcessResult run = RunSigned(c.script);
        EXPECT_EQ(run.exitCode, 0) << c.what;
        EXPECT_EQ(run.output, kUnavailable) << c.what;
        EXPECT_TRUE(DbCommandSent()) << c.what;
        EXPECT_TRUE(ReplySockets().empty()) << c.what;
        EXPECT_LT(elapsedMs, boundMs) << c.what;
        EXPECT_TRUE(std::filesystem::exists(named)) << c.what << ": a file the reply did not name is left alone";
        if (c.script[1] == "spill-reply") {
            EXPECT_EQ(std::filesystem::exists(spillFile), c.spillFileStays) << c.what;
        }
    }
}

}  // namespace
