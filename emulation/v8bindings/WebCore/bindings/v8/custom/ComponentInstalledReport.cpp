/*
 * Walks the arguments once in call order, builds a list of narrow lower-cased strings from the
 * kept ones, and sends that list as one behavior event before setting the return value.
 */
#include "WebCore/bindings/v8/custom/ComponentInstalledReport.h"

#include <string>
#include <vector>

#include "WebCore/bindings/v8/V8Conversions.h"
#include "events/host_events.h"
#include "events/text_conversions.h"

namespace WebCore {

namespace {

bool isKept(v8::Local<v8::Value> value) {
    return value->IsBoolean() || value->IsDate() || value->IsString() || value->IsNumber();
}

}  // namespace

void reportComponentInstalled(const v8::FunctionCallbackInfo<v8::Value>& info, const char* objectName) {
    std::vector<std::string> args;
    for (int i = 0; i < info.Length(); ++i) {
        // Other kinds are dropped without a placeholder, so positions can shift: ("A", {}, 7)
        // reports "a" and "7".
        if (isKept(info[i]))
            args.push_back(kova::StringToStdString(V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), info[i]).lower()));
    }
    kova::HostEvents::reportBehavior("isComponentInstalled", objectName, &args);
    info.GetReturnValue().Set(true);
}

}  // namespace WebCore
