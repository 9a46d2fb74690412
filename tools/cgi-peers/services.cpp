/*
 * Turns the raw bytes received by the log, database and command-handler peers into one JSON line
 * each, and builds the command handler's reply. The transcripts read length-prefixed items through
 * WireReader, and input that does not parse becomes an error line with a hex dump instead of being
 * dropped. CmdhTranscript also gives back the request's identifier, which SignReply takes as
 * replyPipe and echoes unless the script names another. SignReply writes its items in a fixed
 * order and applies the script's deliberate damage on the way. No state is kept between calls.
 */
#include "services.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "json_line.h"
#include "wire_reader.h"

namespace peers {

namespace {

constexpr uint32_t kFlagInSpillFile = 2;

// There is one field more than there are tabs, so an empty text gives one empty field and "a\t\tb"
// gives "a", "" and "b".
std::vector<std::string> tabFields(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = text.find('\t', start);
        fields.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

// A UTF-16LE command line with its terminating unit, as its TAB-separated fields.
bool commandFields(const std::string& bytes, std::vector<std::string>& fields) {
    // The length must be even and the last two bytes zero. Two zero bytes alone are a valid, empty
    // line.
    if (bytes.size() < 2 || bytes.size() % 2 || bytes[bytes.size() - 1] || bytes[bytes.size() - 2])
        return false;
    fields = tabFields(Utf16LeToUtf8(bytes.substr(0, bytes.size() - 2)));
    return true;
}

// The byte count is that of the whole input, while the dump stops after 4096 bytes, which is 8192
// hex digits.
std::string malformed(const char* service, const char* what, const std::string& bytes) {
    return JsonLine().Text("service", service).Text("error", what).Number("bytes", static_cast<int64_t>(bytes.size()))
        .Text("hex", Hex(bytes.substr(0, 4096))).str();
}

// Version, header, name and identifier of a message.
bool messageFrame(WireReader& reader, JsonLine& line, std::string& id) {
    // The line gets its fields only after all four items were read, so a failure adds nothing to
    // it. A header of any length but 16 bytes counts as a failure.
    int32_t version = 0;
    std::string header, name;
    if (!reader.IntItem(version) || !reader.Item(header) || header.size() != 16 || !reader.WideItem(name) ||
        !reader.WideItem(id))
        return false;
    line.Number("version", version).Text("header", Hex(header)).Text("name", name).Text("id", id);
    return true;
}

// The lowest byte goes first, so 0x0A0B0C0D is written as 0D 0C 0B 0A, the order WireReader::Word
// expects.
void appendWord(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

void appendItem(std::string& out, const std::string& content) {
    appendWord(out, static_cast<uint32_t>(content.size()));
    out += content;
}

// The order here is the order in which SignReply appends the items. ReplyItemIndex returns a
// position in this table and declareLength skips that many items, so the three must change
// together.
const char* const kReplyItemNames[] = {"version", "header", "name", "id", "signature", "flag"};
// These must match the names SignReply passes to textItem, since a script's malformedItem is
// compared with those.
const char* const kTextItemNames[] = {"name", "id", "signature", "spill-path"};

// A text item's content, its terminator included, in the script's form when it is the malformed one.
std::string textItem(const SignScript& script, const char* item, std::string content, size_t unitBytes) {
    // The content must end in a terminator of unitBytes bytes, as every caller provides. With
    // one-byte units, "ab\0" becomes "abX" when unterminated and "ab\0X\0" with an inner
    // terminator.
    if (script.malformedItem != item)
        return content;
    std::string x(unitBytes, '\0');
    x[0] = 'X';
    if (script.malformedForm == TextForm::kUnterminated)
        return content.replace(content.size() - unitBytes, unitBytes, x);
    return content.insert(content.size() - unitBytes, std::string(unitBytes, '\0') + x);
}

// The message with the length field of its item-th item replaced (unchanged when it has fewer items).
std::string declareLength(std::string message, int item, uint32_t length) {
    // Skipping the items before it leaves the reader at the length field to change. For item 1
    // that is offset 8, after the version's four length bytes and four content bytes. The content
    // and the total size stay as they were, so the field alone disagrees.
    WireReader reader(message);
    std::string skipped;
    for (int i = 0; i < item; ++i)
        if (!reader.Item(skipped))
            return message;
    if (message.size() - reader.Offset() < 4)
        return message;
    std::string field;
    appendWord(field, length);
    return message.replace(reader.Offset(), 4, field);
}

}  // namespace

std::string LogTranscript(const std::string& bytes) {
    std::vector<std::string> fields;
    if (!commandFields(bytes, fields))
        return malformed("log", "not a terminated UTF-16 line", bytes);
    return JsonLine().Text("service", "log").Number("bytes", static_cast<int64_t>(bytes.size())).Texts("fields", fields).str();
}

std::string DbTranscript(const std::string& bytes) {
    WireReader outer(bytes);
    uint32_t magic = 0, length = 0;
    // The input is a magic word, a length word, a message of that length and then the command
    // line. Comparing the length with the bytes left avoids a sum that could overflow. The magic
    // is reported and not checked.
    if (!outer.Word(magic) || !outer.Word(length) || bytes.size() - outer.Offset() < length)
        return malformed("db", "short header", bytes);
    std::string message = bytes.substr(8, length);
    std::vector<std::string> command;
    if (!commandFields(bytes.substr(8 + length), command))
        return malformed("db", "no terminated command line", bytes);
    JsonLine line;
    line.Text("service", "db").Text("magic", Hex(bytes.substr(0, 4))).Number("length", length);
    // The reader keeps a reference to the message, so the message must be a named string that
    // outlives it.
    WireReader reader(message);
    std::string id, module, extra;
    int32_t flag = 0, pid = 0, tid = 0;
    if (!messageFrame(reader, line, id) || !reader.IntItem(flag))
        return malformed("db", "unreadable header message", bytes);
    line.Number("flag", flag);
    // The process, thread and text items are expected only when the flag is not zero.
    if (flag) {
        if (!reader.IntItem(pid) || !reader.IntItem(tid) || !reader.WideItem(module) || !reader.WideItem(extra))
            return malformed("db", "unreadable header content", bytes);
        line.Number("pid", pid).Number("tid", tid).Text("module", module).Text("extra", extra);
    }
    // Bytes left over after the last item are counted in the transcript and do not make the
    // message malformed.
    if (reader.Offset() != message.size())
        line.Number("trailing", static_cast<int64_t>(message.size() - reader.Offset()));
    return line.Texts("command", command).Number("command_bytes", static_cast<int64_t>(bytes.size() - 8 - length)).str();
}

SignRequest CmdhTranscript(const std::string& bytes) {
    WireReader reader(bytes);
    JsonLine line;
    line.Text("service", "cmdh").Number("length", static_cast<int64_t>(bytes.size()));
    std::string id, data, issuer, serial;
    int32_t value = 0;
    if (!messageFrame(reader, line, id))
        return {malformed("cmdh", "unreadable message frame", bytes), ""};
    // The frame was readable by now, so the identifier is returned even when the sign data is not,
    // and a reply can still be addressed.
    if (!reader.Item(data) || !reader.WideItem(issuer) || !reader.WideItem(serial) || !reader.IntItem(value))
        return {malformed("cmdh", "unreadable sign data", bytes), id};
    line.Text("data", Hex(data)).Number("data_length", static_cast<int64_t>(data.size()));
    line.Text("issuer", issuer).Text("serial", serial).Number("value", value);
    if (reader.Offset() != bytes.size())
        line.Number("trailing", static_cast<int64_t>(bytes.size() - reader.Offset()));
    return {line.str(), id};
}

std::string SignReply(const SignScript& script, const std::string& replyPipe) {
    using Reply = SignScript::Reply;
    // Zeros, short header, spill, flood and short replies have branches of their own below. The
    // other kinds yield the ordinary message here.
    if (script.reply == Reply::kZeros)
        return std::string(kZeroReplyBytes, '\0');
    std::string reply;
    std::string version;
    appendWord(version, 1);
    appendItem(reply, version);
    // The four-byte default mark and three words make up the 16 bytes that messageFrame demands of
    // a header.
    std::string header = script.mark;
    appendWord(header, script.reply == Reply::kSpill ? kFlagInSpillFile : 0);
    appendWord(header, static_cast<uint32_t>(script.code));
    appendWord(header, 0);
    // The cut comes before the item is appended, so its length field is true and the items behind
    // it can still be found.
    if (script.reply == Reply::kShortHeader)
        header.resize(kShortHeaderBytes);
    appendItem(reply, header);
    appendItem(reply, textItem(script, "name", Utf8ToUtf16LeZ(script.name), 2));
    appendItem(reply, textItem(script, "id", Utf8ToUtf16LeZ(script.id.empty() ? replyPipe : script.id), 2));
    if (script.reply == Reply::kSpill) {
        appendItem(reply, textItem(script, "spill-path", Utf8ToUtf16LeZ(script.spillPath), 2));
        return reply;
    }
    // The reply stops after the signature's length field, which promises 256 MiB that are not part
    // of the returned string.
    if (script.reply == Reply::kFlood) {
        appendWord(reply, kFloodBytes);
        return reply;
    }
    // With a non-zero code the message ends after the identifier, so a declared length for item 4
    // or 5 then changes nothing.
    if (script.code == 0) {
        appendItem(reply, textItem(script, "signature", script.signature + std::string(1, '\0'), 1));
        std::string flag;
        appendWord(flag, static_cast<uint32_t>(script.flag));
        appendItem(reply, flag);
    }
    // Ten bytes are the whole version item, 8 bytes, and half of the header's length field.
    if (script.reply == SignScript::Reply::kShort)
        reply.resize(10);
    return script.declaredItem < 0 ? reply : declareLength(reply, script.declaredItem, script.declaredLength);
}

bool IsTextItem(const std::string& name) {
    return std::find(std::begin(kTextItemNames), std::end(kTextItemNames), name) != std::end(kTextItemNames);
}

int ReplyItemIndex(const std::string& name) {
    for (int i = 0; i < static_cast<int>(std::size(kReplyItemNames)); ++i)
        if (name == kReplyItemNames[i])
            return i;
    return -1;
}

}  // namespace peers
