// The start-tag limits and the filtered parse modes of parser options 1, 2, 4 and 5.
#include "dom/Document.h"
#include "dom/ParserOptions.h"
#include "html/parser/HTMLTokenizer.h"

namespace {

// Whether the text after a '<' (up to a NUL or the end of the segment) is "iframe", any case.
bool isIframeToSegmentEnd(const Utf16Unit* text, int length)
{
    static const char iframe[] = "iframe";
    if (length < 6 || (length > 6 && text[6]))
        return false;
    for (int i = 0; i < 6; ++i)
        if (toASCIILower(text[i]) != iframe[i])
            return false;
    return true;
}

}  // namespace

int HTMLTokenizer::parseModeOption() const
{
    return ParserOptions::parseMode();
}

bool HTMLTokenizer::nameKept(const String& name) const
{
    return ParserOptions::containsName(name.characters(), name.length());
}

bool HTMLTokenizer::allowStartTag()
{
    if (!parseModeOption())
        return true;
    if (!m_document)
        return false;
    // The '<' is the current unit of the segment; what follows it is the rest of the segment.
    const Utf16Unit* after = m_input.segmentPosition() + 1;
    const int length = m_input.unitsLeftInSegment() - 1;
    if (length > 0 && after[0] == '/')
        return true;
    if (isIframeToSegmentEnd(after, length))
        return m_document->countIframeStartTag() <= static_cast<uint32_t>(ParserOptions::iframeStartTagLimit());
    return m_document->countStartTag() <= static_cast<uint32_t>(ParserOptions::startTagLimit());
}

bool HTMLTokenizer::tokenDropped(bool exempt) const
{
    const int mode = parseModeOption();
    if (mode != 1 && mode != 2)
        return false;
    if (mode == 1 && exempt && (m_token.tagName == textInterned || m_token.tagName == commentInterned))
        return false;
    return !nameKept(m_token.tagName);
}
