// The start-tag handlers: looked up by the token's tag name before the element factory is asked.
// A handler returns true to have the factory make the element, false to use what it left in the
// result slot (possibly nothing, and then the token is dropped).
#include <iterator>

#include "dom/Comment.h"
#include "dom/Text.h"
#include "html/HTMLElementClasses.h"
#include "html/parser/HTMLParser.h"
#include "html/parser/HTMLParserNodes.h"
#include "os/fatal_error.h"
#include "platform/StaticObject.h"

// Decides, by tag name, what happens to the open elements before a start tag, comment or text run
// becomes a node. The rows of one table are loaded once into a map keyed by the address of the
// interned name, and startTagHandler looks a token's name up there. The handler found works on the
// parser's own state: the open-element stack, the head, form and map it remembers, and the body
// and frameset flags. Handlers that only close elements leave the making of the node to the
// factory, while those whose node must be remembered or specially built make it themselves.
void initializeTreeBuilderTagSets();

struct StartTagHandlers {
    using Result = CountedPtr<Node>;

    static bool closeSameTag(HTMLParser& parser, TokenRecord& token, Result&)
    {
        // The name comes from the token, so one function serves a, button, nobr and tr alike.
        parser.closeOpenElement(token.tagName);
        return true;
    }
    static bool paragraphCloser(HTMLParser& parser, TokenRecord&, Result&)
    {
        parser.closeParagraph();
        return true;
    }
    static bool formattingStart(HTMLParser& parser, TokenRecord& token, Result&)
    {
        // The result slot stays empty, so a false answer drops the tag and no element is made.
        return parser.nestingBelowRedundancyLimit(token.tagName);
    }
    static bool bodyStart(HTMLParser& parser, TokenRecord&, Result&)
    {
        // Once a frameset has been accepted, a body tag is dropped.
        if (parser.m_haveFrameset)
            return false;
        if (!parser.m_fragment)
            parser.ensureHeadElement();
        // The head is made sure of first and closed next, so that the body does not end up under
        // an open head.
        parser.closeOpenElement(HTMLNames::headTag());
        parser.enterBody();
        return true;
    }
    static bool comment(HTMLParser& parser, TokenRecord& token, Result& result)
    {
        result = Comment::create(parser.m_document, token.text);
        return false;
    }
    static bool ddStart(HTMLParser& parser, TokenRecord&, Result&)
    {
        // A dd ends an open dt as well as an open dd, and dtStart does the same, so terms and
        // descriptions stay siblings in their list.
        parser.closeParagraph();
        parser.closeOpenElement(HTMLNames::dtTag());
        parser.closeOpenElement(HTMLNames::ddTag());
        return true;
    }
    static bool dtStart(HTMLParser& parser, TokenRecord&, Result&)
    {
        parser.closeParagraph();
        parser.closeOpenElement(HTMLNames::ddTag());
        parser.closeOpenElement(HTMLNames::dtTag());
        return true;
    }
    static bool formStart(HTMLParser& parser, TokenRecord&, Result& result)
    {
        // While m_form is set, a further form tag is dropped, which keeps forms from nesting.
        if (parser.m_form)
            return false;
        CountedPtr<HTMLElement> form = parser.makeElement(HTMLNames::formTag());
        // The cast relies on makeElement giving an HTMLFormElement for the form tag.
        parser.m_form = static_cast<HTMLFormElement*>(form.get());
        parser.closeParagraph();
        result = form.get();
        return false;
    }
    static bool framesetStart(HTMLParser& parser, TokenRecord&, Result&)
    {
        parser.closeOpenElement(HTMLNames::headTag());
        // A body entered without content so far gives way to the frameset. Its element stays in
        // the tree, so it is hidden by an inline style, and m_inBody is reset because enterBody
        // runs again below.
        if (parser.m_inBody && !parser.m_haveFrameset && !parser.m_haveContent) {
            parser.closeOpenElement(HTMLNames::bodyTag());
            if (Element* body = parser.m_document->body()) {
                ExceptionCode ec = 0;
                body->setAttributeQName(HTMLNames::styleAttr(), "display:none", ec);
            }
            parser.m_inBody = false;
        }
        // After content or an earlier frameset, the tag is refused only directly under html. A
        // frameset inside another frameset has that one as its current node and so passes.
        if ((parser.m_haveContent || parser.m_haveFrameset) && hasLocalName(parser.m_current, HTMLNames::htmlTag()))
            return false;
        parser.m_haveFrameset = true;
        parser.enterBody();
        return true;
    }
    static bool headStart(HTMLParser& parser, TokenRecord&, Result& result)
    {
        // A head tag is dropped only if a head is known and the current node is not html. With
        // html current, a new element is made and m_head moves on to it.
        if (parser.m_head && !hasLocalName(parser.m_current, HTMLNames::htmlTag()))
            return false;
        // Made here and not by the factory because the parser keeps the element:
        // recoverRefusedNode later adds meta, link, title and script nodes to it from elsewhere in
        // the document.
        parser.m_head = parser.makeElement(HTMLNames::headTag());
        result = parser.m_head.get();
        return false;
    }
    static bool isindexStart(HTMLParser& parser, TokenRecord& token, Result& result)
    {
        // This also takes the attributes out of the token.
        CountedPtr<Node> block = parser.buildIsIndexBlock(token);
        if (parser.m_inBody) {
            // The block is complete as built and takes no content from the source, so its token
            // counts as self-closing.
            token.selfClosing = true;
            result = std::move(block);
        } else {
            // Outside the body the block is set aside and the result stays empty, so nothing is
            // inserted for this token now.
            parser.m_pendingIsIndex = std::move(block);
        }
        return false;
    }
    static bool liStart(HTMLParser& parser, TokenRecord&, Result&)
    {
        parser.closeParagraph();
        parser.closeOpenElement(HTMLNames::liTag());
        return true;
    }
    static bool mapStart(HTMLParser& parser, TokenRecord&, Result& result)
    {
        // Remembered so that area elements refused by the current node can still be added to this
        // map.
        parser.m_map = parser.makeElement(HTMLNames::mapTag());
        result = parser.m_map.get();
        return false;
    }
    static bool noembedStart(HTMLParser& parser, TokenRecord&, Result&)
    {
        // The element itself is still made; what is skipped is the source up to its end tag.
        parser.skipUntilEndTag(HTMLNames::noembedTag().localName());
        return true;
    }
    static bool refuse(HTMLParser&, TokenRecord&, Result&) { return false; }
    static bool accept(HTMLParser&, TokenRecord&, Result&) { return true; }
    static bool rubyTextStart(HTMLParser& parser, TokenRecord&, Result&)
    {
        parser.closeOpenElement(HTMLNames::rpTag());
        parser.closeOpenElement(HTMLNames::rtTag());
        return true;
    }
    static bool tableStart(HTMLParser& parser, TokenRecord&, Result&)
    {
        // In quirks mode a table may stay inside an open paragraph; otherwise the paragraph ends
        // first.
        if (!parser.inQuirksMode())
            parser.closeParagraph();
        return true;
    }
    static bool tableSectionStart(HTMLParser& parser, TokenRecord&, Result&)
    {
        // All three kinds are closed whichever one starts, so a tbody after a thead becomes its
        // sibling and not its child.
        parser.closeOpenElement(HTMLNames::theadTag());
        parser.closeOpenElement(HTMLNames::tbodyTag());
        parser.closeOpenElement(HTMLNames::tfootTag());
        return true;
    }
    static bool tableCellStart(HTMLParser& parser, TokenRecord&, Result&)
    {
        parser.closeOpenElement(HTMLNames::tdTag());
        parser.closeOpenElement(HTMLNames::thTag());
        return true;
    }
    static bool text(HTMLParser& parser, TokenRecord& token, Result& result)
    {
        result = Text::create(parser.m_document, token.text);
        return false;
    }
};

namespace {

struct HandlerRow {
    const char* key;
    HTMLParser::StartTagHandler handler;
};

// The order of the rows does not matter for the lookup, but a name may stand here only once. The
// names with a # are those of text and comment tokens, not of HTML tags.
const HandlerRow handlerRows[] = {
    { "a", StartTagHandlers::closeSameTag },
    { "button", StartTagHandlers::closeSameTag },
    { "nobr", StartTagHandlers::closeSameTag },
    { "tr", StartTagHandlers::closeSameTag },
    { "address", StartTagHandlers::paragraphCloser },
    { "blockquote", StartTagHandlers::paragraphCloser },
    { "center", StartTagHandlers::paragraphCloser },
    { "dir", StartTagHandlers::paragraphCloser },
    { "div", StartTagHandlers::paragraphCloser },
    { "dl", StartTagHandlers::paragraphCloser },
    { "fieldset", StartTagHandlers::paragraphCloser },
    { "h1", StartTagHandlers::paragraphCloser },
    { "h2", StartTagHandlers::paragraphCloser },
    { "h3", StartTagHandlers::paragraphCloser },
    { "h4", StartTagHandlers::paragraphCloser },
    { "h5", StartTagHandlers::paragraphCloser },
    { "h6", StartTagHandlers::paragraphCloser },
    { "hr", StartTagHandlers::paragraphCloser },
    { "listing", StartTagHandlers::paragraphCloser },
    { "menu", StartTagHandlers::paragraphCloser },
    { "ol", StartTagHandlers::paragraphCloser },
    { "p", StartTagHandlers::paragraphCloser },
    { "plaintext", StartTagHandlers::paragraphCloser },
    { "pre", StartTagHandlers::paragraphCloser },
    { "ul", StartTagHandlers::paragraphCloser },
    { "b", StartTagHandlers::formattingStart },
    { "big", StartTagHandlers::formattingStart },
    { "i", StartTagHandlers::formattingStart },
    { "s", StartTagHandlers::formattingStart },
    { "small", StartTagHandlers::formattingStart },
    { "strike", StartTagHandlers::formattingStart },
    { "tt", StartTagHandlers::formattingStart },
    { "u", StartTagHandlers::formattingStart },
    { "body", StartTagHandlers::bodyStart },
    { "#comment", StartTagHandlers::comment },
    { "dd", StartTagHandlers::ddStart },
    { "dt", StartTagHandlers::dtStart },
    { "form", StartTagHandlers::formStart },
    { "frameset", StartTagHandlers::framesetStart },
    { "head", StartTagHandlers::headStart },
    { "isindex", StartTagHandlers::isindexStart },
    { "li", StartTagHandlers::liStart },
    { "map", StartTagHandlers::mapStart },
    { "noembed", StartTagHandlers::noembedStart },
    { "noframes", StartTagHandlers::refuse },
    { "noscript", StartTagHandlers::accept },
    { "rp", StartTagHandlers::rubyTextStart },
    { "rt", StartTagHandlers::rubyTextStart },
    { "select", StartTagHandlers::accept },
    { "table", StartTagHandlers::tableStart },
    { "tbody", StartTagHandlers::tableSectionStart },
    { "tfoot", StartTagHandlers::tableSectionStart },
    { "thead", StartTagHandlers::tableSectionStart },
    { "td", StartTagHandlers::tableCellStart },
    { "th", StartTagHandlers::tableCellStart },
    { "#text", StartTagHandlers::text },
};
// A row added or removed must change this count too: 4 rows for closeSameTag, 21 for
// paragraphCloser, 8 for formattingStart and 23 others make 56.
static_assert(std::size(handlerRows) == 56);

using HandlerMap = PointerHashMap<StringData, HTMLParser::StartTagHandler>;
// Null until the first call of handlers(), which fills it.
HandlerMap* handlerMap;

HandlerMap& handlers()
{
    if (!handlerMap) {
        HandlerMap& map = staticObject(handlerMap);
        for (const HandlerRow& row : handlerRows) {
            // Tag names and "#text"/"#comment" are interned for the life of the library.
            const InternedString key(row.key);
            // A repeated name would otherwise let one row silently hide another, so it stops the
            // program at start-up, as does a failed set.
            if (map.contains(key.impl()) || !map.set(key.impl(), row.handler))
                OS::fatalError("tree builder handler key listed twice");
        }
    }
    return *handlerMap;
}

}  // namespace

void HTMLParser::initializeStatics()
{
    handlers();
    initializeTreeBuilderTagSets();
}

HTMLParser::StartTagHandler HTMLParser::startTagHandler(const InternedString& tag)
{
    // Comparing addresses is enough because interned strings of equal text share one impl.
    return handlers().get(tag.impl());
}

bool HTMLParser::nestingBelowRedundancyLimit(const InternedString& tag) const
{
    unsigned count = 0;
    // Only the unbroken run at the top of the stack counts: with b, b, i, b read from the
    // innermost, the count for b is 2, as the i ends it. Stopping at the limit also bounds the
    // walk on a deep stack.
    for (const OpenElementEntry* entry = m_open; entry && entry->tag == tag && count < redundancyLimit; entry = entry->next)
        ++count;
    return count < redundancyLimit;
}

CountedPtr<Node> HTMLParser::buildIsIndexBlock(TokenRecord& token)
{
    CountedPtr<HTMLElement> div = makeElement(HTMLNames::divTag());
    CountedPtr<HTMLElement> input = makeElement(HTMLNames::isindexTag());
    input->setAttributeMap(token.attributes);
    ExceptionCode ec = 0;
    // Set after the token's attributes, so that a type given in the source does not win.
    input->setAttributeQName(HTMLNames::typeAttr(), "khtml_isindex", ec);
    String prompt = "Searchable Index";
    if (token.attributes) {
        if (NamedNodeMap* map = input->attributeMap(true)) {
            if (Attribute* attribute = map->getAttributeItem(HTMLNames::promptAttr())) {
                // The source's prompt replaces the default text and gets a space before the field:
                // "Name" becomes "Name ".
                prompt = String(attribute->value());
                prompt.append(" ");
            }
        }
        // The input has them now; the token must not hand them to another element as well.
        token.attributes = nullptr;
    }
    // The order of these calls is the order on the page: rule, prompt, field, rule.
    div->parserAddChild(makeElement(HTMLNames::hrTag()));
    div->parserAddChild(Text::create(m_document, prompt));
    div->parserAddChild(input);
    div->parserAddChild(makeElement(HTMLNames::hrTag()));
    return div.get();
}
