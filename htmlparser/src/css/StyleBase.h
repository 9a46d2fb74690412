// Base of every object of the CSS object model (sheets, rules, declarations, media lists):
// reference-counted, with a weak link to its parent that clears itself when the parent dies.
#pragma once

#include "platform/BudgetCountedObject.h"
#include "platform/CountedPtr.h"
#include "platform/ParsedURL.h"
#include "platform/RefCounted.h"
#include "platform/String.h"

class CSSStyleSheet;
class StyleBase;
class StyleSheet;

// The shared cell through which links name an object; the object empties it when it dies.
class StyleLink : public RefCounted<StyleLink> {
public:
    explicit StyleLink(StyleBase* target) : m_target(target) {}
    StyleBase* target() const { return m_target; }
    void clear() { m_target = nullptr; }

private:
    StyleBase* m_target;
};

class StyleBase : public RefCounted<StyleBase>, public BudgetCountedObject {
public:
    virtual ~StyleBase();

    virtual bool isCSSStyleSheet() const { return false; }
    virtual bool isCharsetRule() const { return false; }
    virtual bool isFontFaceRule() const { return false; }
    virtual bool isImportRule() const { return false; }
    virtual bool isKeyframeRule() const { return false; }
    virtual bool isKeyframesRule() const { return false; }
    virtual bool isMediaRule() const { return false; }
    virtual bool isVariablesRule() const { return false; }
    virtual bool isPageRule() const { return false; }
    virtual bool isRule() const { return false; }
    virtual bool isStyleRule() const { return false; }
    virtual bool isStyleSheet() const { return false; }
    virtual bool isXSLStyleSheet() const { return false; }
    virtual bool isMutableStyleDeclaration() const { return false; }
    virtual String cssText() const { return String(""); }
    virtual void checkLoaded();
    virtual void insertedIntoParent() {}

    StyleBase* parent() const { return m_parent ? m_parent->target() : nullptr; }
    void setParent(StyleBase* parent);

    // The parent when it is a rule; also a sheet's owner rule.
    StyleBase* parentRule() const;
    // This object or the nearest ancestor that is a style sheet.
    StyleSheet* stylesheet();
    // The first CSS style sheet above this object.
    CSSStyleSheet* enclosingCSSStyleSheet() const;
    StyleBase* topmost();
    // A script changed this object: the topmost sheet, when there is one, no longer holds only
    // the rules of its text.
    void noteEditBelowSheet();
    // The same, then rebuilds the sheets of the document when the topmost object is a sheet of
    // a document.
    void notifyDocumentOfChange();
    bool useStrictParsing() const { return true; }
    ParsedURL baseURL() const;

protected:
    StyleBase() = default;
    explicit StyleBase(StyleBase* parent) { setParent(parent); }

private:
    CountedPtr<StyleLink> m_parent;
    CountedPtr<StyleLink> m_self;
};
