// The object element: decodes the base64 payload of a "data:text/html;base64," data URL and
// logs its construction, its attribute parsing, its decoding and script reads of "data".
#pragma once

#include <string>

#include "html/HTMLPlugInImageElement.h"
#include "platform/ParsedURL.h"

class HTMLObjectElement : public HTMLPlugInImageElement {
public:
    HTMLObjectElement(const QualifiedName& tag, Document*, bool createdByParser = false);
    ~HTMLObjectElement() override;

    void parseMappedAttribute(Attribute*) override;

    // The payload of a data URL in "data", or the bytes of the last decoding when there is none.
    std::string decodedData();
    // Logs the read, then "data" completed against the base URL (null without the attribute).
    ParsedURL data() const;
    void setData(const String& value) { ReflectedAttributes::setText(this, HTMLNames::dataAttr(), value); }

    REFLECT_TEXT(archive, setArchive, archive)
    REFLECT_TEXT(border, setBorder, border)
    REFLECT_TEXT(code, setCode, code)
    REFLECT_TEXT(codeBase, setCodeBase, codebase)
    REFLECT_TEXT(codeType, setCodeType, codetype)
    REFLECT_BOOLEAN(declare, setDeclare, declare)
    REFLECT_INTEGER(hspace, setHspace, hspace)
    REFLECT_INTEGER(vspace, setVspace, vspace)
    REFLECT_TEXT(standby, setStandby, standby)
    REFLECT_TEXT(useMap, setUseMap, usemap)
    String type() const { return ReflectedAttributes::text(this, HTMLNames::typeAttr()); }
    void setType(const String& value) { setTypeAttribute(this, value); }

private:
    std::string m_decodedData;
};
