// What each peer makes of one connection's bytes: a transcript line, and the command handler's reply.
#pragma once

#include <cstdint>
#include <string>

namespace peers {

constexpr uint32_t kDbApiMagic = 0x0E1A0703;
// A flooding reply claims a signature of this size and sends it, unless the reader stops first.
constexpr uint32_t kFloodBytes = 256u << 20;
// A trickling reply sends one byte per message with this pause after each.
constexpr int kTricklePauseMs = 200;

std::string LogTranscript(const std::string& bytes);
std::string DbTranscript(const std::string& bytes);

// A reply of 64 zero bytes.
constexpr size_t kZeroReplyBytes = 64;
// The header item of a reply whose header is cut short: its mark alone.
constexpr size_t kShortHeaderBytes = 2;

// How a text item of a reply is malformed.
enum class TextForm {
    kUnterminated,     // its terminator replaced by an "X": it ends without one
    kInnerTerminator,  // a terminator and an "X" in front of its terminator: it holds one before its end
};

struct SignScript {
    enum class Reply {
        kNormal, kShort, kEmpty, kNone, kFlood, kTrickle,
        kZeros,        // 64 zero bytes
        kShortHeader,  // a whole reply but for its header item, which holds the mark alone
        kSilent,       // connects and sends nothing until the reader closes its end
        kSpill,        // a reply whose content lies in the spill file spillPath (see spill_file.h)
    } reply = Reply::kNormal;
    int32_t code = 0;
    std::string signature = "c2lnbmF0dXJl";
    int32_t flag = 0;
    std::string spillPath;
    // The reply item (0 version, 1 header, 2 name, 3 identifier, 4 signature, 5 flag) whose length
    // field says declaredLength instead of its true length; -1: none.
    int declaredItem = -1;
    uint32_t declaredLength = 0;
    std::string name = "CMDHSAV2_DATA";
    std::string id;  // empty: the identifier of the request
    std::string mark = std::string("\x20\xAC\0\0", 4);  // the first four bytes of the header
    // The text item (name, id, signature, spill-path) written in malformedForm; empty: none.
    std::string malformedItem;
    TextForm malformedForm = TextForm::kUnterminated;
};

// The names of the text items that can be malformed.
bool IsTextItem(const std::string& name);

// The index of a reply item by its name (version, header, name, id, signature, flag); -1 for none.
int ReplyItemIndex(const std::string& name);

struct SignRequest {
    std::string transcript;
    std::string replyPipe;  // the request's unique identifier, UTF-8; empty when unreadable
};

SignRequest CmdhTranscript(const std::string& bytes);
// The reply message for a request whose identifier is replyPipe; for a flood, its start up to the
// signature's length field; for a spill, the header items with the in-spill-file flag and the path
// (what the spill file holds is the normal reply).
std::string SignReply(const SignScript& script, const std::string& replyPipe);

}  // namespace peers
