/*
 * Turns script calls to a fixed table of window functions into host events. Installation walks the
 * table and puts one function template per row on the global template. A call then reaches its
 * receiver, which converts the arguments it needs to UTF-16 text, in some cases filters or lowers
 * them, and reports them as narrow strings. The eval receiver also consults and sets a silence
 * flag kept elsewhere, and reports no eval while that flag holds.
 */
#include "jsengine-changes/window_hook_receivers.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/callback_guard.h"
#include "events/host_events.h"
#include "events/text_conversions.h"
#include "platform/ASCIICType.h"
#include "worker/eval_silence.h"

namespace kova {

namespace {

using Info = v8::FunctionCallbackInfo<v8::Value>;

constexpr char kEvalSilencer[] = "var kova_eval_not_output;";
// Compared with the size of the converted narrow string, so text of 10 bytes goes unreported and
// text of 11 is reported.
constexpr size_t kShortestReportedEval = 11;

enum class NullText { kNamed, kEmpty };

// The argument's string conversion; a conversion that throws gives the empty text. With kEmpty,
// null gives the empty text instead of "null".
std::u16string text(const Info& info, int index, NullText null) {
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Value> value = info[index];
    if (null == NullText::kEmpty && value->IsNull())
        return {};
    // Conversion can run script code, such as a toString method, and this keeps what it throws
    // from reaching the caller.
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::String> string;
    if (!value->ToString(isolate->GetCurrentContext()).ToLocal(&string))
        return {};
    std::u16string units(string->Length(), u'\0');
    string->Write(isolate, reinterpret_cast<uint16_t*>(units.data()));
    return units;
}

std::u16string lowered(std::u16string units) {
    for (char16_t& unit : units)
        unit = static_cast<char16_t>(toASCIILower(unit));
    return units;
}

// The argument's 32-bit integer conversion; NaN, infinities and failed conversions give 0.
int32_t integer(const Info& info, int index) {
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Value> value = info[index];
    if (value->IsInt32())
        return value.As<v8::Int32>()->Value();
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    double number = 0;
    if (!value->NumberValue(context).To(&number) || !std::isfinite(number))
        return 0;
    // Starting from the number already obtained avoids running the script's valueOf a second time;
    // the conversion wraps modulo 2^32, so 4294967297 gives 1.
    return v8::Number::New(isolate, number)->Int32Value(context).FromMaybe(0);
}

void report(const char* name, const char* objectName, std::vector<std::string> args) {
    HostEvents::reportBehavior(name, objectName, &args);
}

void beforeEval(const Info& info) {
    if (evalSilence())
        return;
    const std::string code = StringToStdString(text(info, 0, NullText::kNamed));
    // Only an exact match switches silence on, and the eval that does so is not itself reported.
    if (code == kEvalSilencer) {
        setEvalSilence(true);
        return;
    }
    if (code.size() < kShortestReportedEval)
        return;
    report("eval", "window", {code});
    HostEvents::reportScriptText(code.c_str());
}

void endEval(const Info&) { HostEvents::reportEvaluationEnd(); }

void concatShellCode(const Info& info) {
    report("ConcatShellCode", "_global", {StringToStdString(lowered(text(info, 0, NullText::kEmpty)))});
}

void logSingleString(const Info& info) {
    report("logSingleString", "_global", {StringToStdString(text(info, 0, NullText::kEmpty))});
}

void unescapeParamTooLong(const Info&) { report("unescape", "_global", {"LongUnescape.Dynamic"}); }

void beforeUnescape(const Info& info) {
    std::vector<std::string> texts;
    // Objects other than dates, and null and undefined, are passed over; with no argument left,
    // the report still goes out with an empty list.
    for (int i = 0; i < info.Length(); ++i)
        if (info[i]->IsBoolean() || info[i]->IsDate() || info[i]->IsString() || info[i]->IsNumber())
            texts.push_back(StringToStdString(lowered(text(info, i, NullText::kEmpty))));
    report("unescape", "_global", std::move(texts));
}

// kova_log(level, tag, text, file, line): one log line "[tag] text"; the level is not checked.
void kovaLog(const Info& info) {
    // A call with any other number of arguments is dropped without a log line.
    if (info.Length() != 5)
        return;
    const std::u16string message =
        u"[" + text(info, 1, NullText::kEmpty) + u"] " + text(info, 2, NullText::kEmpty);
    const std::string file = StringToStdString(text(info, 3, NullText::kEmpty));
    HostEvents::log(integer(info, 0), message, file.c_str(), integer(info, 4));
}

// Does nothing, but stays in the table so that the engine's call by name finds a function.
void afterUnescape(const Info&) {}

struct Receiver {
    const char* name;
    v8::FunctionCallback callback;
};

const Receiver kReceivers[] = {
    {"beforeEval", beforeEval},
    {"endEval", endEval},
    {"concatShellCode", concatShellCode},
    {"logSingleString", logSingleString},
    {"unescapeParamTooLong", unescapeParamTooLong},
    {"beforeUnescape", beforeUnescape},
    {"kova_log", kovaLog},
    {"afterUnescape", afterUnescape},
};

}  // namespace

void installWindowHookReceivers(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> global) {
    for (const Receiver& receiver : kReceivers)
        global->Set(isolate, receiver.name,
                    v8::FunctionTemplate::New(isolate, rowCallback<&Receiver::callback>(receiver), rowData(isolate, receiver)),
                    v8::DontDelete);
}

}  // namespace kova
