#include "WebCore/bindings/v8/custom/V8VMLElementCustom.h"

#include <string>
#include <vector>

#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "WebCore/bindings/v8/custom/NodeOfHolder.h"
#include "dom/Element.h"
#include "events/host_events.h"
#include "events/text_conversions.h"

namespace WebCore {

void vmlSelfGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    try {
        if (Element* element = nodeOfHolder<Element>(info.Holder()))
            info.GetReturnValue().Set(toV8(info.GetIsolate(), element));
    } catch (...) {
        info.GetReturnValue().SetUndefined();
    }
}

void reportVMLWrite(const v8::PropertyCallbackInfo<void>& info, v8::Local<v8::Value> value, const char* name,
                    const char* objectName) {
    try {
        if (!nodeOfHolder<Element>(info.Holder()))
            return;
        std::vector<std::string> args = {
            kova::StringToStdString(V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), value))};
        kova::HostEvents::reportBehavior(name, objectName, &args);
    } catch (...) {
    }
}

}  // namespace WebCore
