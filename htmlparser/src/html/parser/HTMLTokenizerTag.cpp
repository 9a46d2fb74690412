// The tag and attribute reader: from the character after an accepted '<' to the end of the tag,
// then what the tag starts.
#include <string>

#include "html/HTMLNames.h"
#include "html/parser/HTMLTokenizer.h"

namespace {

// A '/' does not end a tag name, so "br/" is collected whole and completeTagName takes the slash
// off. In an attribute name the '/' does end it.
bool endsName(Utf16Unit c)
{
    return isASCIIWhitespace(c) || c == '<' || c == '>';
}

bool endsAttributeName(Utf16Unit c)
{
    return endsName(c) || c == '/' || c == '=';
}

Utf16Unit lowerASCII(Utf16Unit c)
{
    return isASCIIUpper(c) ? c + ('a' - 'A') : c;
}

bool hasSlash(const InternedString& value)
{
    for (unsigned i = 0; i < value.length(); ++i)
        if (value[i] == '/')
            return true;
    return false;
}

struct RawTextElement {
    const QualifiedName& (*tag)();
    const char* stopper;
    uint32_t bit;
};

}  // namespace

// Runs one step per pass, and the step is kept in the state word, so a tag split between writes
// resumes where it stopped. After the name, each attribute goes through AttributeName,
// BeforeEquals and, if there is a '=', BeforeValue and a value step, then back to
// BeforeAttributeName. A '/', '<' or '>' found there leads to BeforeClose, and finishTag leaves
// the loop by way of NoTag.
HTMLTokenizer::State HTMLTokenizer::readTag(State state)
{
    bool lastWasSlash = false;
    while (inputLeft() && tagState(state)) {
        switch (tagState(state)) {
        case TagName:
            state = readTagName(state);
            break;
        case BeforeAttributeName: {
            const Utf16Unit c = *m_input;
            if (isASCIIWhitespace(c) || c == '\'' || c == '"') {
                consumeCounting();
            } else if (c == '/' || c == '<' || c == '>') {
                state = withTagState(state, BeforeClose);
            } else {
                m_nameLength = 0;
                state = withTagState(state, AttributeName);
            }
            break;
        }
        case AttributeName:
            state = readAttributeName(state);
            break;
        case BeforeEquals:
            state = readBeforeEquals(state, lastWasSlash);
            break;
        case BeforeValue: {
            const Utf16Unit c = *m_input;
            if (isASCIIWhitespace(c)) {
                consumeCounting();
            } else if (c == '"' || c == '\'') {
                m_quote = c == '"' ? DoubleQuote : SingleQuote;
                consumeCounting();
                state = withTagState(state, QuotedValue);
            } else {
                state = withTagState(state, UnquotedValue);
            }
            break;
        }
        case QuotedValue:
        case UnquotedValue:
            state = readValue(state, tagState(state) == QuotedValue);
            break;
        case BeforeClose:
            state = readBeforeClose(state);
            break;
        default:
            // A tag state no reader makes (a word left inconsistent by nested writes).
            state = withTagState(state, NoTag);
            break;
        }
        // A comment, doctype or reference still open belongs to another reader, so the loop stops
        // even if input is left.
        if (state & (InComment | InDoctype | ReferenceStateMask))
            break;
    }
    return state;
}

// False means that the input ran out and the name may go on in the next write. A name that fills
// the buffer counts as complete, and its remaining units stay in the input for the next step.
bool HTMLTokenizer::readNameUnits(bool (*ends)(Utf16Unit))
{
    while (m_nameLength < nameCapacity && !m_input.isEmpty()) {
        const Utf16Unit c = *m_input;
        if (ends(c))
            return true;
        appendName(lowerASCII(c));
        m_input.advance();
    }
    return m_nameLength == nameCapacity;
}

HTMLTokenizer::State HTMLTokenizer::readTagName(State state)
{
    static const char commentStart[] = "<!--";
    static const char doctypeStart[] = "<!doctype";
    const Utf16Unit c = *m_input;
    // Each search value is the number of units matched so far, and so the index of the unit
    // expected next.
    if (m_commentSearch > 0 && m_commentSearch < 4) {
        if (c == commentStart[m_commentSearch]) {
            // Both patterns begin with "<!", so the '!' moves both searches on; a '-' after it
            // rules the doctype out and sets its search to 0.
            m_doctypeSearch = ++m_commentSearch == 2 ? m_doctypeSearch + 1 : 0;
            if (m_commentSearch == 4) {
                m_input.advance();
                m_tokenBuffer.setLength(0);
                state = withTagState(state | InComment, NoTag);
                // In quirks mode "<!-->" is a whole, empty comment, but only if the '>' is in the
                // same write; otherwise readComment takes over.
                if (!m_input.isEmpty() && *m_input == '>' && inQuirksMode()) {
                    m_input.advance();
                    return state & ~InComment;
                }
                return readComment(state);
            }
            appendName(c);
            m_input.advance();
            return state;
        }
        // The unit is still unread and the matched ones stay in the name buffer. "<!d" therefore
        // goes on as a doctype, and "<!-x" becomes the name "!-x".
        m_commentSearch = 0;
    }
    if (m_doctypeSearch > 0 && m_doctypeSearch < 9) {
        if (lowerASCII(c) == doctypeStart[m_doctypeSearch]) {
            appendName(c);
            m_input.advance();
            if (++m_doctypeSearch == 9) {
                m_doctype.reset();
                return readDoctype(withTagState(state | InDoctype, NoTag));
            }
            return state;
        }
        m_doctypeSearch = 0;
    }
    return readNameUnits(endsName) ? completeTagName(state) : state;
}

HTMLTokenizer::State HTMLTokenizer::completeTagName(State state)
{
    m_nameBuffer[m_nameLength] = 0;
    const Utf16Unit* name = m_nameBuffer;
    unsigned length = m_nameLength;
    const bool bang = length && name[0] == '!';
    const bool endTag = length && name[0] == '/';
    if (endTag) {
        ++name;
        --length;
    }
    // The slash of "br/" is cut off here and sets no flag, so "<br/>" is not marked as
    // self-closing, while "<br />" is, in readBeforeClose.
    if (length > 1 && name[length - 1] == '/')
        --length;
    // A name starting with '!' is not stored in the token; finishTag hands nothing on while the
    // token's name is null.
    if (!bang) {
        m_token.tagName = InternedString(name, length);
        m_token.isStartTag = !endTag;
    }
    m_tokenBuffer.setLength(0);
    m_nameLength = 0;
    // The attributes of a tag that is not kept are never parsed: readBeforeClose skips to the next
    // '<' or '>', even one inside quotes.
    if (filteredMode() && !nameKept(m_token.tagName))
        return withTagState(state, BeforeClose);
    const int index = m_input.positionInSegment();
    // Taking the length off gives the start of the name: position 2 after a one-letter name is
    // stored as base + 1. A negative position leaves the field as it was.
    if (index >= 0)
        m_token.sourcePosition = m_sourceOffsetBase + index - static_cast<int>(length);
    return withTagState(state, BeforeAttributeName);
}

HTMLTokenizer::State HTMLTokenizer::readAttributeName(State state)
{
    if (!readNameUnits(endsAttributeName))
        return state;
    m_attributeName = InternedString(m_nameBuffer, m_nameLength);
    m_tokenBuffer.setLength(0);
    // This unit is the placeholder that endValue skips when it cuts out the value.
    m_tokenBuffer.append(0);
    return withTagState(state, BeforeEquals);
}

HTMLTokenizer::State HTMLTokenizer::readBeforeEquals(State state, bool& lastWasSlash)
{
    const Utf16Unit c = *m_input;
    // Only a '/' directly before the '>' counts, as any other unit skipped here clears the flag.
    // "<input disabled/>" gets slashBeforeClose, but selfClosing is set here for a script alone.
    // The '>' then falls through and ends the attribute with an empty value.
    if (lastWasSlash && c == '>') {
        if (m_token.tagName == HTMLNames::scriptTag().localName())
            m_token.selfClosing = true;
        m_token.slashBeforeClose = true;
    }
    if (isASCIIWhitespace(c) || c == '\'' || c == '"' || c == '/') {
        lastWasSlash = c == '/';
        consumeCounting();
        return state;
    }
    if (c == '=') {
        lastWasSlash = false;
        consumeCounting();
        return withTagState(state, BeforeValue);
    }
    addAttribute(emptyInterned);
    lastWasSlash = false;
    return withTagState(state, BeforeAttributeName);
}

void HTMLTokenizer::addAttribute(const InternedString& value)
{
    // Filtered tags keep no attributes (and the name stays as it was).
    if (!filteredMode() || nameKept(m_token.tagName))
        m_token.addAttribute(m_attributeName, value);
    m_tokenBuffer.setLength(0);
}

HTMLTokenizer::State HTMLTokenizer::readValue(State state, bool quoted)
{
    const Utf16Unit matchingQuote = m_quote == DoubleQuote ? '"' : '\'';
    while (inputLeft()) {
        if (!reserveToken(10))
            return state;
        const Utf16Unit c = *m_input;
        // A pushed unit comes from a decoded reference and is plain text: "&#34;" inside double
        // quotes adds a quote and does not end the value. No unit above '>' is special, so one
        // comparison lets most text through.
        if (c <= '>' && !m_input.hasPushedCharacter()) {
            if (c == '&') {
                m_input.advance();
                return readCharacterReference(state, m_tokenBuffer, true, true);
            }
            // With an empty attribute name, as in "<a =\"b>", a '>' ends the value even without
            // the closing quote, and it is left unread to close the tag.
            if (quoted && ((c == '>' && m_attributeName.isEmpty()) || c == matchingQuote)) {
                if (c != '>')
                    consumeCounting();
                return endValue(state, true);
            }
            // A '/' does not end an unquoted value, so "<a href=b/>" gives "b/".
            if (!quoted && (isASCIIWhitespace(c) || c == '>'))
                return endValue(state, false);
        }
        m_tokenBuffer.append(c);
        consumeCounting();
    }
    return state;
}

HTMLTokenizer::State HTMLTokenizer::endValue(State state, bool trimLineBreaks)
{
    // The value follows a one-unit placeholder, which a nested write may have taken away.
    size_t end = m_tokenBuffer.length();
    const size_t start = end ? 1 : 0;
    if (trimLineBreaks)
        while (end > start && (m_tokenBuffer[end - 1] == '\n' || m_tokenBuffer[end - 1] == '\r'))
            --end;
    InternedString value(m_tokenBuffer.data() + start, static_cast<unsigned>(end - start));
    // A quoted value without a name serves as its own name: "<a =\"b\">" adds b with the value b.
    // One that contains a '/' keeps the empty name.
    if (trimLineBreaks && m_attributeName.isEmpty() && !hasSlash(value))
        m_attributeName = value;
    addAttribute(value);
    m_quote = NoQuote;
    return withTagState(state, BeforeAttributeName);
}

HTMLTokenizer::State HTMLTokenizer::readBeforeClose(State state)
{
    while (inputLeft()) {
        const Utf16Unit c = *m_input;
        // A '<' also ends the tag but is not consumed, so in "<b<i>" it is still there to open the
        // second tag.
        if (c == '<' || c == '>') {
            m_commentSearch = 0;
            m_quote = NoQuote;
            if (c == '>')
                m_input.advance();
            return finishTag(withTagState(state, NoTag));
        }
        // Everything after the slash is skipped up to the close, so "<a / href=b>" is self-closing
        // and has no href.
        if (c == '/')
            m_token.selfClosing = true;
        consumeCounting();
    }
    return state;
}

HTMLTokenizer::State HTMLTokenizer::finishTag(State state)
{
    static const RawTextElement rawTextElements[] = {
        { HTMLNames::styleTag, "</style", InStyle },
        { HTMLNames::textareaTag, "</textarea", InTextArea },
        { HTMLNames::titleTag, "</title", InTitle },
        { HTMLNames::xmpTag, "</xmp", InXmp },
        { HTMLNames::iframeTag, "</iframe", InIFrame },
    };
    if (m_token.tagName.isNull())
        return state;
    // These are read before emitToken because the hand-off can run nested writes; the steps below
    // must go by this tag and not by what m_token holds afterwards.
    const InternedString name = m_token.tagName;
    const bool opens = !m_token.selfClosing && m_token.isStartTag;
    const bool closesScript = m_token.selfClosing && m_token.isStartTag && name == HTMLNames::scriptTag().localName();
    // A title whose end tag is not in this write is read again as markup: keep what to go back to.
    const bool mayRestore = opens && name == HTMLNames::titleTag().localName() && !filteredMode();
    const State savedState = state;
    const int savedLine = m_currentLine;
    SegmentedInput savedInput;
    if (mayRestore) {
        savedInput = m_input;
        m_titleSearch.start();
    }

    // After a refused tag no raw text is opened, so what follows a refused title or script is read
    // as ordinary markup.
    TokenResult result = emitToken(false);
    if (!result) {
        m_titleSearch.finish(false);
        return state;
    }
    auto openRawText = [&](const char* stopper, State bit) {
        m_endTagStopper = stopper;
        m_endTagStopperLength = static_cast<unsigned>(std::char_traits<char>::length(stopper));
        m_rawText.setLength(0);
        m_rawTextResync = 0;
        state = readRawText(state | bit);
    };
    bool restore = false;
    if (name == HTMLNames::scriptTag().localName()) {
        if (result.node)
            m_scriptElement = result.node;
        if (opens)
            openRawText("</script", InScript);
        else if (closesScript) {
            // A self-closing script has no text to read, so its end is handled at once with an
            // empty buffer; runScript then falls back on the text of the element.
            m_rawText.setLength(0);
            state = handleScriptEnd(state | InScript);
        }
    } else if (!filteredMode()) {
        if (opens && (name == HTMLNames::preTag().localName() || name == HTMLNames::listingTag().localName()))
            state |= DiscardLF;
        for (const RawTextElement& element : rawTextElements) {
            if (opens && name == element.tag().localName())
                openRawText(element.stopper, element.bit);
        }
        // InTitle still being set means that readRawText returned without closing the title.
        restore = mayRestore && (m_input.isEmpty() || m_titleSearch.stoppedAtKnown()) && (state & InTitle)
            && !(state & InComment) && !((state & InScript) && m_scriptStartLine);
    }
    m_titleSearch.finish(restore && !m_stopped);
    if (restore) {
        // Nothing of the search is kept: its raw text, decode position and end-tag quote.
        state = savedState;
        // Input, line and state go back together, or the line breaks in the title would be counted
        // twice. The start tag already handed over is not taken back.
        m_input = savedInput;
        m_currentLine = savedLine;
        m_rawText.setLength(0);
        m_rawTextResync = 0;
        m_rawTextDecodedAt = -1;
        m_quote = NoQuote;
    }
    // This comes after the restore, which would otherwise overwrite the bit. An end tag or a
    // self-closing one clears it.
    if (name == HTMLNames::plaintextTag().localName())
        state = opens ? state | InPlainText : state & ~InPlainText;
    return state;
}
