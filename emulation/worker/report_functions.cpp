#include "worker/report_functions.h"

#include <cstdio>
#include <vector>

#include "engine/callback_guard.h"
#include "engine/caught_exception.h"
#include "engine/termination_request.h"
#include "events/host_events.h"
#include "events/text_conversions.h"
#include "worker/v8_fake_node_js.h"

namespace kova {

namespace {

constexpr const char* kGlobalObjectName = "_kova_global";

using Info = v8::FunctionCallbackInfo<v8::Value>;

std::string argumentText(const Info& info, int index) {
    return V8ValueToLowBytes(info.GetIsolate(), info[index]);
}

void report(const char* name, std::vector<std::string> args) {
    HostEvents::reportBehavior(name, kGlobalObjectName, &args);
}

template <const char* kName>
void reportFirstArgument(const Info& info) {
    if (info.Length() >= 1)
        report(kName, {argumentText(info, 0)});
}

constexpr char kDocodeReport[] = "_docode_report";
constexpr char kDocodeShellcodeReport[] = "_docode_shellcode_report";
constexpr char kDocodeSwfReport[] = "_docode_swf_report";

void kovaReport(const Info& info) {
    if (info.Length() == 0)
        return;
    std::string first;
    {
        v8::TryCatch conversion(info.GetIsolate());
        first = argumentText(info, 0);
        if (conversion.HasCaught()) {
            rethrowCaught(conversion);  // the script gets the exception; no report goes out without its name
            return;
        }
    }
    if (info.Length() == 1) {
        if (!first.empty() && first[0] == '0')
            KOVA_LOG(1, "V8FakeNodeJS") << "JSScript engine debug info=[" << first << "]";
        else
            report("_kova_report", {first});
        return;
    }
    const std::string prototype = "prototype.";
    const size_t at = first.find(prototype);
    if (at != std::string::npos)
        first.erase(at, prototype.size());
    std::vector<std::string> args;
    for (int i = 1; i < info.Length(); ++i) {
        if (terminationRequested(info.GetIsolate()))
            return;
        args.push_back(argumentText(info, i));
    }
    report(first.c_str(), std::move(args));
}

void kovaPrint(const Info& info) {
    if (info.Length() < 2)
        return;
    std::printf("%s: %s\n", argumentText(info, 0).c_str(), argumentText(info, 1).c_str());
    std::fflush(stdout);
}

void pushEvidence(const Info& info) {
    v8::Local<v8::Context> context = info.GetIsolate()->GetCurrentContext();
    const int32_t kind = info[0]->Int32Value(context).FromMaybe(0);
    const bool flag = info[3]->BooleanValue(info.GetIsolate());
    report("kova_decision_push_evidence", {std::to_string(kind), argumentText(info, 1), flag ? "1" : "0"});
}

void consoleLog(const Info& info) { report("kova_decision_console_log", {argumentText(info, 0)}); }

struct GlobalFunction {
    const char* name;
    v8::FunctionCallback callback;
};

const GlobalFunction kGlobalFunctions[] = {
    {"require", V8FakeNodeJS::require},
    {"kova_report", kovaReport},
    {"kova_class2js", V8FakeNodeJS::classToJs},
    {"_docode_report", reportFirstArgument<kDocodeReport>},
    {"_docode_shellcode_report", reportFirstArgument<kDocodeShellcodeReport>},
    {"kova_print", kovaPrint},
    {"_docode_swf_report", reportFirstArgument<kDocodeSwfReport>},
    {"kova_decision_push_evidence", pushEvidence},
    {"kova_decision_console_log", consoleLog},
    {"concatShellCode", reportFirstArgument<kDocodeReport>},
};

}  // namespace

void installReportFunctions(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> global) {
    for (const GlobalFunction& function : kGlobalFunctions)
        global->Set(isolate, function.name,
                    v8::FunctionTemplate::New(isolate, rowCallback<&GlobalFunction::callback>(function),
                                              rowData(isolate, function)));
}

}  // namespace kova
