// The part of a script element that derives its script text and charset from the element.
#pragma once

#include <cstdint>

#include "platform/String.h"

class HTMLScriptElement;
class ScriptElement;

class ScriptElementData {
public:
    // Low byte of the flags: the element was made by the parser.
    static constexpr uint32_t createdByParserFlag = 1;

    ScriptElementData(ScriptElement*, HTMLScriptElement*);
    virtual ~ScriptElementData();

    // The data of the single text child itself; else the text children joined in order; "" for none
    // and for text past the largest string.
    String scriptContent() const;
    // The "charset" value without leading and trailing whitespace.
    String scriptCharset() const;

    uint32_t flags() const { return m_flags; }
    void setFlags(uint32_t flags) { m_flags = flags; }
    bool createdByParser() const { return (m_flags & 0xFF) != 0; }

private:
    ScriptElement* m_scriptElement;
    HTMLScriptElement* m_element;
    uint32_t m_flags = 0;
};
