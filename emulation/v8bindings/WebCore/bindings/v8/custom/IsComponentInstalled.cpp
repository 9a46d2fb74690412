/*
 * Collects the kept arguments as strings in call order and reports them as a single event once the
 * loop has finished, so a probe abandoned halfway leaves no partial report.
 */
#include "WebCore/bindings/v8/custom/IsComponentInstalled.h"

#include <string>
#include <vector>

#include "WebCore/bindings/v8/V8Conversions.h"
#include "engine/termination_request.h"
#include "events/host_events.h"
#include "events/text_conversions.h"

namespace WebCore {

namespace {

bool isKeptArgument(v8::Local<v8::Value> value) {
    return value->IsBoolean() || value->IsDate() || value->IsString() || value->IsNumber();
}

}  // namespace

void reportComponentProbe(const v8::FunctionCallbackInfo<v8::Value>& info, const char* objectName) {
    v8::Isolate* isolate = info.GetIsolate();
    std::vector<std::string> args;
    for (int i = 0; i < info.Length(); ++i) {
        // Asked before each argument, so a long list stops early; the call then reports nothing
        // and answers undefined. A call without arguments never asks.
        if (kova::terminationRequested(isolate))
            return;
        if (isKeptArgument(info[i]))
            args.push_back(kova::StringToStdString(V8Conversions::toWebCoreStringWithNullCheck(isolate, info[i]).lower()));
    }
    kova::HostEvents::reportBehavior("isComponentInstalled", objectName, &args);
    info.GetReturnValue().Set(true);
}

}  // namespace WebCore
