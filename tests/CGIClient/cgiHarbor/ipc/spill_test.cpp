/*
 * Follows messages that are too large for memory through spill files. The sender moves its content
 * to a file and sends a small message with a flag and the file's path; the receiver loads that
 * file window by window. The receiving message deletes the file when it is destroyed, so many
 * tests put it in an inner scope and look at the file afterwards. Several tests write the file or
 * the small message by hand, to try paths, lengths, identifiers and deadlines that a sender would
 * not produce.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ipc/msg_serializer.h"
#include "ipc/spill_folder.h"
#include "os/deadline.h"
#include "os/scoped_test_env.h"
#include "os/utf8_conversion.h"
#include "CGIClient/cgiHarbor/ipc/raw_message.h"
#include "CGIClient/cgiHarbor/ipc/trace_capture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr uint32_t kMiB = 1024 * 1024;

// The product key names root/product as "Local_Path"; the cache and temp folders lie in root too.
class Spill : public ::testing::Test {
protected:
    TestEnv::TempDir root;
    std::string folder = root / "product/temp";
    // The environment entries stand after root because their initializers use its path, and
    // members are initialised in the order of their declaration.
    TestEnv::ScopedEnv home{"LUMO_HOME", root / "home"};
    TestEnv::ScopedEnv cache{"XDG_CACHE_HOME", root / "cache"};
    TestEnv::ScopedEnv temp{"TMPDIR", root / "tmp"};

    void SetUp() override {
        SetLocalPath(root / "product");
        // The folder has to exist beforehand: when the key names a product whose temp folder is
        // missing, no spill file is made at all.
        fs::create_directories(folder);
        fs::create_directories(root / "tmp");
    }
    // The key is a text file below LUMO_HOME, so a test makes it missing by removing root /
    // "home".
    void SetLocalPath(const std::string& path) {
        TestEnv::writeFile(root / "home/registry/HKEY_LOCAL_MACHINE/SOFTWARE/Vantor/Fenwatch/service/Information",
                           "Local_Path=" + path + "\n");
    }
    std::vector<std::string> SpillFiles(const std::string& in) const {
        std::vector<std::string> files;
        if (fs::is_directory(in))
            for (const auto& entry : fs::directory_iterator(in))
                files.push_back(entry.path().string());
        return files;
    }
};

// Byte i is (index * 31 + i) modulo 256, so piece 0 starts with 0 and piece 1 with 31. Pieces with
// different indexes below 256 start differently, which shows up items that are swapped or shifted.
Bytes Piece(uint32_t index, uint32_t size) {
    Bytes bytes(size);
    for (uint32_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(index * 31 + i);
    return bytes;
}

uint32_t Word(const uint8_t* bytes) {
    uint32_t value;
    std::memcpy(&value, bytes, 4);
    return value;
}

// A received message, with the size of its block in view.
struct ReceivedMessage : CMsgSerializer {
    using CAccBuffer::m_dwBufSize;
    ReceivedMessage() : CMsgSerializer(u"CMDHSAV2_DATA") {}
};

// The small message that names a spill file.
RawMessage Naming(const std::string& path) {
    // The path is the fifth item, directly after the four header items, and the flag in the header
    // tells the reader to expect it.
    RawMessage small = RawMessage::Start(0, MessageHeader::kFlagInSpillFile);
    small.Wide(path);
    return small;
}

// A whole message: the four header items, then an int item.
std::string WholeMessage(int32_t value) {
    RawMessage message = RawMessage::Start(0);
    message.Int(value);
    return std::string(message.bytes.begin(), message.bytes.end());
}

TEST_F(Spill, LargeMessageTravelsAsItsFileAndIsReadBackInWindows) {
    // 110 items of 47000 bytes (5 MiB), then one item larger than the first window.
    constexpr uint32_t kItems = 110, kItemSize = 47000, kLargeSize = 4 * kMiB + kMiB / 2;
    Bytes small;
    std::string spillPath;
    {
        CMsgSerializer sender(u"BIG");
        for (uint32_t i = 0; i < kItems; ++i)
            sender.WriteBytes(Piece(i, kItemSize).data(), kItemSize);
        sender.WriteBytes(Piece(kItems, kLargeSize).data(), kLargeSize);
        ASSERT_TRUE(sender.HasOpenSpillFile());
        // The bound holds even after the 4.5 MiB item, so the content has gone to the file and
        // just a part near the threshold is left in memory.
        EXPECT_LE(sender.GetLength(), CAccBuffer::kSpillThreshold + 2 * kItemSize);
        spillPath = sender.SpillPath();
        EXPECT_EQ(fs::path(spillPath).parent_path(), fs::path(folder));
        EXPECT_EQ(fs::path(spillPath).filename().string().rfind("mstmp", 0), 0u);
        EXPECT_EQ(TestEnv::modeOf(spillPath), 0600u);

        // PatchHeader finishes the message for sending. It closes the spill file and leaves the
        // small message with the path as the serializer's content.
        ASSERT_TRUE(sender.PatchHeader());
        EXPECT_FALSE(sender.HasOpenSpillFile());
        // Copied because the sender is destroyed at the end of this block, while the receiver
        // needs the bytes later.
        small.assign(sender.Data(), sender.Data() + sender.GetLength());
    }
    ASSERT_TRUE(fs::exists(spillPath)) << "the reader owns a sent spill file";
    // The flags lie at offset 16: 8 bytes of version item, 4 of header length, then 4 bytes into
    // the header.
    EXPECT_EQ(Word(small.data() + 16), MessageHeader::kFlagInSpillFile);
    const std::u16string pathItem = OS::wideFromUtf8(spillPath);
    // The path is the last item, with four bytes of length and two for each UTF-16 unit including
    // the terminator. Taking that off the whole size gives the offset where the path item starts.
    const size_t headerItems = small.size() - 4 - 2 * (pathItem.size() + 1);
    EXPECT_EQ(Word(small.data() + headerItems), 2 * (pathItem.size() + 1));

    {
        CMsgSerializer receiver(u"BIG");
        receiver.LoadFromBytes(small.data(), static_cast<uint32_t>(small.size()));
        EXPECT_EQ(receiver.Header().flags, 0u);
        EXPECT_EQ(receiver.GetName(), u"BIG");
        // Collected: the four header items, then 1024-byte pieces up to 4 MiB.
        EXPECT_EQ(receiver.GetLength(), headerItems + (4 * kMiB - headerItems + 1023) / 1024 * 1024);
        std::vector<uint8_t> item(kLargeSize);
        // The last round reads the 4.5 MiB item, which does not fit in the first window, so the
        // window has to grow for it. The rounds before it cross from one window to the next.
        for (uint32_t i = 0; i <= kItems; ++i) {
            const uint32_t expectedSize = i < kItems ? kItemSize : kLargeSize;
            uint32_t size = expectedSize;
            ASSERT_TRUE(receiver.ReadBytes(item.data(), &size)) << "item " << i;
            ASSERT_EQ(Bytes(item.begin(), item.begin() + expectedSize), Piece(i, expectedSize)) << "item " << i;
        }
        // Nothing follows the large item, so a further read must fail at the end of the file
        // instead of returning old bytes of the window.
        int32_t past;
        EXPECT_THROW(receiver.ReadInt(past), CIPCMsgBufferException);
    }
    EXPECT_FALSE(fs::exists(spillPath)) << "a received spill file is deleted with its message";
}

TEST_F(Spill, FolderFallsBackFromProductKeyToCacheToTemp) {
    // A regular file cannot hold a folder, so root / "file/x" is a cache home that cannot be
    // created.
    TestEnv::writeFile(root / "file", "x");
    const struct {
        const char* what;
        std::optional<std::string> localPath, cacheHome, tmpDir;
        std::optional<std::string> expected;
    } cases[] = {
        {"product key", root / "product", root / "cache", root / "tmp", root / "product/temp"},
        {"no key: cache", std::nullopt, root / "cache", root / "tmp", root / "cache"},
        {"no cache: temp", std::nullopt, root / "file/x", root / "tmp", root / "tmp"},
        {"nothing", std::nullopt, root / "file/x", root / "missing", std::nullopt},
        {"key folder missing: no fallback", root / "gone", root / "cache", root / "tmp", std::nullopt},
    };
    for (const auto& c : cases) {
        // Removes the key that SetUp or the round before has written. Without this, the cases with
        // no key would still find the product folder.
        fs::remove_all(root / "home");
        if (c.localPath)
            SetLocalPath(*c.localPath);
        TestEnv::ScopedEnv cacheHome("XDG_CACHE_HOME", c.cacheHome);
        TestEnv::ScopedEnv tmpDir("TMPDIR", c.tmpDir);
        CIPCMsgBuffer buffer;
        // A key that names a missing folder must end in failure even though cache and temp could
        // be used. The fallback is for a missing key, not for a folder that cannot be used.
        EXPECT_EQ(buffer.CreateSpillFile(), c.expected.has_value()) << c.what;
        if (c.expected)
            EXPECT_EQ(fs::path(buffer.SpillPath()).parent_path(), fs::path(*c.expected)) << c.what;
        else
            EXPECT_EQ(buffer.SpillPath(), "") << c.what;
    }
}

TEST_F(Spill, MessageStaysInMemoryWhenNoSpillFileCanBeMade) {
    SetLocalPath(root / "gone");
    CMsgSerializer message(u"BIG");
    // Three pieces of this size open a spill file in UnsentSpillFileGoesWithItsMessage, so here it
    // is the missing folder that keeps the content in memory.
    const Bytes piece(kMiB, 7);
    for (int i = 0; i < 3; ++i)
        message.WriteBytes(piece.data(), kMiB);
    EXPECT_FALSE(message.HasOpenSpillFile());
    EXPECT_GT(message.GetLength(), 3 * kMiB);
    const uint32_t length = message.GetLength();
    // Without a spill file there is no path to send, so PatchHeader succeeds and the message keeps
    // its full content and length.
    EXPECT_TRUE(message.PatchHeader());
    EXPECT_EQ(message.GetLength(), length);
}

TEST_F(Spill, UnsentSpillFileGoesWithItsMessage) {
    std::string spillPath;
    {
        CMsgSerializer message(u"BIG");
        const Bytes piece(kMiB, 7);
        for (int i = 0; i < 3; ++i)
            message.WriteBytes(piece.data(), kMiB);
        ASSERT_TRUE(message.HasOpenSpillFile());
        spillPath = message.SpillPath();
    }
    // PatchHeader was not called, so no reader has been told of the file and the message itself
    // must delete it.
    EXPECT_FALSE(fs::exists(spillPath));
}

TEST_F(Spill, PathsOutsideTheSpillFolderAreRefusedUnreadAndKept) {
    IpcTraceCapture traces;
    fs::create_directories(root / "elsewhere");
    fs::create_directory_symlink(root / "elsewhere", folder + "/out");
    // Looked up before the loop creates the folder, so the cleanup at the end removes it just when
    // this test has made it.
    const bool makesRelative = !fs::exists("relative");  // the relative case lies in the working folder
    // All but one of these lead outside the spill folder; otherA lies inside it but lacks the
    // mstmp prefix. Comparing the start of the text is not enough, since the paths of mstmpE and
    // mstmpB begin with the folder's own path.
    const std::string cases[] = {
        root / "elsewhere/mstmpA",
        folder + "/out/mstmpE",  // through a link in the folder that leads out of it
        folder + "/otherA",
        folder + "/../mstmpB",
        folder + "/mstmpC/../../elsewhere/mstmpA",
        "relative/mstmpD",
    };
    for (const auto& path : cases) {
        // The file must exist, so that the failure comes from the path and not from a file that
        // cannot be opened. The comma expression creates it where needed and yields true.
        const bool existed = fs::exists(path) || (TestEnv::writeFile(path, "secret"), true);
        ASSERT_TRUE(existed);
        RawMessage small = RawMessage::Start(0, MessageHeader::kFlagInSpillFile);
        small.Wide(path);
        CMsgSerializer message(u"CMDHSAV2_DATA");
        try {
            message.LoadFromBytes(small.bytes.data(), small.size());
            ADD_FAILURE() << path << " was accepted";
        } catch (const CIPCMsgBufferException& e) {
            EXPECT_EQ(e.GetCode(), CIPCMsgBufferException::kOutOfRange) << path;
        }
        // A refused path does not make the message the owner of the file, so destroying the
        // message must not delete it.
        EXPECT_TRUE(fs::exists(path)) << path;
        EXPECT_TRUE(traces.has(5, "[CMsgSerializer::LoadFromSpillFile] refused spill path " + path));
    }
    if (makesRelative)
        fs::remove_all("relative");
}

TEST_F(Spill, OwnSpillFilesThatAreMalformedFailTheLoadAndGo) {
    RawMessage oversized;
    oversized.Int(1);
    const uint32_t huge = 5 * kMiB;
    // Only the length field is added, with no content behind it. The item has to be refused for
    // its declared 5 MiB.
    oversized.bytes.insert(oversized.bytes.end(), reinterpret_cast<const uint8_t*>(&huge),
                           reinterpret_cast<const uint8_t*>(&huge) + 4);
    RawMessage pointsFurther = RawMessage::Start(0, MessageHeader::kFlagInSpillFile);
    pointsFurther.Wide(folder + "/mstmpOther");
    TestEnv::writeFile(folder + "/mstmpOther", "x");
    // Version item and header item take 8 + 20 = 28 bytes, so the cut at 30 falls inside the
    // length field of the name.
    const Bytes complete = RawMessage::Start(0).bytes;
    const struct {
        const char* what;
        Bytes content;
    } cases[] = {
        {"item over 4 MiB", oversized.bytes},
        {"names another spill file", pointsFurther.bytes},
        {"empty", {}},
        {"cut short", Bytes(complete.begin(), complete.begin() + 30)},
    };
    for (const auto& c : cases) {
        const std::string path = folder + "/mstmpCase";
        TestEnv::writeFile(path, std::string(c.content.begin(), c.content.end()));
        RawMessage small = RawMessage::Start(0, MessageHeader::kFlagInSpillFile);
        small.Wide(path);
        {
            CMsgSerializer message(u"CMDHSAV2_DATA");
            EXPECT_THROW(message.LoadFromBytes(small.bytes.data(), small.size()), CIPCMsgBufferException)
                << c.what;
        }
        // These paths pass the folder check, so the file belongs to the message and goes with it
        // even though the load failed.
        EXPECT_FALSE(fs::exists(path)) << c.what;
    }
    // A spill file may not lead to a second one, so the file it names is neither read nor deleted.
    EXPECT_TRUE(fs::exists(folder + "/mstmpOther"));
}

TEST_F(Spill, PathsAreTakenInTheirNormalFormFolderAndFileAlike) {
    // The folder "missing" does not exist, so that path can be opened only in its normal form.
    // Links have to be resolved before dot-dot is taken away: as plain text, link/../temp would
    // become root/temp, while through the link it is product/temp.
    const struct {
        const char* what;
        std::string localPath;
        std::string path;
    } cases[] = {
        {"double slash", root / "product", folder + "//mstmpA"},
        {"dot", root / "product", folder + "/./mstmpA"},
        {"dot-dot taken back", root / "product", folder + "/missing/../mstmpA"},
        {"folder with double and closing slashes", root.path() + "//product/", folder + "/mstmpA"},
        // link leads to product/sub, whose ".." is product: both paths lead into the folder.
        {"folder and file through a link and dot-dot", root / "link/..", root / "link/../temp/mstmpA"},
    };
    fs::create_directories(root / "product/sub");
    fs::create_directory_symlink(root / "product/sub", root / "link");
    for (const auto& c : cases) {
        SetLocalPath(c.localPath);
        // Written anew in each round, because the message of the round before has deleted it.
        TestEnv::writeFile(folder + "/mstmpA", WholeMessage(77));
        const RawMessage small = Naming(c.path);
        {
            CMsgSerializer message(u"CMDHSAV2_DATA");
            message.LoadFromBytes(small.bytes.data(), small.size());
            int32_t value = 0;
            message.ReadInt(value);
            EXPECT_EQ(value, 77) << c.what;
        }
        EXPECT_FALSE(fs::exists(folder + "/mstmpA")) << c.what;
    }
}

TEST_F(Spill, LinkInTheFolderIsNotFollowedOut) {
    TestEnv::writeFile(root / "elsewhere/mstmpSecret", WholeMessage(1));
    ASSERT_EQ(::symlink((root / "elsewhere/mstmpSecret").c_str(), (folder + "/mstmpLink").c_str()), 0);
    const RawMessage small = Naming(folder + "/mstmpLink");
    {
        CMsgSerializer message(u"CMDHSAV2_DATA");
        EXPECT_THROW(message.LoadFromBytes(small.bytes.data(), small.size()), CIPCMsgBufferException);
    }
    // is_symlink looks at the link itself, whereas exists would follow it and report on the
    // target. The unchanged size of the target then shows that only the link was removed.
    EXPECT_FALSE(fs::is_symlink(folder + "/mstmpLink")) << "the link goes like any unreadable spill file";
    EXPECT_EQ(fs::file_size(root / "elsewhere/mstmpSecret"), WholeMessage(1).size());
}

TEST_F(Spill, ItemLengthsAreCheckedBeforeTheWindowGrows) {
    // After the header items, an item whose length field says declared, then fileSize bytes of
    // hole (0: as many as declared).
    const struct {
        const char* what;
        uint32_t declared;
        uint64_t fileSize;
        uint32_t bound;  // the reader's bound
        bool read;
    } cases[] = {
        {"beyond the file, no bound of its own", 0x40000000, 16 * kMiB, CIPCMsgBuffer::kAnyLength, false},
        {"beyond its bound, within the file", 0x3FFFFF00, 1u << 30, 8001, false},
        {"up to the file's end, beyond what was collected", 5 * kMiB, 0, CIPCMsgBuffer::kAnyLength, true},
        {"one byte beyond the file's end", 5 * kMiB, 5 * kMiB - 1, CIPCMsgBuffer::kAnyLength, false},
    };
    for (const auto& c : cases) {
        const std::string path = folder + "/mstmpItem";
        // Cuts the int item off again, which leaves the four header items. The load succeeds with
        // these, and the length under test is first met by ReadItem.
        const std::string start = WholeMessage(0).substr(0, RawMessage::Start(0).size());
        std::string content = start;
        content.append(reinterpret_cast<const char*>(&c.declared), 4);
        TestEnv::writeFile(path, content);
        // Growing the file fills it with zeros without writing them, so even the 1 GiB case needs
        // little disk space.
        fs::resize_file(path, start.size() + 4 + (c.fileSize ? c.fileSize : c.declared));
        const RawMessage small = Naming(path);
        ReceivedMessage message;
        message.LoadFromBytes(small.bytes.data(), small.size());
        // The size after the load is the mark to compare with. A length that is refused must not
        // have caused an allocation first.
        const uint32_t loaded = message.m_dwBufSize;
        const uint8_t* item = nullptr;
        if (c.read) {
            message.ReadItem(item, c.bound);
            // Touches the last byte of the item, so the window must hold all 5 MiB and not just
            // the part collected by the load.
            EXPECT_EQ(item[c.declared - 1], 0) << c.what;
        } else {
            EXPECT_THROW(message.ReadItem(item, c.bound), CIPCMsgBufferException) << c.what;
            EXPECT_EQ(message.m_dwBufSize, loaded) << c.what << ": the window grew";
        }
    }
}

// The frame of a reply names its request in the pipe and in the spill file; the file is followed
// only once the pipe's bytes have passed, and its rest after the record is not looked at.
TEST_F(Spill, ReplyNamesItsRequestInThePipeAndInTheFile) {
    const std::string path = folder + "/mstmpReply";
    const struct {
        const char* what;
        bool otherIdInPipe;
        bool otherIdInFile;
        size_t afterPath;
        bool answers;
        bool fileStays;
    } cases[] = {
        {"the reply", false, false, 0, true, false},
        {"another identifier in the file", false, true, 0, false, false},
        {"another identifier in the pipe", true, false, 0, false, true},
        {"bytes after the path", false, false, 3, false, true},
    };
    for (const auto& c : cases) {
        {
            // The message makes its own identifier, which a reply has to repeat. The fixed one
            // stands for the reply to some other request.
            CMsgSerializer message(u"CMDHSAV2_DATA");
            const std::u16string own = message.GetUniqueId(), other = u"0105CMDHSAV2_DATA1_2_3";
            RawMessage inFile;
            inFile.Int(1);
            inFile.Header(0);
            inFile.Wide(u"CMDHSAV2_DATA");
            inFile.Wide(c.otherIdInFile ? other : own);
            inFile.Item("sig", 4);
            inFile.Int(0);
            inFile.bytes.resize(inFile.bytes.size() + 100000);  // zero bytes after the record
            TestEnv::writeFile(path, std::string(inFile.bytes.begin(), inFile.bytes.end()));
            RawMessage small;
            small.Int(1);
            small.Header(0, MessageHeader::kFlagInSpillFile);
            small.Wide(u"CMDHSAV2_DATA");
            small.Wide(c.otherIdInPipe ? other : own);
            small.Wide(path);
            // These bytes have no length field and are not an item; the small message must end
            // with the path.
            small.bytes.resize(small.bytes.size() + c.afterPath, 'T');
            // The calls stand together because a refusal may come from the load, from a read or
            // from the final check, and the test accepts it from each of them.
            auto loadAndRead = [&] {
                message.LoadReply(small.bytes.data(), small.size());
                std::string signature;
                int32_t flag;
                message.ReadNarrow(signature);
                message.ReadInt(flag);
                message.RequireReplyEnd();
            };
            if (c.answers)
                EXPECT_NO_THROW(loadAndRead()) << c.what;
            else
                EXPECT_THROW(loadAndRead(), CIPCMsgBufferException) << c.what;
        }
        // A fault in the pipe's bytes is found before the file is taken, so the file stays. Once
        // the file has been followed it is deleted, whether the reply is accepted or not.
        EXPECT_EQ(fs::exists(path), c.fileStays) << c.what;
        fs::remove(path);
    }
}

TEST_F(Spill, ReadsFromTheFileStopAtTheReadDeadline) {
    const std::string path = folder + "/mstmpLate";
    const RawMessage small = Naming(path);
    // Passed before the load: not even the product key that names the folder is read, so no path is
    // known to be a spill file, in the key's folder or in the one that a missing key would give, and
    // the file stays.
    fs::create_directories(root / "cache");
    for (const std::string& early : {path, root / "cache/mstmpLate"}) {
        TestEnv::writeFile(early, WholeMessage(5));
        const RawMessage naming = Naming(early);
        {
            CMsgSerializer message(u"CMDHSAV2_DATA");
            // The deadline has to be set before the load, since reading the key is already subject
            // to it.
            message.SetReadDeadline(OS::Deadline(0));
            EXPECT_THROW(message.LoadFromBytes(naming.bytes.data(), naming.size()), CIPCMsgBufferException) << early;
        }
        EXPECT_TRUE(fs::exists(early)) << early;
    }
    {
        // A deadline that passes after the load: the rest of the file is not read.
        RawMessage large = RawMessage::Start(0);
        // At 5 MiB the item is larger than the first window of about 4 MiB, so ReadBytes has to go
        // back to the file and meets the deadline there.
        const Bytes piece = Piece(1, 5 * kMiB);
        large.Item(piece.data(), 5 * kMiB);
        TestEnv::writeFile(path, std::string(large.bytes.begin(), large.bytes.end()));
        CMsgSerializer message(u"CMDHSAV2_DATA");
        message.LoadFromBytes(small.bytes.data(), small.size());
        message.SetReadDeadline(OS::Deadline(0));
        Bytes item(5 * kMiB);
        uint32_t size = 5 * kMiB;
        EXPECT_THROW(message.ReadBytes(item.data(), &size), CIPCMsgBufferException);
    }
    // Here the load had accepted the path before the deadline passed, so the file is deleted
    // although its item could not be read.
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
