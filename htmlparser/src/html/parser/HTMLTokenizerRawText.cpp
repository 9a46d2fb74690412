// The readers of what is not plain markup: raw text of script, style, textarea, title, xmp and
// iframe elements, comments, DOCTYPEs, processing instructions, "<%" blocks and plaintext.
#include <algorithm>

#include "dom/HostLog.h"
#include "html/HTMLNames.h"
#include "html/parser/HTMLTokenizer.h"

namespace {

// A form feed is not in this set, so a DOCTYPE takes it as an ordinary unit.
bool isDoctypeSpace(Utf16Unit c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool endsWith(const UnitBuffer& buffer, const char* ascii, size_t length)
{
    if (buffer.length() < length)
        return false;
    const Utf16Unit* tail = buffer.data() + buffer.length() - length;
    for (size_t i = 0; i < length; ++i)
        if (tail[i] != static_cast<Utf16Unit>(ascii[i]))
            return false;
    return true;
}

// The caller must have checked that |length| units are there. Only the text is lower-cased, so
// |stopper| has to be lower case already.
bool matchesStopperIgnoringCase(const Utf16Unit* text, const char* stopper, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (toASCIILower(text[i]) != static_cast<UChar32>(stopper[i]))
            return false;
    return true;
}

}  // namespace

// Goes straight to reserve(), where reserveRawText() would allocate a missing buffer, and logs a
// failure before parsing stops.
bool HTMLTokenizer::reserveRawTextOrLog()
{
    if (m_rawText.reserve(11))
        return true;
    HostLog::write(4, u"Enlarge Script Buffer failed", "..\\htmlparser\\src\\html\\HTMLTokenizer.cpp", 360);
    stopForLackOfRoom();
    return false;
}

// Gathers the content of a raw text element in two phases. While m_rawTextResync is 0 it looks for
// the end tag's name; after that it looks for the '>' closing that tag. Both phases append to
// m_rawText, and endRawText() gets the text with the end tag cut off.
HTMLTokenizer::State HTMLTokenizer::readRawText(State state)
{
    // Set once per script, since later calls may start further down in the same one.
    if ((state & InScript) && !m_scriptStartLine)
        m_scriptStartLine = m_currentLine;
    // A comment split by the end of a write is resumed first. If it is still open, the loop below
    // does not run.
    if (state & InComment)
        state = readComment(state);
    long lastDecoded = m_rawTextDecodedAt;
    m_rawTextDecodedAt = -1;
    while (inputLeft() && !(state & (InComment | ReferenceStateMask))) {
        if (!reserveRawTextOrLog())
            return state;
        const Utf16Unit c = *m_input;
        const bool pushed = m_input.hasPushedCharacter();
        const long length = static_cast<long>(m_rawText.length());
        // The current unit is the second '-' of "<!--", which readComment() then takes. The last
        // test requires that none of the three units before it came from a reference. In a title
        // that begins "&lt;!--", the decode is noted at length 0 and the text is now 3 long; 0 < 0
        // fails, so no comment opens.
        if (!m_rawTextResync && !m_brokenComments && !(state & (InXmp | InScript)) && c == '-' && !pushed
            && endsWith(m_rawText, "<!-", 3) && lastDecoded < length - 3) {
            state = readComment(state | InComment);
            continue;
        }
        if (!m_rawTextResync && !(state & Escaped) && !pushed && (isASCIIWhitespace(c) || c == '/' || c == '>')
            && length >= static_cast<long>(m_endTagStopperLength)
            && matchesStopperIgnoringCase(m_rawText.data() + length - m_endTagStopperLength, m_endTagStopper,
                                          m_endTagStopperLength)
            && lastDecoded < length - static_cast<long>(m_endTagStopperLength)) {
            // Keeps the start of the end tag plus one, so that it is nonzero even for an empty
            // element. With "abc" and a stopper of 7 units the length is 10 and this becomes 4.
            // The cut at '>' then leaves 4 - 1 = 3 units. The current unit is not consumed, as it
            // may be that '>'.
            m_rawTextResync = length - m_endTagStopperLength + 1;
            m_quote = NoQuote;
            continue;
        }
        if (m_rawTextResync && m_quote == NoQuote && c == '>') {
            m_input.advance();
            // The resync position is shared with nested writes: never past the text itself.
            m_rawText.setLength(std::min(m_rawTextResync - 1, m_rawText.length()));
            m_rawTextResync = 0;
            return endRawText(state);
        }
        // Within the end tag a '>' between quotes does not close it. The other kind of quote
        // inside an open one is ignored, and a line break ends the quote, so a stray one cannot
        // swallow the rest of the input.
        if (m_rawTextResync && !(state & Escaped)) {
            if (c == '"')
                m_quote = m_quote == NoQuote ? DoubleQuote : m_quote == DoubleQuote ? NoQuote : m_quote;
            else if (c == '\'')
                m_quote = m_quote == NoQuote ? SingleQuote : m_quote == SingleQuote ? NoQuote : m_quote;
            else if (c == '\r' || c == '\n')
                m_quote = NoQuote;
        }
        // A backslash escapes the unit after it, and an escaped backslash escapes nothing: of two
        // in a row, the second clears the bit.
        state = !(state & Escaped) && c == '\\' ? state | Escaped : state & ~Escaped;
        if (!m_rawTextResync && (state & (InTextArea | InTitle | InIFrame)) && !pushed && c == '&'
            && !parseModeOption()) {
            m_input.advance();
            state = readCharacterReference(state, m_rawText, true, false);
            // A completed reference that left the raw text as long as before was decoded into the
            // input instead. The length is noted so that its characters cannot help to form a
            // comment opening or an end tag.
            if (static_cast<long>(m_rawText.length()) == length && !(state & ReferenceStateMask))
                lastDecoded = length;
            m_rawTextDecodedAt = -1;
            continue;
        }
        // The reserve at the top of the loop has already made room for this unit.
        m_rawText.append(c);
        consumeCounting();
        if (m_titleSearch.searching() && !m_input.isEmpty() && !m_input.hasPushedCharacter()
            && m_titleSearch.due(m_input.segmentPosition())
            && m_titleSearch.knownEmpty(m_input.segmentPosition(), rawTextReaderState(state, lastDecoded)))
            return state;
    }
    // A reference split between writes ends this call early. The noted length is stored so that
    // the next call still knows it.
    if (state & ReferenceStateMask)
        m_rawTextDecodedAt = lastDecoded;
    return state;
}

// Reduces the reader to the facts that decide how it goes on, so that two places in the text can
// be compared.
TitleSearchMemo::ReaderState HTMLTokenizer::rawTextReaderState(State state, long lastDecoded) const
{
    TitleSearchMemo::ReaderState reader;
    reader.escaped = state & Escaped;
    if (m_rawTextResync) {
        // Only the quote and the escape decide where the end tag's '>' is.
        reader.inEndTag = true;
        reader.quote = static_cast<unsigned>(m_quote);
        return reader;
    }
    const size_t length = m_rawText.length();
    // The same distance the end tag test relies on: text 12 long with a decode noted at 9 gives 3.
    // Beyond farDistance the exact value is dropped, and with no decode the field keeps its
    // default.
    if (lastDecoded >= 0)
        reader.decodedDistance = static_cast<unsigned>(
            std::min<size_t>(length - static_cast<size_t>(lastDecoded), TitleSearchMemo::farDistance));
    // Just the last units matter, as an opening or a stopper is matched against the end of the
    // text.
    reader.tailLength = static_cast<unsigned>(std::min<size_t>(length, TitleSearchMemo::tailCapacity));
    std::copy_n(m_rawText.data() + length - reader.tailLength, reader.tailLength, reader.tail);
    return reader;
}

HTMLTokenizer::State HTMLTokenizer::endRawText(State state)
{
    if (state & InScript)
        return handleScriptEnd(state);
    struct Element {
        State bit;
        const QualifiedName& (*tag)();
    };
    static const Element elements[] = {
        { InStyle, HTMLNames::styleTag }, { InTextArea, HTMLNames::textareaTag }, { InTitle, HTMLNames::titleTag },
        { InXmp, HTMLNames::xmpTag }, { InIFrame, HTMLNames::iframeTag },
    };
    // Takes the name from the element's state bit. Should several bits be set, the last match in
    // the table wins.
    InternedString name;
    for (const Element& element : elements)
        if (state & element.bit)
            name = element.tag().localName();
    const bool exempt = !parseModeOption();
    // The content goes out first as a text token. emitToken() resets m_token, so the end tag's
    // name can only be set after that, and the now empty token buffer makes the second call send a
    // bare end tag.
    copyRawText(0, m_rawText.length());
    emitToken(exempt);
    m_token.tagName = name;
    m_token.isStartTag = false;
    emitToken(exempt);
    m_quote = NoQuote;
    // Empties the buffer but does not release it, because readRawText() expects one to exist.
    m_rawText.setLength(0);
    m_rawTextResync = 0;
    return state & ~RawTextMask;
}

bool HTMLTokenizer::takeIntoRawText()
{
    if (!reserveRawText(1))
        return false;
    m_rawText.append(*m_input);
    return true;
}

// Collects a comment, delimiter included, until a '>' that closes it. What was read stays in
// m_rawText when the input runs out, for the next write or for finish().
HTMLTokenizer::State HTMLTokenizer::readComment(State state)
{
    if (!reserveRawText(static_cast<size_t>(m_input.length()) + 10))
        return state;
    while (inputLeft()) {
        const Utf16Unit c = *m_input;
        if (!takeIntoRawText())
            return state;
        if (c == '>') {
            // In script and style a plain '>' is too common to close a comment, so the broken mode
            // does not apply there.
            const bool handleBroken = m_brokenComments && !(state & (InScript | InStyle));
            const size_t length = m_rawText.length();
            const Utf16Unit* units = m_rawText.data();
            // Counts the units of the closing delimiter, '>' included. "a-->" gives 3 and "a--!>"
            // gives 4, both leaving "a". A value of 1 means a plain '>', which closes nothing
            // unless broken comments are handled.
            size_t endLength = 1;
            if (length > 2 && units[length - 3] == '-' && units[length - 2] == '-')
                endLength = 3;
            else if (length >= 4 && units[length - 4] == '-' && units[length - 3] == '-' && units[length - 2] == '!')
                endLength = 4;
            if (handleBroken || endLength > 1) {
                m_input.advance();
                // Inside a raw text element the comment is content: it stays in the buffer with
                // its delimiter, and reading goes on as before.
                if (state & RawTextMask)
                    return state & ~InComment;
                const bool exempt = !parseModeOption();
                // A comment is sent as a start token carrying the text and then an end token. The
                // name is set twice because emitToken() resets the record, and it also lets an
                // empty comment through.
                m_token.tagName = commentInterned;
                m_token.isStartTag = true;
                copyRawText(0, length - endLength);
                emitToken(exempt);
                m_token.tagName = commentInterned;
                m_token.isStartTag = false;
                emitToken(exempt);
                m_rawText.setLength(0);
                return state & ~InComment;
            }
        }
        consumeCounting();
    }
    return state;
}

// Consumes the '>' and leaves the DOCTYPE. Without |handOver| the tree builder hears nothing of
// the declaration.
HTMLTokenizer::State HTMLTokenizer::endDoctype(State state, bool handOver)
{
    m_input.advance();
    if (handOver && !m_stopped)
        m_treeBuilder->processDoctype(m_doctype);
    return state & ~InDoctype;
}

// A state machine whose position is kept in m_doctype, so it can pause after any unit. Some steps
// change the state without consuming, and the same unit is then looked at again. Given html PUBLIC
// "x" "y" it collects the name html, the public id x and the system id y, and the '>' hands them
// over.
HTMLTokenizer::State HTMLTokenizer::readDoctype(State state)
{
    static const char publicWord[] = "public";
    static const char systemWord[] = "system";
    while (inputLeft() && (state & InDoctype)) {
        const Utf16Unit c = *m_input;
        const bool space = isDoctypeSpace(c);
        switch (m_doctype.state) {
        case DoctypeRecord::Begin:
            m_doctype.state = DoctypeRecord::BeforeName;
            if (space)
                consumeCounting();
            break;
        case DoctypeRecord::BeforeName:
            if (c == '>')
                state = endDoctype(state, false);
            else if (space)
                consumeCounting();
            else
                m_doctype.state = DoctypeRecord::Name;
            break;
        case DoctypeRecord::Name:
            if (c == '>') {
                state = endDoctype(state, true);
            } else if (space) {
                // Both keyword matches start over before the part behind the name is read.
                m_doctypeSearch = m_systemSearch = 0;
                m_doctype.state = DoctypeRecord::AfterName;
                consumeCounting();
            } else {
                m_doctype.name.push_back(c);
                m_input.advance();
            }
            break;
        case DoctypeRecord::AfterName: {
            if (c == '>') {
                state = endDoctype(state, true);
                break;
            }
            consumeCounting();
            if (space)
                break;
            const UChar32 lower = toASCIILower(c);
            // Matches the keyword one unit per turn, in any case, with the count kept in a field
            // across writes. Once "public" has begun, a wrong unit makes the declaration bogus:
            // "pux" fails at the 'x'.
            if (m_doctypeSearch < 6 && lower == publicWord[m_doctypeSearch]) {
                if (++m_doctypeSearch == 6)
                    m_doctype.state = DoctypeRecord::BeforePublicId;
            } else if (m_doctypeSearch > 0) {
                m_doctypeSearch = 0;
                m_doctype.state = DoctypeRecord::Bogus;
            } else if (m_systemSearch < 6 && lower == systemWord[m_systemSearch]) {
                if (++m_systemSearch == 6)
                    m_doctype.state = DoctypeRecord::BeforeSystemId;
            } else {
                m_systemSearch = 0;
                m_doctype.state = DoctypeRecord::Bogus;
            }
            break;
        }
        case DoctypeRecord::BeforePublicId:
        case DoctypeRecord::AfterPublicId:
        case DoctypeRecord::BeforeSystemId:
        case DoctypeRecord::AfterSystemId: {
            const int at = m_doctype.state;
            // A quote behind the public id opens the system id, with no keyword needed. Behind the
            // system id a further quote is bogus.
            if ((c == '"' || c == '\'') && at != DoctypeRecord::AfterSystemId) {
                m_quote = c == '"' ? DoubleQuote : SingleQuote;
                m_input.advance();
                m_doctype.state = at == DoctypeRecord::BeforePublicId ? DoctypeRecord::PublicId : DoctypeRecord::SystemId;
            } else if (c == '>') {
                // The system id may be left out after a public one, but a '>' right after either
                // keyword drops the declaration.
                state = endDoctype(state, at == DoctypeRecord::AfterPublicId || at == DoctypeRecord::AfterSystemId);
            } else if (space) {
                consumeCounting();
            } else {
                m_doctype.state = DoctypeRecord::Bogus;
            }
            break;
        }
        case DoctypeRecord::PublicId:
        case DoctypeRecord::SystemId: {
            const bool isPublic = m_doctype.state == DoctypeRecord::PublicId;
            // The id closes at the kind of quote that opened it, so the other kind can be part of
            // it.
            if (c == (m_quote == DoubleQuote ? '"' : '\'')) {
                m_input.advance();
                m_doctype.state = isPublic ? DoctypeRecord::AfterPublicId : DoctypeRecord::AfterSystemId;
            } else if (c == '>') {
                // A '>' inside an id ends the declaration even though the quote is open, and
                // nothing is handed over.
                state = endDoctype(state, false);
            } else {
                (isPublic ? m_doctype.publicId : m_doctype.systemId).push_back(c);
                consumeCounting();
            }
            break;
        }
        // A bogus declaration is skipped up to its '>' and never reaches the tree builder.
        default:
            if (c == '>')
                state = endDoctype(state, false);
            else
                consumeCounting();
            break;
        }
    }
    return state;
}

// Skips the instruction without keeping its text. In <?a b='x>y'?> the first '>' is quoted and
// passed over, and the last one ends it. A '>' right behind '?' ends it even within an open quote.
HTMLTokenizer::State HTMLTokenizer::readProcessingInstruction(State state)
{
    Utf16Unit previous = 0;
    while (inputLeft()) {
        const Utf16Unit c = *m_input;
        if (c == '\'')
            m_quote = m_quote == SingleQuote ? NoQuote : SingleQuote;
        else if (c == '"')
            m_quote = m_quote == DoubleQuote ? NoQuote : DoubleQuote;
        else if (c == '>' && (m_quote == NoQuote || previous == '?')) {
            m_input.advance();
            // DiscardLF makes processText() drop a line break that directly follows the
            // instruction.
            return (state & ~InProcessingInstruction) | DiscardLF;
        }
        consumeCounting();
        previous = c;
    }
    return state;
}

// Skips a block up to "%>". The text is held only so that finish() can put it back as input if the
// block never ends.
HTMLTokenizer::State HTMLTokenizer::readServerBlock(State state)
{
    if (!reserveRawText(static_cast<size_t>(m_input.length()) + 10))
        return state;
    while (inputLeft()) {
        const Utf16Unit c = *m_input;
        if (!takeIntoRawText())
            return state;
        // The raw text begins with the opening '%', so "<%>" is already a complete block.
        if (c == '>' && m_rawText.length() >= 2 && m_rawText[m_rawText.length() - 2] == '%') {
            m_input.advance();
            m_rawText.setLength(0);
            return state & ~InServer;
        }
        consumeCounting();
    }
    return state;
}

// Nothing here clears InPlainText, so once in this mode the rest of the input is text, markup
// included.
HTMLTokenizer::State HTMLTokenizer::readPlainText(State state)
{
    while (inputLeft()) {
        // A CR LF pair is one line break, counted at the CR, wherever the writes end.
        if (state & SkipLF) {
            state &= ~SkipLF;
            if (*m_input == '\n') {
                m_input.advance();
                continue;
            }
        }
        if (!reserveToken(10))
            return state;
        const Utf16Unit c = *m_input;
        if (c == '\r') {
            state |= SkipLF;
            m_tokenBuffer.append('\n');
            // Adds 1 when the segment counts lines and 0 when it does not.
            m_currentLine += m_input.currentSegmentCountsLines();
        } else {
            m_tokenBuffer.append(c);
        }
        consumeCounting();
    }
    return state;
}
