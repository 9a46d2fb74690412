#include "worker/exception_report.h"

#include <lumo-engine.h>

#include <algorithm>
#include <string>
#include <vector>

#include "events/host_events.h"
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
        v8::Local<v8::String> sourceLine;
        report += message->GetSourceLine(context).ToLocal(&sourceLine) ? utf8OrFailure(isolate, sourceLine)
                                                                        : std::string(kConversionFailed);
        report += "\n";
        const int start = message->GetStartColumn(context).FromMaybe(0);
        const int end = message->GetEndColumn(context).FromMaybe(0);
        report.append(std::max(start, 0), ' ');
        if (end > start)
            report.append(end - start, '^');
        report += "\n";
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
