// The resource behind an external script string that shows a DOM String's body. Only resources
// made here count as ours: every live one is in a set, and an external string whose resource is
// not in it is treated as foreign (copied, its resource never read).
#pragma once

#include <v8.h>

#include "platform/InternedString.h"
#include "platform/String.h"

namespace WebCore {

class WebCoreStringResource final : public v8::String::ExternalStringResource {
public:
    // Registers itself as ours; holds one reference on the String's body, whose size the isolate
    // counts as external memory while the resource lives.
    WebCoreStringResource(v8::Isolate* isolate, const String& string);
    ~WebCoreStringResource() override;

    // The engine is done with the string, often inside a collection: no engine call, just the
    // release.
    void Dispose() override;
    const uint16_t* data() const override { return reinterpret_cast<const uint16_t*>(string_.characters()); }
    size_t length() const override { return string_.length(); }

    const String& webcoreString() const { return string_; }
    // The interned form, made on first request.
    const InternedString& internedString();

    // The resource of an external two-byte string when it is one of ours, else null.
    static WebCoreStringResource* ofString(v8::Local<v8::String> string);
    // Whether the address belongs to a live resource made here.
    static bool isOurs(const v8::String::ExternalStringResource* resource);
    static size_t liveCount();

private:
    String string_;
    InternedString interned_;
    int64_t reportedBytes_ = 0;
};

}  // namespace WebCore
