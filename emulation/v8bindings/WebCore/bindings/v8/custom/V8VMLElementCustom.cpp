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
    withNodeOfHolder<Element>(info, [&](Element* element) { info.GetReturnValue().Set(toV8(info.GetIsolate(), element)); });
}

void reportVMLWrite(const v8::PropertyCallbackInfo<void>& info, v8::Local<v8::Value> value, const char* name,
                    const char* objectName) {
    withNodeOfHolder<Element>(info, [&](Element*) {
        std::vector<std::string> args = {
            kova::StringToStdString(V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), value))};
        kova::HostEvents::reportBehavior(name, objectName, &args);
    });
}

}  // namespace WebCore
