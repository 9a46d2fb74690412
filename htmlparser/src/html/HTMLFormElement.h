// The form element: the submitted mark a script's submit sets, its reflected attributes and its
// (always empty) elements collection.
#pragma once

#include <memory>

#include "dom/CollectionState.h"
#include "html/HTMLElement.h"
#include "html/ReflectedAttributes.h"

class HTMLFormElement : public HTMLElement {
public:
    HTMLFormElement(const QualifiedName& tag, Document* document)
        : HTMLElement(tag, document)
    {
    }
    ~HTMLFormElement() override;
    String target() const override { return getAttributeQName(HTMLNames::targetAttr()); }

    void setSubmitted() { m_flags |= submittedFlag; }
    bool isSubmitted() const { return m_flags & submittedFlag; }

    REFLECT_TEXT(action, setAction, action)
    REFLECT_TEXT(method, setMethod, method)
    REFLECT_TEXT(name, setName, name)
    void setAcceptCharset(const String& value) { ReflectedAttributes::setText(this, HTMLNames::accept_charsetAttr(), value); }
    void setEnctype(const String& value) { ReflectedAttributes::setText(this, HTMLNames::enctypeAttr(), value); }
    void setTarget(const String& value) { ReflectedAttributes::setText(this, HTMLNames::targetAttr(), value); }

    // A new collection over the form; the form's collection record is made on the first call.
    CountedPtr<HTMLCollection> elements();
    const CollectionState* collectionState() const { return m_collectionState.get(); }

private:
    static constexpr unsigned char submittedFlag = 4;

    std::unique_ptr<CollectionState> m_collectionState;
    unsigned char m_flags = 0;
};
