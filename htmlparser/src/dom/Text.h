// Text nodes, and the CDATA sections that behave as text.
#pragma once

#include "dom/CharacterData.h"

class Text : public CharacterData {
public:
    static RefPtr<Text> create(Document*, const String& data);
    // A text node from the next part of a long string, at most maxLength units.
    static RefPtr<Text> createWithLengthLimit(Document*, const String& text, unsigned& charactersLeft,
                                                  unsigned maxLength);

    String nodeName() const override;
    NodeType nodeType() const override { return TEXT_NODE; }
    RefPtr<Node> cloneNode(bool deep) override;

    RefPtr<Text> splitText(unsigned offset, ExceptionCode&);
    virtual RefPtr<Text> createWithSameType(const String& data);

protected:
    Text(Document*, const String& data);
};

class CDATASection : public Text {
public:
    static RefPtr<CDATASection> create(Document*, const String& data);

    String nodeName() const override;
    NodeType nodeType() const override { return CDATA_SECTION_NODE; }
    RefPtr<Node> cloneNode(bool deep) override;
    RefPtr<Text> createWithSameType(const String& data) override;

private:
    CDATASection(Document*, const String& data);
};
