/*
 * Frames a message with a header, a name and an identifier, and carries an oversized body through
 * a spill file. Writing starts with these frame items and ends in GetBuffer, where PatchHeader
 * replaces a spilled message by a short one that holds the file's path. Loading reads the frame
 * back; when the header flag says so, it follows the path and loads the file's content through the
 * same LoadMessage. loadingSpillFile marks that inner pass and stops it from following a second
 * file. LoadReply also demands that the frame, and the one inside the file, match the request.
 */
#include "ipc/msg_serializer.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "ipc/layer_trace.h"
#include "ipc/spill_folder.h"
#include "os/clock.h"
#include "os/process_id.h"
#include "os/temp_file.h"
#include "os/thread.h"
#include "os/utf8_conversion.h"

namespace {

constexpr char kTraceSource[] = "util_msg_serializer";
constexpr int kSpillTraceLevel = 5;
constexpr size_t kSpillCollectLimit = 0x400000;
constexpr size_t kSpillPieceSize = 1024;
// 4 bytes of version length, 4 of version and 4 of header length make 12; the header's length
// field itself is at 8.
constexpr uint32_t kHeaderOffset = 12;  // after the version item and the header's length field

void Put32(uint8_t* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t Get32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
           uint32_t{bytes[3]} << 24;
}

std::u16string Decimal(int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// "0105", the name, then tick count, process id and thread id as signed 32-bit decimals.
std::u16string MakeUniqueId(const std::u16string& name) {
    // A tick count of 3000000000 is written as -1294967296, so minus signs can appear in an
    // identifier.
    return u"0105" + name + Decimal(static_cast<int32_t>(OS::clock().tickCount())) + u"_" +
           Decimal(static_cast<int32_t>(OS::currentProcessId())) + u"_" +
           Decimal(static_cast<int32_t>(OS::currentThreadId()));
}

// The bounds of the four items that begin a message: version, header, name and identifier.
constexpr uint32_t kFrameItemBounds[] = {4, MessageHeader::kSize, CMsgSerializer::kMaxTextBytes,
                                         CMsgSerializer::kMaxTextBytes};

// The bytes of a spill file: four length-prefixed items, then pieces up to the limit. False when
// an item's length is beyond its bound or the file's end, or the deadline passed.
bool CollectSpillFile(std::FILE* file, const OS::Deadline& deadline, std::vector<uint8_t>& collected) {
    auto append = [&](size_t count) {
        const size_t start = collected.size();
        collected.resize(start + count);
        const size_t got = OS::readWithin(file, collected.data() + start, count, deadline);
        // Cut back to the bytes that arrived, so a short read leaves no zero padding to be parsed
        // as data.
        collected.resize(start + got);
        return got == count;
    };
    bool whole = true;
    for (uint32_t bound : kFrameItemBounds) {
        if (!(whole = append(4)))
            break;
        const uint32_t length = Get32(collected.data() + collected.size() - 4);
        // Checked before the vector grows, so a false length costs no memory.
        if (length > bound || length > OS::bytesLeftToRead(file))
            return false;
        if (!(whole = append(length)))
            break;
    }
    // A last short piece is kept and ends the loop without being a failure. The limit is tested
    // before each piece, so the loop can pass 4 MiB by up to 1023 bytes; what follows stays in the
    // stream.
    while (whole && collected.size() < kSpillCollectLimit && append(kSpillPieceSize)) {
    }
    return deadline.leftMs() != 0;
}

// A spill file taken from a peer: closed and deleted when the read ends before the buffer
// adopts it, whatever ends it.
class ReceivedSpillFile {
public:
    ReceivedSpillFile(std::FILE* file, const std::string& path) : file_(file), path_(path) {}
    // Takes effect when LoadMessage throws, before AttachSpillFile has made the buffer the owner.
    ~ReceivedSpillFile() {
        if (!owned_)
            return;
        if (file_)
            std::fclose(file_);
        OS::removeFile(path_);
    }
    ReceivedSpillFile(const ReceivedSpillFile&) = delete;
    ReceivedSpillFile& operator=(const ReceivedSpillFile&) = delete;

    std::FILE* file() const { return file_; }
    // Hands the stream over; the file is the caller's to delete.
    std::FILE* release() {
        owned_ = false;
        return file_;
    }

private:
    std::FILE* file_;
    std::string path_;
    bool owned_ = true;
};

}  // namespace

void MessageHeader::Encode(uint8_t (&bytes)[kSize]) const {
    std::memset(bytes, 0, kSize);
    std::memcpy(bytes, mark, sizeof mark);
    Put32(bytes + 4, flags);
    Put32(bytes + 8, static_cast<uint32_t>(returnCode));
    Put32(bytes + 12, reserved);
}

void MessageHeader::Decode(const uint8_t (&bytes)[kSize]) {
    std::memcpy(mark, bytes, sizeof mark);
    flags = Get32(bytes + 4);
    returnCode = static_cast<int32_t>(Get32(bytes + 8));
    reserved = Get32(bytes + 12);
}

bool MessageHeader::HasMessageMark() const { return std::memcmp(mark, kMark, sizeof mark) == 0; }

// uniqueId is built from the name member, so name must be declared before it in the class.
CMsgSerializer::CMsgSerializer(const char16_t* messageName)
    : name(messageName ? messageName : u"NULL"), uniqueId(MakeUniqueId(name)) {
    // Reading back what was just written moves the cursor past the frame, so the next read returns
    // the first body item.
    WriteHeaderItems();
    ReadHeaderItems();
}

void CMsgSerializer::WriteHeaderItems() {
    uint8_t bytes[MessageHeader::kSize];
    header.Encode(bytes);
    WriteBytes(bytes, sizeof bytes);
    WriteWString(name);
    WriteWString(uniqueId);
}

bool CMsgSerializer::ReadHeader() {
    // A shorter item would read as a header of zeros, a return code of 0 among them.
    if (PeekItemLength() != MessageHeader::kSize)
        return false;
    uint8_t bytes[MessageHeader::kSize];
    uint32_t size = sizeof bytes;
    if (!ReadBytes(bytes, &size))
        return false;
    header.Decode(bytes);
    return true;
}

void CMsgSerializer::ReadHeaderText(std::u16string& text) { ReadWString(text, kMaxTextBytes); }

void CMsgSerializer::ReadHeaderItems() {
    ReadHeader();
    ReadWString(name);
    ReadWString(uniqueId);
}

bool CMsgSerializer::ResetForWrite() {
    CSerializer::ResetForWrite();
    WriteHeaderItems();
    ReadHeaderItems();
    return true;
}

void CMsgSerializer::LoadFromBytes(const void* bytes, uint32_t count) { LoadMessage(bytes, count, nullptr); }

void CMsgSerializer::LoadReply(const void* bytes, uint32_t count) {
    // Built before LoadMessage reads the reply's own name and identifier into these members.
    const Request request{name, uniqueId};
    LoadMessage(bytes, count, &request);
}

// To be called once the reply's items have been read; a reply loaded from a spill file is exempt
// from the check.
void CMsgSerializer::RequireReplyEnd() {
    if (loadedFromSpillFile || BytesLeft() == 0)
        return;
    IpcTrace::write(kSpillTraceLevel, kTraceSource, __LINE__, "[CMsgSerializer::RequireReplyEnd] %llu bytes after the reply",
                    static_cast<unsigned long long>(BytesLeft()));
    throw CIPCMsgBufferException(CIPCMsgBufferException::kOutOfRange, __LINE__);
}

// The identifier can tell apart two requests of the same name, so that a late reply to an earlier
// one is refused.
void CMsgSerializer::RequireAnswerTo(const Request& request) const {
    if (header.HasMessageMark() && name == request.name && uniqueId == request.uniqueId)
        return;
    IpcTrace::write(kSpillTraceLevel, kTraceSource, __LINE__,
                    "[CMsgSerializer::LoadReply] no reply to this request: mark %02x%02x%02x%02x, name %s, identifier %s",
                    header.mark[0], header.mark[1], header.mark[2], header.mark[3], OS::utf8FromWide(name).c_str(),
                    OS::utf8FromWide(uniqueId).c_str());
    throw CIPCMsgBufferException(CIPCMsgBufferException::kOutOfRange, __LINE__);
}

void CMsgSerializer::LoadMessage(const void* bytes, uint32_t count, const Request* answered) {
    // The inner pass for a spill file leaves the mark alone; the outer call sets it at the end,
    // once the file has loaded.
    if (!loadingSpillFile)
        loadedFromSpillFile = false;
    CSerializer::LoadFromBytes(bytes, count);
    // Only a whole header counts: one of another length would leave the last message's header
    // in place or read as zeros.
    if (!ReadHeader())
        throw CIPCMsgBufferException(CIPCMsgBufferException::kOutOfRange, __LINE__);
    ReadHeaderText(name);
    ReadHeaderText(uniqueId);
    if (answered)
        RequireAnswerTo(*answered);
    if (!(header.flags & MessageHeader::kFlagInSpillFile))
        return;
    std::u16string spillPath;
    ReadHeaderText(spillPath);
    if (answered && BytesLeft() != 0) {
        IpcTrace::write(kSpillTraceLevel, kTraceSource, __LINE__, "[CMsgSerializer::LoadReply] %llu bytes after the spill path",
                        static_cast<unsigned long long>(BytesLeft()));
        throw CIPCMsgBufferException(CIPCMsgBufferException::kOutOfRange, __LINE__);
    }
    // A spill file names no further spill file.
    if (loadingSpillFile || !LoadSpillFile(spillPath, answered))
        throw CIPCMsgBufferException(CIPCMsgBufferException::kOutOfRange, __LINE__);
    loadedFromSpillFile = true;
}

bool CMsgSerializer::PatchHeader() {
    if (!HasOpenSpillFile())
        return true;
    if (!CloseSpillFile())
        return false;
    const std::u16string spillPath = OS::wideFromUtf8(SpillPath());
    // Starts the message over with the frame; the body now lies in the closed file, whose path
    // follows as the single item.
    ResetForWrite();
    WriteWString(spillPath);
    // ResetForWrite has already encoded the header with the old flags, so the new ones, with bit 0
    // cleared, are copied over those bytes in place.
    header.flags = (header.flags | MessageHeader::kFlagInSpillFile) & ~1u;
    if (m_pBuffer && Get32(m_pBuffer + kHeaderOffset - 4) == MessageHeader::kSize) {
        uint8_t bytes[MessageHeader::kSize];
        header.Encode(bytes);
        std::memcpy(m_pBuffer + kHeaderOffset, bytes, sizeof bytes);
    }
    return true;
}

// All writing must be done by now: a spilled message is closed here and shrinks to its frame and
// path.
const uint8_t* CMsgSerializer::GetBuffer() {
    PatchHeader();
    return Data();
}

bool CMsgSerializer::LoadFromSpillFile(const std::u16string& path) { return LoadSpillFile(path, nullptr); }

bool CMsgSerializer::LoadSpillFile(const std::u16string& path, const Request* answered) {
    receivedSpillPath = path;
    const std::string givenPath = OS::utf8FromWide(path);
    std::string filePath;
    // From here on the path that HoldsFile hands back is used, not the text from the message.
    if (!SpillFolder::HoldsFile(givenPath, ReadDeadline(), filePath)) {
        IpcTrace::write(kSpillTraceLevel, kTraceSource, __LINE__,
                        "[CMsgSerializer::LoadFromSpillFile] refused spill path %s",
                        givenPath.c_str());
        return false;
    }
    ReceivedSpillFile received(OS::openFileForReading(filePath), filePath);
    std::vector<uint8_t> collected;
    // A file that cannot be opened counts as within bounds but collects nothing, so loaded stays
    // false and its path is still attached for deletion.
    const bool withinBounds = !received.file() || CollectSpillFile(received.file(), ReadDeadline(), collected);
    ResetForWrite();
    bool loaded = false;
    if (withinBounds && !collected.empty()) {
        loadingSpillFile = true;
        try {
            LoadMessage(collected.data(), static_cast<uint32_t>(collected.size()), answered);
        } catch (...) {
            // Cleared on this way out too; left set, the next load would pass for an inner one and
            // refuse any spill file.
            loadingSpillFile = false;
            throw;
        }
        loadingSpillFile = false;
        loaded = true;
    }
    std::FILE* file = received.release();
    // A file read to its end needs no stream any more; a longer one stays open so that Refill can
    // deliver the rest.
    if (file && (!loaded || std::feof(file))) {
        std::fclose(file);
        file = nullptr;
    }
    AttachSpillFile(file, filePath);
    return loaded;
}
