// The end of a script element until scripts can run: its text and end tag are handed over and
// nothing runs.
#include "html/HTMLNames.h"
#include "html/parser/HTMLTokenizer.h"

HTMLTokenizer::State HTMLTokenizer::handleScriptEnd(State state)
{
    m_scriptStartLine = 0;
    copyRawText(0, m_rawText.length());
    emitToken(parseModeOption() != 2);
    m_token.tagName = HTMLNames::scriptTag().localName();
    m_token.isStartTag = false;
    emitToken(false);
    m_rawText.setLength(0);
    m_rawTextResync = 0;
    return state & ~InScript;
}
