#include "worker/exception_report.h"

#include <lumo-engine.h>

#include <algorithm>
#include <string>
#include <vector>

#include "events/host_events.h"
#include "os/utf8_conversion.h"
#include "worker/byte_text.h"

namespace kova {

namespace {

constexpr const char* kConversionFailed = "<string conversion failed>";

std::string utf8OrFailure(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    if (value.IsEmpty())
        return kConversionFailed;
    v8::String::Utf8Value text(isolate, value);
    return *text ? std::string(*text, text.length()) : std::string(kConversionFailed);
}

// A source line longer than this many units is carried as this much of it around the failing
// part, from this many units before it, each cut end marked.
constexpr int kLineRoom = 1000;
constexpr int kRoomBeforeFailure = 200;
constexpr const char* kCutMark = "...";
// The caret line's widest: under the line shown, its cut marks and one unit past its end.
constexpr int kCaretRoom = kLineRoom + 7;

// The source line and the caret line under its failing part, columns [start, end); no wider than
// the room, whatever the line and columns.
std::string lineWithCarets(v8::Isolate* isolate, v8::Local<v8::String> line, int start, int end) {
    std::string shown;
    if (line.IsEmpty()) {
        shown = kConversionFailed;
    } else if (line->Length() <= kLineRoom) {
        shown = utf8OrFailure(isolate, line);
    } else {
        const int length = line->Length();
        start = std::min(std::max(start, 0), length);
        int from = std::min(std::max(start - kRoomBeforeFailure, 0), length - kLineRoom);
        int to = from + kLineRoom;
        std::u16string part(kLineRoom, u'\0');
        line->Write(isolate, reinterpret_cast<uint16_t*>(&part[0]), from, kLineRoom,
                    v8::String::NO_NULL_TERMINATION);
        // The half of a surrogate pair a cut leaves is dropped.
        if (from > 0 && OS::isTrailSurrogate(part.front())) {
            part.erase(0, 1);
            ++from;
        }
        if (to < length && OS::isLeadSurrogate(part.back())) {
            part.pop_back();
            --to;
        }
        if (from > 0)
            shown = kCutMark;
        const int shift = static_cast<int>(shown.size()) - from;
        shown += OS::utf8FromWide(part);
        if (to < length)
            shown += kCutMark;
        start += shift;
        end = std::min(end, to) + shift;
    }
    start = std::min(start, kCaretRoom);
    end = std::min(end, kCaretRoom);
    std::string out = shown + "\n";
    out.append(std::max(start, 0), ' ');
    if (end > start)
        out.append(end - start, '^');
    return out + "\n";
}

}  // namespace

// The block of an exception, each text appended once. Its pieces grow with what the script gave
// (the exception's text, the source line, the columns).
void reportScriptException(v8::Isolate* isolate, const v8::TryCatch& tryCatch, const char* logSource) {
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    std::string report = "\n";
    // The exception's own toString may build long strings: not a finding of the script.
    v8::SuspendShellCodeCheck(1);
    const std::string exception = utf8OrFailure(isolate, tryCatch.Exception());
    v8::SuspendShellCodeCheck(0);
    v8::Local<v8::Message> message = tryCatch.Message();
    if (!message.IsEmpty()) {
        report += utf8OrFailure(isolate, message->GetScriptResourceName());
        report += ": ";
        report += std::to_string(message->GetLineNumber(context).FromMaybe(0));
        report += ": ";
        report += exception;
        report += "\n";
        const int start = message->GetStartColumn(context).FromMaybe(0);
        const int end = message->GetEndColumn(context).FromMaybe(0);
        report += lineWithCarets(isolate, message->GetSourceLine(context).FromMaybe(v8::Local<v8::String>()),
                                 start, end);
        std::vector<std::string> args;
        args.push_back(report);
        HostEvents::reportBehavior("Exception", "_global", &args);
    } else {
        report += exception;
        report += "\n";
    }
    HostEvents::log(3, widenCopy(escapeNonPrintable(report)), logSource, __LINE__);
}

}  // namespace kova
