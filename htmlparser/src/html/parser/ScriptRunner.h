// The script engine as the tokenizer sees it while parsing: the page frame of the calling script
// context, whether execution is being terminated, and the run of a script text. Until the
// bindings install their runner, nothing is installed and the answer is "no page frame", so no
// script runs during parsing.
#pragma once

#include "platform/ParsedURL.h"
#include "platform/String.h"

class PageFrame;

class ScriptRunner {
public:
    virtual ~ScriptRunner() = default;
    // Null while execution is being terminated or the calling window is not its frame's.
    virtual PageFrame* pageFrameForCallingContext() = 0;
    virtual bool isTerminating() = 0;
    // Runs the text on the frame; errors are the runner's own business, the result is dropped.
    virtual void evaluate(PageFrame*, const String& text, const ParsedURL& url, int startLine) = 0;

    // The runner in use, or null; install(nullptr) returns to "no page frame".
    static void install(ScriptRunner*);
    static ScriptRunner* installed();
};
