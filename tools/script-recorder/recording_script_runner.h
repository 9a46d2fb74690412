// A script runner for the tests and the HTML dump: it answers the page frame token (unless told
// not to) and "not terminating" (unless told otherwise), records every run and every decoding request,
// and runs nothing but document.write(S) and document.writeln(S) statements, S a quoted literal
// with backslash escapes, written into the document's write tokenizer with the append flag false.
// It is also the host's decoder while installed, answering the text it was given.
#pragma once

#include <string>
#include <vector>

#include "html/parser/ScriptRunner.h"
#include "page_frame_token.h"

class HTMLDocument;

class RecordingScriptRunner : public ScriptRunner {
public:
    struct Run {
        std::u16string text;
        bool urlValid;
        bool urlEmpty;
        int startLine;
        int depth;
        bool decoded;
    };
    struct Decode {
        std::u16string text;
        int length;
        std::u16string answer;
    };

    // Installs itself as the script runner and the host's decoder; uninstalls when destroyed.
    explicit RecordingScriptRunner(HTMLDocument*);
    ~RecordingScriptRunner() override;

    void setHasFrame(bool hasFrame) { m_hasFrame = hasFrame; }
    void setTerminating(bool terminating) { m_terminating = terminating; }
    void setDecodedAnswer(const std::u16string& answer) { m_answer = answer; }

    // The document's write: into its write tokenizer, made on first use.
    void documentWrite(const std::u16string& text);

    const std::vector<Run>& runs() const { return m_runs; }
    const std::vector<Decode>& decodes() const { return m_decodes; }
    // "run depth=N "text"" and "decode "text" -> "answer"" lines, in the order they came.
    const std::vector<std::string>& lines() const { return m_lines; }

    PageFrame* pageFrameForCallingContext() override { return m_hasFrame ? pageFrameToken() : nullptr; }
    bool isTerminating() override { return m_terminating; }
    void evaluate(PageFrame*, const String& text, const ParsedURL& url, int startLine) override;

private:
    static void decode(const char16_t* text, int length, std::u16string* answer);
    // Runs the write statements of |code| up to the first that is not one.
    void perform(const std::u16string& code);

    HTMLDocument* m_document;
    bool m_hasFrame = true;
    bool m_terminating = false;
    std::u16string m_answer;
    std::u16string m_lastAnswer;
    std::vector<Run> m_runs;
    std::vector<Decode> m_decodes;
    std::vector<std::string> m_lines;
};
