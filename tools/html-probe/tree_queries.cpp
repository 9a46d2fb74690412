/*
 * Answers a sequence of command-line commands about an HTML document that is already built,
 * printing each answer to standard output. One Commands object walks the argument array with a
 * single cursor: run() reads a command, answer() picks its handler, and the handlers pull their
 * own arguments from the same cursor. The object also holds the node that searches start from,
 * which --root changes for the commands after it, so the order of commands matters. Lookups that
 * find nothing print "null" and let the run go on; only an unknown command or kind, or a lacking
 * argument, stops it.
 */
#include "tree_queries.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dom/DynamicNodeList.h"
#include "dom/HTMLCollection.h"
#include "dom/NodeList.h"
#include "html/HTMLDocument.h"
#include "css/CSSStyleSheet.h"
#include "html/HTMLElementClasses.h"
#include "element_probes.h"
#include "tree_format.h"

namespace {

using treeformat::escaped;
using treeformat::fromUTF8;

// An element gives its escaped start tag and other nodes their node name. The isElementNode test
// is what makes the downcast valid.
std::string nodeText(Node* node)
{
    if (node->isElementNode())
        return escaped(HTMLElement::startTagMarkup(static_cast<Element*>(node)));
    return escaped(node->nodeName());
}

void printElement(Element* element)
{
    // The temporary string from nodeText lives until the end of this statement, so its c_str()
    // stays valid for the printf call.
    std::printf("%s\n", element ? nodeText(element).c_str() : "null");
}

// The list must not be null, unlike the argument of printCollection. The length is read once, so
// the printed count and the number of lines after it agree.
void printList(NodeList* list)
{
    unsigned length = list->length();
    std::printf("length %u\n", length);
    for (unsigned i = 0; i < length; ++i)
        std::printf("%u %s\n", i, nodeText(list->item(i)).c_str());
}

void printCollection(HTMLCollection* collection)
{
    // collection() returns null for a name it does not know or cannot serve with the current root,
    // and that is printed as an answer.
    if (!collection) {
        std::printf("null\n");
        return;
    }
    unsigned length = collection->length();
    std::printf("length %u\n", length);
    for (unsigned i = 0; i < length; ++i)
        std::printf("%u %s\n", i, nodeText(collection->item(i)).c_str());
}

// The document and argv are borrowed, so both must outlive this object.
class Commands {
public:
    Commands(HTMLDocument* document, int argc, char** argv)
        : m_document(document)
        , m_root(document)
        , m_argc(argc)
        , m_argv(argv)
    {
    }

    bool run()
    {
        // The cursor moves past the command before answer() runs, so take() finds its arguments
        // next. With "--root a --title", answer() is called with the cursor at 1, take() moves it
        // to 2, and the next round reads "--title". The first entry is already treated as a
        // command, so argv must not begin with the program name.
        while (m_next < m_argc) {
            if (!answer(m_argv[m_next++]))
                return false;
        }
        return true;
    }

private:
    // Takes the next entry whatever it looks like, even one that starts with "--". On false the
    // argument is left unset, so callers must return before using it.
    bool take(const char*& argument)
    {
        if (m_next >= m_argc)
            return false;
        argument = m_argv[m_next++];
        return true;
    }

    // Looks in the whole document, whatever --root chose. An element that is not an HTML element
    // gives null, just as an unknown id does.
    HTMLElement* elementById(const char* id)
    {
        Element* element = m_document->getElementById(InternedString(fromUTF8(id)));
        return element && element->isHTMLElement() ? static_cast<HTMLElement*>(element) : nullptr;
    }

    // A collection by name; the element collections need an HTML element root.
    CountedPtr<HTMLCollection> collection(const std::string& name)
    {
        struct Named {
            const char* name;
            HTMLCollection::Type type;
        };
        static const Named documentCollections[] = {
            { "images", HTMLCollection::DocImages }, { "applets", HTMLCollection::DocApplets },
            { "embeds", HTMLCollection::DocEmbeds }, { "objects", HTMLCollection::DocObjects },
            { "forms", HTMLCollection::DocForms }, { "links", HTMLCollection::DocLinks },
            { "anchors", HTMLCollection::DocAnchors }, { "scripts", HTMLCollection::DocScripts },
            { "all", HTMLCollection::DocAll },
        };
        // These collections are made on the document, so --root has no effect on them.
        for (const Named& named : documentCollections) {
            if (name == named.name)
                return HTMLCollection::create(m_document, named.type);
        }
        // With the document as root, "children" falls through to null.
        if (name == "children" && m_root->isElementNode() && m_root->isHTMLElement())
            return static_cast<HTMLElement*>(m_root)->children();
        return nullptr;
    }

    bool list()
    {
        const char* kind;
        const char* argument;
        if (!take(kind) || !take(argument))
            return false;
        std::string which = kind;
        if (which == "tag") {
            printList(m_root->getElementsByTagName(fromUTF8(argument)).get());
        } else if (which == "tagns") {
            // "tagns" takes a third argument: the namespace comes first, then the local name.
            const char* localName;
            if (!take(localName))
                return false;
            printList(m_root->getElementsByTagNameNS(fromUTF8(argument), fromUTF8(localName)).get());
        } else if (which == "class") {
            printList(m_root->getElementsByClassName(fromUTF8(argument)).get());
        } else if (which == "name") {
            printList(m_root->getElementsByName(fromUTF8(argument)).get());
        } else {
            return false;
        }
        return true;
    }

    // The document's named items answer only names its item counts hold, as its script lookup does.
    bool named()
    {
        const char* scope;
        const char* name;
        if (!take(scope) || !take(name))
            return false;
        String text = fromUTF8(name);
        if (std::string(scope) == "window") {
            printCollection(m_document->windowNamedItems(text).get());
        } else if (std::string(scope) == "document") {
            InternedString interned(text);
            // Either count is enough: a name held only as an id is still looked up.
            if (m_document->itemNameCount(interned) || m_document->itemIdCount(interned))
                printCollection(m_document->documentNamedItems(text).get());
            else
                std::printf("null\n");
        } else {
            return false;
        }
        return true;
    }

    bool query(bool all)
    {
        const char* selector;
        if (!take(selector))
            return false;
        // The error code decides what is printed, and the result is looked at only when the code
        // is zero. A selector that fails still counts as answered, so the commands after it run.
        ExceptionCode ec = 0;
        if (all) {
            CountedPtr<NodeList> found = m_root->querySelectorAll(fromUTF8(selector), ec);
            if (ec)
                std::printf("code %d\n", ec);
            else
                printList(found.get());
            return true;
        }
        Element* found = m_root->querySelector(fromUTF8(selector), ec);
        if (ec)
            std::printf("code %d\n", ec);
        else
            printElement(found);
        return true;
    }

    // Returns false only for input that cannot be understood. The handlers that return nothing,
    // such as sheet() and context(), print their own "null" or "none" and count as answered.
    bool answer(const std::string& command)
    {
        const char* argument;
        const char* second;
        if (command == "--compat") {
            std::printf("%s\n", escaped(m_document->compatMode()).c_str());
        } else if (command == "--inner" || command == "--outer") {
            if (!take(argument))
                return false;
            HTMLElement* element = elementById(argument);
            if (!element)
                std::printf("null\n");
            else
                std::printf("%s\n", escaped(command == "--inner" ? element->innerHTML() : element->outerHTML()).c_str());
        } else if (command == "--root") {
            if (!take(argument))
                return false;
            Element* element = m_document->getElementById(InternedString(fromUTF8(argument)));
            // An unknown id puts the root back to the document. The cast gives both arms of the
            // conditional a common pointer type.
            m_root = element ? static_cast<Node*>(element) : m_document;
        } else if (command == "--list") {
            return list();
        } else if (command == "--collection") {
            if (!take(argument))
                return false;
            printCollection(collection(argument).get());
        } else if (command == "--named") {
            return named();
        } else if (command == "--named-item" || command == "--item") {
            if (!take(argument) || !take(second))
                return false;
            // Held in a local so that the collection lives while the item found in it is printed.
            CountedPtr<HTMLCollection> items = collection(argument);
            if (!items)
                std::printf("null\n");
            else if (command == "--item")
                printElement(items->item(static_cast<unsigned>(std::strtoul(second, nullptr, 10))));
            else
                printElement(items->namedItem(InternedString(fromUTF8(second))));
        } else if (command == "--query" || command == "--query-all") {
            return query(command == "--query-all");
        } else if (command == "--title") {
            std::printf("%s\n", escaped(m_document->title()).c_str());
        } else if (command == "--sheet") {
            if (!take(argument))
                return false;
            sheet(elementById(argument));
        } else if (command == "--context") {
            if (!take(argument) || !take(second))
                return false;
            context(elementById(argument), second);
        } else if (command == "--log") {
            printSentLogLines();
        } else if (command == "--find-id") {
            if (!take(argument))
                return false;
            // Searches from the current root, where the id lookups of --inner, --outer and --root
            // ask the document.
            printElement(m_root->findElementById(InternedString(fromUTF8(argument))));
        } else {
            return false;
        }
        return true;
    }

    void sheet(HTMLElement* element)
    {
        // A missing element and an element without a sheet give the same answer.
        CSSStyleSheet* sheet = element ? element->sheet() : nullptr;
        if (!sheet) {
            std::printf("sheet none\n");
            return;
        }
        std::printf("sheet present\nrules %u strict %d owner %s\n", sheet->length(), sheet->useStrictParsingFlag(),
                    sheet->ownerNode() == element ? "element" : "other");
    }

    // The same context answers the same number.
    void context(HTMLElement* element, const char* type)
    {
        // The cast gives null for a null element as well as for one that is not a canvas, so an
        // unknown id, another element and a type without a context all print "null".
        HTMLCanvasElement* canvas = dynamic_cast<HTMLCanvasElement*>(element);
        CanvasRenderingContext2D* context = canvas ? canvas->getContext(fromUTF8(type)) : nullptr;
        if (!context) {
            std::printf("null\n");
            return;
        }
        // Contexts are numbered from 1 in the order they are first seen. If two canvases have
        // answered 1 and 2, asking the first again finds its pointer at index 0 and prints 1 once
        // more.
        size_t number = 0;
        while (number < m_contexts.size() && m_contexts[number] != context)
            ++number;
        if (number == m_contexts.size())
            m_contexts.push_back(context);
        std::printf("context %zu\n", number + 1);
    }

    HTMLDocument* m_document;
    // Compared by address only, and not owned.
    std::vector<CanvasRenderingContext2D*> m_contexts;
    // The document at first, then the element last chosen with --root.
    Node* m_root;
    int m_argc;
    char** m_argv;
    // Index of the next unread entry; take() and run() both check it against m_argc before
    // reading.
    int m_next = 0;
};

}  // namespace

bool answerCommands(HTMLDocument* document, int argc, char** argv)
{
    // The object lasts for this one call, so the chosen root and the context numbers do not carry
    // over to another.
    return Commands(document, argc, argv).run();
}
