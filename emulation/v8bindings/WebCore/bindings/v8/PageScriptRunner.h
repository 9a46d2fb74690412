// The HTML parser's script runner in a page: a script that a running script writes runs at once
// on the page frame of the calling context, through that frame's proxy, so it counts towards the
// proxy's nested-run limit and its errors are reported like any other script's.
#pragma once

#include "html/parser/ScriptRunner.h"

namespace WebCore {

class PageScriptRunner : public ScriptRunner {
public:
    PageFrame* pageFrameForCallingContext() override;
    bool isTerminating() override;
    void evaluate(PageFrame* frame, const String& text, const ParsedURL& url, int startLine) override;

    // The library's one runner: installed with the static tables, removed with them.
    static void installForPages();
    static void uninstall();
};

}  // namespace WebCore
