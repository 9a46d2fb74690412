// Text nodes, and the CDATA sections that behave as text.
#pragma once

#include "dom/CharacterData.h"

class Text : public CharacterData {
public:
    static CountedPtr<Text> create(Document*, const String& data);
    // A text node from the next part of a long string, at most maxLength units.
    static CountedPtr<Text> createWithLengthLimit(Document*, const String& text, unsigned& charactersLeft,
                                                  unsigned maxLength);

    String nodeName() const override;
    NodeType nodeType() const override { return TEXT_NODE; }
    CountedPtr<Node> cloneNode(bool deep) override;

    CountedPtr<Text> splitText(unsigned offset, ExceptionCode&);
    virtual CountedPtr<Text> createWithSameType(const String& data);

protected:
    Text(Document*, const String& data);
};

class CDATASection : public Text {
public:
    static CountedPtr<CDATASection> create(Document*, const String& data);

    String nodeName() const override;
    NodeType nodeType() const override { return CDATA_SECTION_NODE; }
    CountedPtr<Node> cloneNode(bool deep) override;
    CountedPtr<Text> createWithSameType(const String& data) override;

private:
    CDATASection(Document*, const String& data);
};
