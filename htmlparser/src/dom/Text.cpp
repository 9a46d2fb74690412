#include "dom/Text.h"

#include <algorithm>

#include "dom/ContainerNode.h"
#include "dom/Document.h"

CountedPtr<Text> Text::create(Document* document, const String& data)
{
    return new Text(document, data);
}

Text::Text(Document* document, const String& data)
    : CharacterData(document, data, CreateText)
{
}

String Text::nodeName() const
{
    return textInterned;
}

CountedPtr<Node> Text::cloneNode(bool)
{
    return document()->createTextNode(data());
}

CountedPtr<Text> Text::createWithSameType(const String& data)
{
    return create(document(), data);
}

CountedPtr<Text> Text::createWithLengthLimit(Document* document, const String& text, unsigned& charactersLeft,
                                             unsigned maxLength)
{
    unsigned length = text.length();
    if (charactersLeft == length && charactersLeft <= maxLength) {
        charactersLeft = 0;
        return create(document, text);
    }
    unsigned start = length - std::min(charactersLeft, length);
    unsigned end = start + std::min(charactersLeft, maxLength);
    if (end <= start)
        end = length;
    charactersLeft = length - end;
    return create(document, text.substring(start, end - start));
}

// Both parts are made before anything changes. The text is shortened before the new node is
// inserted, so a parent that rebuilds anything from its children on the insertion (an attribute's
// value) sees each part once. An insertion that fails or throws before the tail is in place gives
// the text back whole: the split is done completely or not at all.
CountedPtr<Text> Text::splitText(unsigned offset, ExceptionCode& ec)
{
    ec = 0;
    if (offset > length()) {
        ec = INDEX_SIZE_ERR;
        return nullptr;
    }
    const String whole = data();
    const String head = whole.substring(0, offset);
    CountedPtr<Text> tail = createWithSameType(whole.substring(offset, length() - offset));
    setData(head);
    ContainerNode* parent = parentNode();
    if (!parent)
        return tail;
    try {
        parent->insertBefore(tail, nextSibling(), ec);
    } catch (...) {
        if (!tail->parentNode())
            setData(whole);
        throw;
    }
    if (ec) {
        setData(whole);
        return nullptr;
    }
    return tail;
}

CountedPtr<CDATASection> CDATASection::create(Document* document, const String& data)
{
    return new CDATASection(document, data);
}

CDATASection::CDATASection(Document* document, const String& data)
    : Text(document, data)
{
}

String CDATASection::nodeName() const
{
    return String("#cdata-section");
}

CountedPtr<Node> CDATASection::cloneNode(bool)
{
    return create(document(), data());
}

CountedPtr<Text> CDATASection::createWithSameType(const String& data)
{
    return create(document(), data);
}
