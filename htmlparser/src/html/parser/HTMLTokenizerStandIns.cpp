// Stand-ins for the readers not built yet: each construct is read as ordinary markup, a '&' is
// plain text, every start tag is allowed and nothing is filtered.
#include "html/parser/HTMLTokenizer.h"

HTMLTokenizer::State HTMLTokenizer::readRawText(State state)
{
    return state & ~RawTextMask;
}

HTMLTokenizer::State HTMLTokenizer::readComment(State state)
{
    return state & ~InComment;
}

HTMLTokenizer::State HTMLTokenizer::readDoctype(State state)
{
    return state & ~InDoctype;
}

HTMLTokenizer::State HTMLTokenizer::readProcessingInstruction(State state)
{
    return state & ~InProcessingInstruction;
}

HTMLTokenizer::State HTMLTokenizer::readServerBlock(State state)
{
    return state & ~InServer;
}

HTMLTokenizer::State HTMLTokenizer::readPlainText(State state)
{
    return state & ~InPlainText;
}

HTMLTokenizer::State HTMLTokenizer::readCharacterReference(State state, UnitBuffer& destination, bool, bool)
{
    if (reserveToken(11) && destination.reserve(1))
        destination.append('&');
    return withReferenceState(state, 0);
}

bool HTMLTokenizer::allowStartTag()
{
    return true;
}

int HTMLTokenizer::parseModeOption() const
{
    return 0;
}

bool HTMLTokenizer::nameKept(const String&) const
{
    return true;
}

bool HTMLTokenizer::tokenDropped(bool) const
{
    return false;
}
