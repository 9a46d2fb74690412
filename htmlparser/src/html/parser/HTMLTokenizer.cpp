/*
 * Drives the tokenizing: write() joins new text to the unread input and loops over it, with
 * processText() taking plain text and processSpecial() choosing a reader while a special state bit
 * is set. Text gathers in m_tokenBuffer until emitToken() hands it to the tree builder in m_token.
 * The loop works on a local copy of the state word and stores it at the end, so the next write
 * resumes in mid-construct. finish() flushes an unterminated comment or server block, after which
 * endParsing() runs at once or is left to a later write.
 */
#include "html/parser/HTMLTokenizer.h"

#include "dom/Document.h"

namespace {
constexpr size_t initialTokenCapacity = 254;
constexpr size_t roomPerCharacter = 10;
// finish() re-writes an unterminated comment; text that keeps re-opening one is handed over as
// plain text after this many passes.
constexpr int maxFlushPasses = 16;
}  // namespace

HTMLTokenizer::HTMLTokenizer(Document* document, std::unique_ptr<TokenSink> treeBuilder)
    : m_timer(this, &HTMLTokenizer::timerFired)
    , m_document(document)
    , m_treeBuilder(std::move(treeBuilder))
{
    m_token.reset();
    resetForStart();
}

HTMLTokenizer::~HTMLTokenizer()
{
    clearBuffers();
}

void HTMLTokenizer::resetForStart()
{
    m_scriptDepth = 0;
    m_state &= ~WaitingForScripts;
    clearBuffers();
    // Without a token buffer write() returns at once, so a failed allocation also marks the
    // tokenizer stopped.
    if (!m_tokenBuffer.allocate(initialTokenCapacity))
        m_stopped = true;
    m_quote = NoQuote;
    m_commentSearch = 0;
    m_state = withReferenceState(m_state, 0);
    m_pendingInput.clear();
    m_noMoreData = m_brokenComments = m_brokenServer = false;
    m_currentLine = m_scriptStartLine = 0;
}

void HTMLTokenizer::clearBuffers()
{
    m_tokenBuffer.release();
    m_rawText.release();
    // This is a position in the raw text, so it must go whenever that buffer goes.
    m_rawTextResync = 0;
    m_timer.stop();
    m_state &= ~(AllowYield | ForceSynchronous);
    m_token.reset();
    m_doctype.reset();
    m_doctypeSearch = 0;
}

void HTMLTokenizer::setForceSynchronous(bool force)
{
    m_state = force ? m_state | ForceSynchronous : m_state & ~ForceSynchronous;
}

void HTMLTokenizer::stopParsing()
{
    Tokenizer::stopParsing();
    m_timer.stop();
}

void HTMLTokenizer::timerFired(WebCore::Timer<HTMLTokenizer>*)
{
    // An empty write adds no text and only resumes the loop over what m_input still holds.
    write(SegmentedInput(), true);
}

// Makes room before units are appended. On failure parsing is stopped and the input emptied, so
// callers can just return.
bool HTMLTokenizer::reserveToken(size_t count)
{
    if (m_tokenBuffer.exists() && m_tokenBuffer.reserve(count))
        return true;
    stopForLackOfRoom();
    return false;
}

bool HTMLTokenizer::reserveRawText(size_t count)
{
    if (m_rawText.exists() ? m_rawText.reserve(count) : m_rawText.allocate(count))
        return true;
    stopForLackOfRoom();
    return false;
}

void HTMLTokenizer::stopForLackOfRoom()
{
    stopParsing();
    // With no input left inputLeft() is false, which ends the loops of the readers still on the
    // stack.
    m_input.clear();
}

void HTMLTokenizer::write(const SegmentedInput& source, bool appendData)
{
    m_lastWriteFromScript = !appendData;
    if (!m_tokenBuffer.exists() || m_stopped || m_endingParsing)
        return;
    m_titleSearch.forget();
    SegmentedInput copy(source);
    if (m_scriptDepth > 0) {
        // Text that arrives while scripts run counts no lines, whether a script or the host wrote
        // it.
        copy.stopCountingLines();
        // The host's text follows everything set aside while scripts run, the page text first.
        if (appendData) {
            m_pendingInput.append(copy);
            return;
        }
    }
    if (!m_input.isEmpty())
        m_input.append(copy);
    else
        m_input = copy;
    // While the timer is pending the text is only queued.
    if (m_timer.isActive())
        return;

    // A script run by the tree builder can write again from inside the loop. Restoring the old
    // value keeps the outer write marked as running, and nested writes share its interruption
    // poll.
    const bool wasInWrite = m_inWrite;
    m_inWrite = true;
    if (!wasInWrite)
        m_interruption = WorkInterruption::Poll();
    State state = m_state;
    try {
        while (!m_noMoreData && inputLeft()) {
            if (!reserveToken(roomPerCharacter))
                break;
            // The CR has already produced a line break, so an LF right after it is dropped, even
            // when it opens the next write: "a", CR, LF, "b" gives one break.
            if (state & SkipLF) {
                state &= ~(SkipLF | AllowYield);
                if (*m_input == '\n') {
                    m_input.advance();
                    continue;
                }
            } else {
                state &= ~AllowYield;
            }
            state = (state & SpecialMask) ? processSpecial(state) : processText(state);
        }
    } catch (...) {
        m_inWrite = wasInWrite;  // a write that could not allocate leaves the tokenizer open to the next
        throw;
    }
    m_inWrite = wasInWrite;
    m_state = state;
    // Counterpart of the test in finish(): whatever held the end back there is asked again here,
    // by the outermost write alone.
    if (m_noMoreData && !wasInWrite && !(state & WaitingForScripts) && !m_scriptDepth && !m_timer.isActive())
        endParsing();
}

// The order matters. A reference can sit inside a tag or raw text and must be completed first, and
// raw text comes before comments because its reader resumes a comment within it. Once the other
// bits are ruled out, only StartTagPending is left.
HTMLTokenizer::State HTMLTokenizer::processSpecial(State state)
{
    if (state & ReferenceStateMask) {
        const bool inRawText = state & (InTextArea | InTitle | InIFrame);
        return readCharacterReference(state, inRawText && !tagState(state) ? m_rawText : m_tokenBuffer, false,
                                      tagState(state));
    }
    if (state & InPlainText)
        return readPlainText(state);
    if (state & RawTextMask)
        return readRawText(state);
    if (state & InComment)
        return readComment(state);
    if (state & InDoctype)
        return readDoctype(state);
    if (state & InServer)
        return readServerBlock(state);
    if (state & InProcessingInstruction)
        return readProcessingInstruction(state);
    if (tagState(state))
        return readTag(state);
    return dispatchStartTag(state);
}

HTMLTokenizer::State HTMLTokenizer::processText(State state)
{
    const Utf16Unit c = *m_input;
    // A pushed '&' or '<' is plain text and starts neither a reference nor a tag.
    const bool pushed = m_input.hasPushedCharacter();
    if (c == '&' && !pushed) {
        m_input.advance();
        return readCharacterReference(state, m_tokenBuffer, true, false);
    }
    if (c == '<' && !pushed) {
        // allowStartTag() looks at the units behind the '<', so it must run before the advance. A
        // refusal also drops the text gathered so far.
        if (allowStartTag())
            state |= StartTagPending;
        else
            m_tokenBuffer.setLength(0);
        m_input.advance();
        return state & ~DiscardLF;
    }
    if (c == '\n' || c == '\r') {
        // Drops one line break after a processing instruction. A dropped CR still sets SkipLF
        // below, so the LF of a pair goes with it.
        if (state & DiscardLF) {
            state &= ~DiscardLF;
            m_input.advance();
        } else {
            m_tokenBuffer.append('\n');
            if (c == '\r' && m_input.currentSegmentCountsLines())
                ++m_currentLine;
            consumeCounting();
        }
        return c == '\r' ? state | SkipLF : state;
    }
    m_tokenBuffer.append(c);
    m_input.advanceOnSameLine();
    return state & ~DiscardLF;
}

HTMLTokenizer::State HTMLTokenizer::dispatchStartTag(State state)
{
    state &= ~StartTagPending;
    const Utf16Unit c = *m_input;
    if (c == '?') {
        m_quote = NoQuote;
        return readProcessingInstruction(state | InProcessingInstruction);
    }
    if (c == '%' && !m_brokenServer) {
        m_quote = NoQuote;
        return readServerBlock(state | InServer);
    }
    if (c == '!')
        m_commentSearch = m_doctypeSearch = 1;
    else if (c != '/' && !isASCIIUpper(c) && !isASCIILower(c)) {
        // The '<' was consumed earlier and is put back as text, while the current unit waits for
        // the next turn: "a < b" stays as it is.
        m_tokenBuffer.append('<');
        return state;
    }
    // Hands over the text in front of the tag, which frees the buffer and m_token for the tag
    // itself.
    emitToken(false);
    m_nameLength = 0;
    return readTag(withTagState(state, TagName));
}

TokenResult HTMLTokenizer::emitToken(bool exempt)
{
    if (m_tokenBuffer.length()) {
        m_token.text = String::adoptBody(StringData::createStrippingNullCharacters(
            m_tokenBuffer.data(), static_cast<unsigned>(m_tokenBuffer.length())));
        // Buffered text makes a text token unless the caller named it a comment.
        if (m_token.tagName != commentInterned)
            m_token.tagName = textInterned;
    } else if (m_token.tagName.isNull()) {
        m_token.reset();
        return {};
    }
    m_tokenBuffer.setLength(0);
    TokenResult result;
    if (!tokenDropped(exempt) && !m_stopped)
        result = m_treeBuilder->parseToken(m_token);
    m_token.reset();
    return result;
}

void HTMLTokenizer::finish(bool keepOpen)
{
    for (int pass = 1; (m_state & (InComment | InServer)) && m_rawText.length(); ++pass) {
        // Once marked broken, a comment outside script and style ends at a plain '>', and "<%" no
        // longer opens a block. This lets the re-written text get further than before.
        const bool comment = m_state & InComment;
        (comment ? m_brokenComments : m_brokenServer) = true;
        const Utf16Unit* units = m_rawText.data();
        size_t start = 0;
        String text;
        if (m_state & (InScript | InStyle | InTextArea)) {
            text = String(units, static_cast<unsigned>(m_rawText.length()));
        } else if (!comment) {
            // The '<' never entered the raw text, which starts at the '%'.
            text = String("<");
            text.append(units, static_cast<unsigned>(m_rawText.length()));
        } else {
            while (start < m_rawText.length() && units[start] != '>')
                ++start;
            // Text up to the first '>' is dropped: "a>b" leaves "b". With no '>' the whole text is
            // kept.
            start = start < m_rawText.length() ? start + 1 : 0;
            text = String(units + start, static_cast<unsigned>(m_rawText.length() - start));
        }
        // Buffer and state bits are cleared first, so the write below reads the text afresh.
        m_rawText.release();
        m_rawTextResync = 0;
        m_state &= ~(InComment | InServer);
        if (text.isEmpty())
            continue;
        if (pass <= maxFlushPasses) {
            write(SegmentedInput(text), true);
            continue;
        }
        // Reached on pass 17. The state bits are clear and nothing is read again, so the loop ends
        // here.
        if (reserveToken(text.length())) {
            for (unsigned i = 0; i < text.length(); ++i)
                m_tokenBuffer.append(text[i]);
            emitToken(false);
        }
    }
    m_noMoreData = true;
    if (m_inWrite || (m_state & WaitingForScripts) || m_scriptDepth || m_timer.isActive() || keepOpen)
        return;
    endParsing();
}

void HTMLTokenizer::endParsing()
{
    m_timer.stop();
    if (m_tokenBuffer.exists()) {
        // Makes write() return at once, so nothing the last token sets off can add input.
        m_endingParsing = true;
        // Inside an unfinished tag the buffer holds part of that tag and not text, so it is
        // discarded.
        if (!tagState(m_state))
            emitToken(false);
        m_rawText.release();
        m_rawTextResync = 0;
        m_tokenBuffer.release();
        m_endingParsing = false;
    }
    m_treeBuilder->finishParsing();
}

// Copies up to |count| units and stops early at the end of the raw text. If room runs out, what
// was copied so far stays in the token buffer.
void HTMLTokenizer::copyRawText(size_t start, size_t count)
{
    for (size_t i = start; i < start + count && i < m_rawText.length(); ++i) {
        if (!reserveToken(10))
            return;
        m_tokenBuffer.append(m_rawText[i]);
    }
}

bool HTMLTokenizer::inQuirksMode() const
{
    return m_document && m_document->parseMode() == Document::Compat;
}
