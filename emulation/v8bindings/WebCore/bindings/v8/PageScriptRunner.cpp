/*
 * Connects the HTML parser to V8: it finds the calling context's frame, tells whether execution is
 * being terminated and hands script text to the frame's proxy. One static instance serves as the
 * runner from installForPages() until uninstall() puts null in its place.
 */
#include "WebCore/bindings/v8/PageScriptRunner.h"

#include <v8.h>

#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8Proxy.h"

namespace WebCore {

PageFrame* PageScriptRunner::pageFrameForCallingContext() {
    // The parser may run outside the engine (a host's document): no isolate, no frame.
    if (!v8::Isolate::TryGetCurrent())
        return nullptr;
    return V8Proxy::retrievePageFrameForCallingContext();
}

bool PageScriptRunner::isTerminating() {
    v8::Isolate* isolate = v8::Isolate::TryGetCurrent();
    return isolate && isolate->IsExecutionTerminating();
}

void PageScriptRunner::evaluate(PageFrame* frame, const String& text, const ParsedURL& url, int startLine) {
    // A detached frame has no proxy, so its script is dropped.
    if (!frame || !frame->proxy())
        return;
    v8::HandleScope scope(v8::Isolate::GetCurrent());
    frame->proxy()->evaluate(ScriptSource{ text, url, startLine });
}

void PageScriptRunner::installForPages() {
    static PageScriptRunner runner;
    ScriptRunner::install(&runner);
}

void PageScriptRunner::uninstall() { ScriptRunner::install(nullptr); }

}  // namespace WebCore
