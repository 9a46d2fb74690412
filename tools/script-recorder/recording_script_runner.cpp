/*
 * Records script runs and decoding requests, and replays the writes found in the scripts. The
 * constructor puts the object in activeRunner and in two global hooks, through which evaluate and
 * the static decode are reached. decode leaves its answer in m_lastAnswer, and the next evaluate
 * compares its code with it to mark the run as decoded. evaluate logs the run and then has perform
 * pull statements from a StatementReader, passing each literal on to the document.
 */
#include "recording_script_runner.h"

#include "dom/HostLog.h"
#include "html/HTMLDocument.h"
#include "html/parser/Tokenizer.h"
#include "os/utf8_conversion.h"

namespace {

// Lets the static decode find its object. The destructor clears this and both hooks
// unconditionally, so the lifetimes of two runners must not overlap.
RecordingScriptRunner* activeRunner;

std::string quoted(const std::u16string& text)
{
    std::string out = "\"";
    for (const char16_t c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + static_cast<char>(c);
        else
            out += OS::utf8FromWide(std::u16string(1, c));
    }
    return out + "\"";
}

class StatementReader {
public:
    explicit StatementReader(const std::u16string& code) : m_code(code) {}

    // The next statement's text and whether it is writeln; false when none is left or it is not
    // a write statement.
    bool next(std::u16string& text, bool& newline)
    {
        while (m_at < m_code.size() && (m_code[m_at] == ';' || isSpace(m_code[m_at])))
            ++m_at;
        if (m_at == m_code.size())
            return false;
        if (take(u"document.writeln("))
            newline = true;
        else if (take(u"document.write("))
            newline = false;
        else
            return false;
        skipSpaces();
        if (!readLiteral(text))
            return false;
        skipSpaces();
        // A statement counts only with its closing parenthesis, so perform writes nothing for
        // document.write("a" without one.
        return take(u")");
    }

private:
    static bool isSpace(char16_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void skipSpaces()
    {
        while (m_at < m_code.size() && isSpace(m_code[m_at]))
            ++m_at;
    }
    bool take(const std::u16string& word)
    {
        // m_at never passes the end, so compare cannot throw; near the end it sees a shorter piece
        // and reports a mismatch. The position moves only on a full match, which lets next try
        // another word from the same place.
        if (m_code.compare(m_at, word.size(), word))
            return false;
        m_at += word.size();
        return true;
    }
    bool readLiteral(std::u16string& text)
    {
        if (m_at == m_code.size() || (m_code[m_at] != '"' && m_code[m_at] != '\''))
            return false;
        const char16_t quote = m_code[m_at++];
        text.clear();
        while (m_at < m_code.size() && m_code[m_at] != quote) {
            char16_t c = m_code[m_at++];
            // Taking the escaped character here keeps an escaped quote from ending the literal:
            // 'a\'b' reads as a'b. An escape not listed below yields the character itself.
            if (c == '\\' && m_at < m_code.size()) {
                c = m_code[m_at++];
                c = c == 'n' ? u'\n' : c == 't' ? u'\t' : c == 'r' ? u'\r' : c == '0' ? u'\0' : c;
            }
            text.push_back(c);
        }
        if (m_at == m_code.size())
            return false;
        ++m_at;
        return true;
    }

    // Held by reference, so the code must outlive the reader.
    const std::u16string& m_code;
    size_t m_at = 0;
};

}  // namespace

RecordingScriptRunner::RecordingScriptRunner(HTMLDocument* document)
    : m_document(document)
{
    activeRunner = this;
    ScriptRunner::install(this);
    HostLog::installDecoder(&RecordingScriptRunner::decode);
}

RecordingScriptRunner::~RecordingScriptRunner()
{
    ScriptRunner::install(nullptr);
    HostLog::installDecoder(nullptr);
    activeRunner = nullptr;
}

void RecordingScriptRunner::decode(const char16_t* text, int length, std::u16string* answer)
{
    RecordingScriptRunner* runner = activeRunner;
    if (!runner)
        return;
    const std::u16string given(text, static_cast<size_t>(length));
    *answer = runner->m_answer;
    runner->m_lastAnswer = runner->m_answer;
    runner->m_decodes.push_back({ given, length, runner->m_answer });
    runner->m_lines.push_back("decode " + quoted(given) + " -> " + quoted(runner->m_answer));
}

void RecordingScriptRunner::documentWrite(const std::u16string& text)
{
    m_document->write(String(text.data(), static_cast<unsigned>(text.size())));
}

void RecordingScriptRunner::evaluate(PageFrame*, const String& text, const ParsedURL& url, int startLine)
{
    const std::u16string code(text.characters(), text.length());
    // True when the code is a prefix of the last answer: after "abc", "ab" counts as decoded and
    // "abcd" does not. Clearing the answer next keeps it from marking a later run as well.
    const bool decoded = !m_lastAnswer.empty() && m_lastAnswer.compare(0, code.size(), code) == 0;
    m_lastAnswer.clear();
    const int depth = m_document->writeTokenizer() ? m_document->writeTokenizer()->executingScript() : 0;
    m_runs.push_back({ code, url.isValid(), url.string().isEmpty(), startLine, depth, decoded });
    m_lines.push_back("run depth=" + std::to_string(depth) + " " + quoted(code));
    // Comes after both records, so a run that these writes set off is listed after this one.
    perform(code);
}

void RecordingScriptRunner::perform(const std::u16string& code)
{
    StatementReader reader(code);
    std::u16string text;
    bool newline = false;
    while (reader.next(text, newline)) {
        documentWrite(text);
        if (newline)
            documentWrite(u"\n");
    }
}
