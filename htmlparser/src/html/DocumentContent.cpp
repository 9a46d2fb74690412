// The document's open, write and close, its location string and the host's lists of clicked
// anchors and submitted forms. They use the tokenizers and the element classes, so they are built
// with them.
#include "dom/Document.h"
#include "dom/Element.h"
#include "html/HTMLAnchorElement.h"
#include "html/HTMLFormElement.h"
#include "html/HTMLNames.h"
#include "html/parser/Tokenizer.h"

void Document::open()
{
    // In a document with a frame, a call made while the tokenizer runs a script is ignored, so
    // that tokenizer is not destroyed in mid-run.
    if (m_frame && m_tokenizer && m_tokenizer->executingScript())
        return;
    implicitOpen();
}

void Document::implicitOpen()
{
    // The old tokenizer is destroyed before the children go, and the new one is made only once the
    // document is empty.
    m_tokenizer.reset();
    removeChildren();
    m_tokenizer = makeTokenizer();
    m_parsing = true;
}

void Document::write(const String& text)
{
    const SegmentedInput input = text.isEmpty() ? SegmentedInput() : SegmentedInput(text);
    if (!m_tokenizer)
        implicitOpen();
    // Made on the first write and reused by later ones; when none can be made, the text is
    // dropped.
    if (!m_writeTokenizer)
        m_writeTokenizer = makeTokenizer();
    if (m_writeTokenizer)
        m_writeTokenizer->write(input, false);
}

void Document::writeln(const String& text)
{
    write(text);
    write(String("\n"));
}

void Document::close()
{
    implicitClose();
}

void Document::implicitClose()
{
    // implicitOpen() sets m_parsing, and until it is cleared a close does nothing; a second close
    // stops here for want of a tokenizer.
    if (m_parsing || !m_tokenizer)
        return;
    m_tokenizer.reset();
    if (body() || !isHTMLDocument())
        return;
    Element* root = documentElement();
    if (!root)
        return;
    ExceptionCode ec = 0;
    // Head is appended first so that it precedes the body added below.
    if (!head())
        root->appendChild(createElement(HTMLNames::headTag(), false), ec);
    root->appendChild(createElement(HTMLNames::bodyTag(), false), ec);
}

std::u16string Document::locationAsStdWString()
{
    String display = m_locationURL.prettyURL();
    if (!m_locationURL.hasPath())
        display = display + "/";
    std::u16string location;
    location.reserve(display.length());
    for (unsigned i = 0; i < display.length(); ++i) {
        const Utf16Unit unit = display.characters()[i];
        // NUL and the units 32 to 126 pass; each other UTF-16 unit becomes '?', so U+00E9 (233)
        // gives one and a surrogate pair two.
        location.push_back(unit == 0 || (unit >= 32 && unit <= 126) ? unit : u'?');
    }
    m_location = location;
    return location;
}

void Document::collectClickedAnchors(std::vector<Element*>& anchors)
{
    CountedPtr<HTMLCollection> elements = all();
    for (Element* element = elements->firstItem(); element; element = elements->advance()) {
        // The tag test comes first because it guards the static_cast. Matches are added to what
        // the vector already holds, as pointers that keep no reference.
        if (element->tagQName().matches(HTMLNames::aTag()) && static_cast<HTMLAnchorElement*>(element)->isClicked())
            anchors.push_back(element);
    }
}

void Document::collectSubmittedForms(std::vector<Element*>& submitted)
{
    CountedPtr<HTMLCollection> elements = forms();
    for (Element* element = elements->firstItem(); element; element = elements->advance()) {
        if (element->tagQName().matches(HTMLNames::formTag()) && static_cast<HTMLFormElement*>(element)->isSubmitted())
            submitted.push_back(element);
    }
}
