// The script element: the texts, source URL and executed flag the host reads, and the text a
// script last assigned to its "text" property.
#pragma once

#include "html/HTMLElement.h"
#include "html/ReflectedAttributes.h"
#include "html/ScriptElement.h"
#include "html/ScriptElementData.h"
#include "platform/ParsedURL.h"

class HTMLScriptElement : public HTMLElement, public ScriptElement {
public:
    HTMLScriptElement(const QualifiedName& tag, Document*, bool createdByParser = false);
    ~HTMLScriptElement() override;

    EndTagRequirement endTagRequirement() const override { return EndTagRequired; }
    int tagPriority() const override { return 1; }
    bool checkContentModel(Node* child) override { return child->isTextNode(); }

    String scriptContent() const override { return m_data.scriptContent(); }
    String srcAttribute() const override { return getAttributeQName(HTMLNames::srcAttr()); }
    String charsetAttribute() const override { return getAttributeQName(HTMLNames::charsetAttr()); }
    String typeAttribute() const override { return getAttributeQName(HTMLNames::typeAttr()); }
    String languageAttribute() const override { return getAttributeQName(HTMLNames::languageAttr()); }
    String forAttribute() const override { return getAttributeQName(HTMLNames::forAttr()); }
    String scriptCharset() const override { return m_data.scriptCharset(); }

    // The content without surrounding whitespace; "" when only whitespace is left.
    String text() const;
    // The content as written, or "" when it is only whitespace.
    String untrimmedText() const;
    // A single text child keeps its node and takes the value; otherwise the children are
    // replaced by one new text node.
    void setText(const String& value);
    void keepScriptText(const String& value) { m_scriptAssignedText = value; }
    // Null while no script assigned "text".
    const String& scriptTextSetByScript() const { return m_scriptAssignedText; }

    // "src" completed against the document's base URL; a null URL without the attribute.
    ParsedURL src() const;
    void setSrc(const String& value) { ReflectedAttributes::setText(this, HTMLNames::srcAttr(), value); }
    String charset() const { return charsetAttribute(); }
    void setCharset(const String& value) { ReflectedAttributes::setText(this, HTMLNames::charsetAttr(), value); }
    REFLECT_BOOLEAN(defer, setDefer, defer)
    String type() const { return typeAttribute(); }
    void setType(const String& value) { setTypeAttribute(this, value); }

    bool isExecuted() const { return m_executed; }
    void setExecuted(bool executed) { m_executed = executed; }
    const ScriptElementData& scriptData() const { return m_data; }

private:
    bool m_executed = false;
    ScriptElementData m_data;
    String m_scriptAssignedText;
};
