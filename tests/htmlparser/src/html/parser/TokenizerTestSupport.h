// Runs markup through a tokenizer into a recording sink, as the host writes it.
#pragma once

#include <string>
#include <vector>

#include "dom/Document.h"
#include "html/parser/HTMLTokenizer.h"
#include "html/parser/RecordingTokenSink.h"
#include "../../dom/DomStandIns.h"
#include "os/utf8_conversion.h"

namespace tokenizertest {

inline std::u16string wide(const std::string& text)
{
    return OS::wideFromUtf8(text);
}

// The length is passed along, so the end of the text does not depend on a terminator.
inline String string(const std::u16string& text)
{
    return String(text.data(), static_cast<unsigned>(text.size()));
}

// A document, its tokenizer and the sink recording what the tokenizer hands over.
class TokenizerRun {
public:
    explicit TokenizerRun(bool quirks = true)
        : m_document(Document::create(nullptr, false))
    {
        m_document->setParseMode(quirks ? Document::Compat : Document::Strict);
        auto sink = std::make_unique<RecordingTokenSink>();
        // The raw pointer is taken before the move, because the tokenizer owns the sink
        // afterwards. The sink also needs the tokenizer, which exists only once it has been given
        // the sink, so that link is made last.
        m_sink = sink.get();
        m_tokenizer = std::make_unique<HTMLTokenizer>(m_document.get(), std::move(sink));
        m_sink->setTokenizer(m_tokenizer.get());
    }

    // Writes |source| in pieces of |chunk| units (0: one write), each followed by addToCounter.
    void write(const std::u16string& source, size_t chunk = 0)
    {
        // The lower bound of 1 keeps the step from being 0; an empty source still writes nothing,
        // as the loop does not run. Five units with a chunk of 2 go out as 2, 2 and 1.
        const size_t size = chunk ? chunk : std::max<size_t>(source.size(), 1);
        for (size_t at = 0; at < source.size(); at += size) {
            const size_t length = std::min(size, source.size() - at);
            m_tokenizer->write(SegmentedInput(string(source.substr(at, length))), true);
            m_tokenizer->addToCounter(static_cast<int>(length));
        }
    }
    // Pieces are measured after conversion, in UTF-16 units and not UTF-8 bytes, so a chunk of 1
    // also splits surrogate pairs.
    void write(const std::string& source, size_t chunk = 0) { write(wide(source), chunk); }
    void finish() { m_tokenizer->finish(false); }

    // The tokenizer's line number is added as a last entry, so comparing the lines checks the line
    // count as well.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> result = m_sink->lines();
        result.push_back("line " + std::to_string(m_tokenizer->lineNumber()));
        return result;
    }
    HTMLTokenizer& tokenizer() { return *m_tokenizer; }
    RecordingTokenSink& sink() { return *m_sink; }
    Document& document() { return *m_document; }

private:
    // Members are destroyed in reverse order: the tokenizer goes first, while the document it was
    // given by raw pointer is still held. |m_sink| points into the tokenizer's property and is not
    // deleted here.
    CountedPtr<Document> m_document;
    RecordingTokenSink* m_sink;
    std::unique_ptr<HTMLTokenizer> m_tokenizer;
};

inline std::vector<std::string> tokenize(const std::string& markup, size_t chunk = 0, bool quirks = true)
{
    TokenizerRun run(quirks);
    run.write(markup, chunk);
    run.finish();
    // The lines are read after finish(), so they include what the tokenizer hands over only at the
    // end of input.
    return run.lines();
}

inline std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

}  // namespace tokenizertest
