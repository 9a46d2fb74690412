// Base of every HTML element: the content model the tree builder asks, the "id", "class" and
// event attributes, markup serialisation for innerHTML and outerHTML, and fragment parsing for
// the innerHTML setter.
#pragma once

#include "dom/Element.h"
#include "html/HTMLNames.h"
#include "platform/WorkInterruption.h"

class DocumentFragment;
class HTMLCollection;
class HTMLFormElement;
class StringBuilder;
struct HTMLTagRow;

class HTMLElement : public Element {
public:
    enum EndTagRequirement { EndTagOptional = 0, EndTagRequired = 1, EndTagForbidden = 2 };

    HTMLElement(const QualifiedName& tag, Document*);
    ~HTMLElement() override;

    String nodeName() const override;
    bool isHTMLElement() const override { return true; }
    bool childAllowed(Node* child) override;
    String title() const override;
    void parseMappedAttribute(Attribute*) override;

    virtual EndTagRequirement endTagRequirement() const;
    virtual int tagPriority() const;
    virtual bool checkContentModel(Node* child);
    // The nearest ancestor form element, or null.
    virtual HTMLFormElement* form() const;

    // Content-model predicates for the classes with a rule of their own.
    static bool isInlineOrBlockChild(Node*);
    static bool isInlineChild(Node*);
    // True when the tag's local name is one of the known tags.
    static bool isKnownTagName(const QualifiedName& tag);

    String innerHTML();
    String outerHTML();
    void setInnerHTML(const String& markup, ExceptionCode&);
    CountedPtr<DocumentFragment> parseFragmentInContext(const String& markup);
    // Puts the children of html and body elements in their place and drops head elements;
    // move errors are ignored.
    static void unwrapFragment(DocumentFragment*);
    void installFragment(CountedPtr<DocumentFragment>, ExceptionCode&);
    const String& keptMarkup() const { return m_keptMarkup; }

    static String startTagMarkup(const Element*);
    // Appends the markup of a node and its subtree; walked without recursion. The walk asks the
    // work interruption as it goes and ends early once that answers true.
    static void appendNodeMarkup(const Node*, StringBuilder& out);
    static void appendNodeMarkup(const Node*, StringBuilder& out, WorkInterruption::Poll&);

    // A new collection of this element's element children.
    CountedPtr<HTMLCollection> children();
    String dir() const;
    void setDir(const String& value);

protected:
    // Family answers of another tag than the element's own local name.
    void setTagRow(HTMLNames::TagIndex);
    // The parser's add for table parts: a form stays a leaf and parsing goes on here.
    ContainerNode* addChildKeepingFormLeaf(CountedPtr<Node> child);

private:
    // The first element of the construction document equal to this one (an earlier one before
    // this one itself), or null.
    Element* findEqualElementInDocument() const;

    String m_keptMarkup;
    // Held as the document's own nodes hold it, whichever document the element moves to.
    Document* m_constructionDocument;
    const HTMLTagRow* m_tagRow;
};
