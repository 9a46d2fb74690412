// Turns HTML source into tokens and hands each, the moment it is complete, to the tree builder.
// Everything that must survive from one write to the next lives in the state word and the fields
// below, so a tag, a value, a comment or a reference may be split across any number of writes.
#pragma once

#include <cstdint>
#include <memory>

#include "html/parser/SegmentedInput.h"
#include "html/parser/TokenRecord.h"
#include "html/parser/TitleSearchMemo.h"
#include "html/parser/TokenSink.h"
#include "html/parser/Tokenizer.h"
#include "html/parser/UnitBuffer.h"
#include "platform/ASCIICType.h"
#include "platform/WorkInterruption.h"
#include "platform/timers/Timer.h"

class Document;

class HTMLTokenizer : public Tokenizer {
public:
    // A tokenizer of the document whose tree builder is |treeBuilder|.
    HTMLTokenizer(Document*, std::unique_ptr<TokenSink> treeBuilder);
    ~HTMLTokenizer() override;

    void write(const SegmentedInput& source, bool appendData) override;
    void finish(bool keepOpen) override;
    bool isWaitingForScripts() const override { return m_state & WaitingForScripts; }
    void stopParsing() override;
    bool processingData() const override { return m_timer.isActive() || m_inWrite; }
    int executingScript() const override { return m_scriptDepth; }
    void addToCounter(int count) override { m_sourceOffsetBase += count; }
    int lineNumber() const override { return m_currentLine; }
    int columnNumber() const override { return 1; }
    bool isHTMLTokenizer() const override { return true; }
    void setForceSynchronous(bool);

    TokenSink* treeBuilder() const { return m_treeBuilder.get(); }

private:
    using State = uint32_t;
    enum : State {
        TagStateMask = 0xF,
        ReferenceStateShift = 4,
        ReferenceStateMask = 0x70,
        InScript = 0x80,
        InStyle = 0x100,
        InXmp = 0x400,
        InTitle = 0x800,
        InPlainText = 0x1000,
        InProcessingInstruction = 0x2000,
        InComment = 0x4000,
        InTextArea = 0x8000,
        Escaped = 0x10000,
        InServer = 0x20000,
        SkipLF = 0x40000,
        StartTagPending = 0x80000,
        DiscardLF = 0x100000,
        AllowYield = 0x200000,
        WaitingForScripts = 0x400000,
        ForceSynchronous = 0x800000,
        InIFrame = 0x1000000,
        InDoctype = 0x2000000,
        SpecialMask = 0x30AFDFF,
        RawTextMask = 0x1008D80,
    };
    enum TagState {
        NoTag, TagName, BeforeAttributeName, AttributeName, BeforeEquals, BeforeValue, QuotedValue,
        UnquotedValue, BeforeClose
    };
    enum Quote { NoQuote, SingleQuote, DoubleQuote };
    static constexpr unsigned nameCapacity = 1024;

    static int tagState(State state) { return state & TagStateMask; }
    static State withTagState(State state, int tag) { return (state & ~TagStateMask) | tag; }
    static int referenceState(State state) { return (state & ReferenceStateMask) >> ReferenceStateShift; }
    static State withReferenceState(State state, int reference)
    {
        return (state & ~ReferenceStateMask) | (static_cast<State>(reference) << ReferenceStateShift);
    }

    void resetForStart();
    void clearBuffers();
    void endParsing();
    void timerFired(WebCore::Timer<HTMLTokenizer>*);
    // Any buffer that cannot grow ends parsing: nothing is written past a buffer.
    bool reserveToken(size_t count);
    bool reserveRawText(size_t count);
    void stopForLackOfRoom();
    // Whether the readers go on: input is left and the work was not asked to stop. A stop, asked
    // every few thousand units, drops the rest of the input, which ends every reader's loop.
    bool inputLeft()
    {
        if (m_input.isEmpty())
            return false;
        if (!m_interruption.stop())
            return true;
        m_input.clear();
        return false;
    }

    State processSpecial(State);
    State processText(State);
    State dispatchStartTag(State);
    TokenResult emitToken(bool exempt);

    // Tags and attributes.
    State readTag(State);
    State readTagName(State);
    // Reads lower-cased name units until one that |ends| the name; true when the name is
    // complete (ended, or the buffer full), false when the input ran out first.
    bool readNameUnits(bool (*ends)(Utf16Unit));
    State completeTagName(State);
    State readAttributeName(State);
    State readBeforeEquals(State, bool& lastWasSlash);
    State readValue(State, bool quoted);
    State endValue(State, bool trimLineBreaks);
    State readBeforeClose(State);
    State finishTag(State);
    void appendName(Utf16Unit unit)
    {
        if (m_nameLength < nameCapacity)
            m_nameBuffer[m_nameLength++] = unit;
    }
    void addAttribute(const InternedString& value);
    bool inQuirksMode() const;
    void consumeCounting() { m_input.advance(m_currentLine); }

    // Raw text, comments, declarations and character references.
    State readRawText(State);
    State readComment(State);
    State readDoctype(State);
    State readProcessingInstruction(State);
    State readServerBlock(State);
    State readPlainText(State);
    State readCharacterReference(State, UnitBuffer& destination, bool start, bool inTag);
    State handleScriptEnd(State);
    // Runs a written script when a page frame answers; the set-aside input waits meanwhile.
    void runScript(String scriptText);
    void copyRawText(size_t start, size_t count);
    bool reserveRawTextOrLog();
    // Appends the current unit to the raw text; false when the buffer cannot grow.
    bool takeIntoRawText();
    State endRawText(State);
    // What decides how the raw-text reader reads on, |lastDecoded| the raw-text length at the
    // last decoded reference (-1 for none).
    TitleSearchMemo::ReaderState rawTextReaderState(State, long lastDecoded) const;
    State endDoctype(State, bool handOver);

    // Parse limits and filtered modes.
    bool allowStartTag();
    int parseModeOption() const;
    bool filteredMode() const { return parseModeOption() != 0; }
    bool nameKept(const String&) const;
    bool tokenDropped(bool exempt) const;

    TokenRecord m_token;
    UnitBuffer m_tokenBuffer;
    int m_quote = NoQuote;
    uint32_t m_referenceValue = 0;
    State m_state = 0;
    DoctypeRecord m_doctype;
    int m_doctypeSearch = 0;
    int m_systemSearch = 0;
    bool m_brokenServer = false;
    InternedString m_attributeName;
    UnitBuffer m_rawText;
    size_t m_rawTextResync = 0;
    // Raw-text length at the last reference decoded into the input; -1 for none.
    long m_rawTextDecodedAt = -1;
    int m_commentSearch = 0;
    const char* m_endTagStopper = "";
    unsigned m_endTagStopperLength = 0;
    bool m_noMoreData = false;
    SegmentedInput m_pendingInput;
    int m_scriptDepth = 0;
    CountedPtr<Node> m_scriptElement;
    bool m_brokenComments = false;
    int m_currentLine = 0;
    int m_scriptStartLine = 0;
    WebCore::Timer<HTMLTokenizer> m_timer;
    Utf16Unit m_nameBuffer[nameCapacity + 2];
    unsigned m_nameLength = 0;
    SegmentedInput m_input;
    TitleSearchMemo m_titleSearch;
    Document* m_document;
    std::unique_ptr<TokenSink> m_treeBuilder;
    bool m_inWrite = false;
    bool m_endingParsing = false;
    // Asked again from each outermost write on.
    WorkInterruption::Poll m_interruption;
};
