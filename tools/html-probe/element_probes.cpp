/*
 * Builds single elements in a fresh HTML document and prints what they answer. Log lines take a
 * side path: recordHostLog installs a callback that appends to one process-wide list, and
 * takeSentLogLines empties that list again. The commands return 2 for a wrong argument count,
 * which the caller turns into the usage text, and 0 otherwise.
 */
#include "element_probes.h"

#include <cstdio>

#include "dom/Attribute.h"
#include "dom/HostLog.h"
#include "dom/Text.h"
#include "dom/NamedNodeMap.h"
#include "dom/XmlNamespaceAtom.h"
#include "html/ElementFactory.h"
#include "html/HTMLDocument.h"
#include "html/HTMLElementClasses.h"
#include "tree_format.h"

namespace {

using treeformat::escaped;
using treeformat::fromUTF8;

// A function-local static, built on first use, so the callback can find the list without being
// passed any context.
std::vector<SentLogLine>& sentLines()
{
    static std::vector<SentLogLine> lines;
    return lines;
}

void recordLine(int level, const std::u16string& text, const char*, int line)
{
    // The cast needs Utf16Unit to have the same size and layout as char16_t. The text is escaped
    // on arrival, so the list holds its own printable copy.
    String string(reinterpret_cast<const Utf16Unit*>(text.data()), static_cast<unsigned>(text.size()));
    sentLines().push_back({ level, line, escaped(string) });
}

// The tag name has no prefix and lies in the XHTML namespace. Callers downcast the result, which
// relies on the factory choosing the class that matches the name.
CountedPtr<HTMLElement> make(HTMLDocument* document, const char* name, bool createdByParser)
{
    QualifiedName tag(nullInterned, InternedString(name), xhtmlNamespaceInterned);
    return ElementFactory::createHTMLElement(tag, document, nullptr, createdByParser);
}

}  // namespace

void recordHostLog()
{
    HostLog::install(recordLine, nullptr);
}

std::vector<SentLogLine> takeSentLogLines()
{
    std::vector<SentLogLine> lines;
    // Swapping with an empty vector hands each line out once, so a second call returns only lines
    // sent since the first.
    lines.swap(sentLines());
    return lines;
}

void printSentLogLines()
{
    for (const SentLogLine& line : takeSentLogLines())
        std::printf("log %d %d %s\n", line.level, line.line, line.text.c_str());
}

int runObjectData(int argc, char** argv)
{
    if (argc != 1)
        return 2;
    // Installed before the element exists, so messages sent while its attributes are set are
    // recorded too.
    recordHostLog();
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    // The attributes arrive all at once, then the tree builder asks for the payload.
    CountedPtr<HTMLElement> object = make(document.get(), "object", true);
    CountedPtr<NamedNodeMap> map = adoptRef(NamedMappedAttrMap::create());
    map->addAttribute(adoptRef(MappedAttribute::create(HTMLNames::dataAttr(), InternedString(fromUTF8(argv[0])))));
    object->setAttributeMap(map);
    const std::string decoded = static_cast<HTMLObjectElement*>(object.get())->decodedData();
    // Decoding comes first, so whatever it logs is printed ahead of the "decoded" line.
    printSentLogLines();
    std::printf("decoded %zu ", decoded.size());
    // The unsigned type avoids sign extension: byte E9 prints as \xE9, not \xFFFFFFE9. A backslash
    // prints as \x5C, so it can't be mistaken for an escape.
    for (unsigned char byte : decoded) {
        if (byte >= 0x20 && byte < 0x7F && byte != '\\')
            std::putchar(byte);
        else
            std::printf("\\x%02X", byte);
    }
    std::printf("\n");
    return 0;
}

int runAnchor(int argc, char** argv)
{
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    int i = 0;
    if (argc >= 2 && std::string(argv[0]) == "--base") {
        // The base is set as the document's URL before the anchor is made and its parts are read.
        document->setURL(ParsedURL(fromUTF8(argv[1])));
        i = 2;
    }
    if (argc - i != 1)
        return 2;
    CountedPtr<HTMLElement> element = make(document.get(), "a", false);
    HTMLAnchorElement* anchor = static_cast<HTMLAnchorElement*>(element.get());
    // Leaves the attribute absent, which differs from passing an empty HREF, where it is set to an
    // empty value.
    if (std::string(argv[i]) != "--no-href") {
        ExceptionCode ec = 0;
        anchor->setAttributeQName(HTMLNames::hrefAttr(), InternedString(fromUTF8(argv[i])), ec);
    }
    const struct {
        const char* name;
        String value;
    } parts[] = {
        { "hash", anchor->hash() }, { "host", anchor->host() }, { "hostname", anchor->hostname() },
        { "pathname", anchor->pathname() }, { "port", anchor->port() }, { "protocol", anchor->protocol() },
        { "search", anchor->search() }, { "toString", anchor->toString() },
    };
    // "(null)" keeps a null answer apart from an empty string, which prints nothing after the
    // colon.
    for (const auto& part : parts)
        std::printf("%s: %s\n", part.name, part.value.isNull() ? "(null)" : escaped(part.value).c_str());
    return 0;
}

int runScript(int argc, char** argv)
{
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    CountedPtr<HTMLElement> element = make(document.get(), "script", true);
    // Each argument becomes a text node of its own, so the output shows how the script combines
    // several children. Without arguments the script has no children.
    for (int i = 0; i < argc; ++i)
        element->parserAddChild(document->createTextNode(fromUTF8(argv[i])));
    HTMLScriptElement* script = static_cast<HTMLScriptElement*>(element.get());
    std::printf("text: %s\nuntrimmed: %s\n", escaped(script->text()).c_str(), escaped(script->untrimmedText()).c_str());
    return 0;
}
