#include "WebCore/bindings/v8/WebCoreStringResource.h"

#include <mutex>
#include <unordered_set>

#include "engine/collection_forbidden.h"
#include "engine/engine_runtime.h"

namespace WebCore {

namespace {

// Resources die inside garbage collection; the set takes a lock of its own.
std::mutex& resourcesMutex() {
    static std::mutex mutex;
    return mutex;
}
std::unordered_set<const void*>& liveResources() {
    static auto* resources = new std::unordered_set<const void*>;
    return *resources;
}

}  // namespace

WebCoreStringResource::WebCoreStringResource(v8::Isolate* isolate, const String& string) : string_(string) {
    {
        std::lock_guard<std::mutex> lock(resourcesMutex());
        liveResources().insert(this);
    }
    reportedBytes_ = static_cast<int64_t>(string_.length()) * static_cast<int64_t>(sizeof(Utf16Unit));
    isolate->AdjustAmountOfExternalAllocatedMemory(reportedBytes_);
}

// The engine disposes its resources on the isolate's thread; one disposed as the isolate goes
// (no longer the emulation isolate then) has nothing to give back to.
WebCoreStringResource::~WebCoreStringResource() {
    {
        std::lock_guard<std::mutex> lock(resourcesMutex());
        liveResources().erase(this);
    }
    if (reportedBytes_)
        if (v8::Isolate* isolate = kova::EngineRuntime::isolateOfThisThread())
            isolate->AdjustAmountOfExternalAllocatedMemory(-reportedBytes_);
}

void WebCoreStringResource::Dispose() {
    kova::CollectionForbidden inDisposal;
    delete this;
}

const InternedString& WebCoreStringResource::internedString() {
    if (interned_.isNull())
        interned_ = InternedString(string_);
    return interned_;
}

bool WebCoreStringResource::isOurs(const v8::String::ExternalStringResource* resource) {
    std::lock_guard<std::mutex> lock(resourcesMutex());
    return liveResources().count(resource) != 0;
}

size_t WebCoreStringResource::liveCount() {
    std::lock_guard<std::mutex> lock(resourcesMutex());
    return liveResources().size();
}

WebCoreStringResource* WebCoreStringResource::ofString(v8::Local<v8::String> string) {
    if (!string->IsExternalTwoByte())
        return nullptr;
    v8::String::ExternalStringResource* resource = string->GetExternalStringResource();
    return isOurs(resource) ? static_cast<WebCoreStringResource*>(resource) : nullptr;
}

}  // namespace WebCore
