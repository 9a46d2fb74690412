// html-probe: prints what the HTML elements answer.
//   element NAME...                         NAME -> CLASS tag=TAG end=N priority=N
//   doctype NAME [PUBLIC [SYSTEM]]           mode N / compatMode TEXT
//   child [--mode N] PARENT CHILD            allowed | refused; CHILD: TAG, #text:DATA, #cdata:DATA, #comment
//   tree [--option N=V] [--no-frame] FILE [COMMAND...]: prints the built tree, then answers
//     --compat, --inner ID, --outer ID, --list tag|tagns|class|name ARG..., --collection NAME,
//     --named window|document NAME, --named-item COLLECTION NAME, --item COLLECTION INDEX,
//     --query SEL, --query-all SEL, --find-id ID, --root ID (the root of later commands),
//     --title, --sheet ID, --context ID TYPE, --log (the log lines sent so far)
//   object-data VALUE                        log LEVEL LINE TEXT..., then decoded N BYTES
//   anchor [--base URL] HREF|--no-href       the eight URL parts, "name: value"
//   script TEXT...                           text: / untrimmed: of a script with those text children
// Arguments and output are UTF-8.
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "dom/Comment.h"
#include "dom/DOMOptions.h"
#include "dom/DocumentType.h"
#include "dom/QualifiedName.h"
#include "dom/Text.h"
#include "dom/XmlNamespaceAtom.h"
#include "html/ElementFactory.h"
#include "html/HTMLDocument.h"
#include "html/HTMLElement.h"
#include "html/HTMLNames.h"
#include "platform/InternedString.h"
#include "platform/ParsedURL.h"
#include "platform/StaticDestructors.h"
#include "platform/Threading.h"
#include "dom/ProcessGlobalData.h"
#include "element_probes.h"
#include "page_frame_token.h"
#include "tree_format.h"
#include "tree_queries.h"
#include "tree_reader.h"

namespace {

using treeformat::escaped;
using treeformat::fromUTF8;
using treeformat::toUTF8;

// The library's start-up and teardown steps that the HTML elements need.
struct Library {
    Library()
    {
        initializeThreading();
        InternedString::init();
        HTMLNameTables::init();
        QualifiedName::init();
        XmlNamespaceAtom::init();
        ElementFactory::init();
        ParsedURL::initializeBlankURL();
    }
    ~Library()
    {
        HTMLNameTables::teardown();
        QualifiedName::teardown();
        XmlNamespaceAtom::release();
        InternedString::destroyStatics();
        runStaticDestructors();
        ProcessGlobalData::destroy();
    }
};

int usage()
{
    std::fprintf(stderr, "usage: html-probe element NAME... | doctype NAME [PUBLIC [SYSTEM]] |\n"
                         "       child [--mode N] PARENT CHILD | tree [--option N=V] [--no-frame] FILE [COMMAND...] |\n"
                         "       object-data VALUE | anchor [--base URL] HREF|--no-href | script TEXT...\n");
    return 2;
}

std::string className(const Node* node)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 ? name.get() : typeid(*node).name();
}

QualifiedName htmlTag(const char* name)
{
    return QualifiedName(nullInterned, InternedString(fromUTF8(name)), xhtmlNamespaceInterned);
}

CountedPtr<HTMLElement> makeElement(Document* document, const char* name)
{
    return ElementFactory::createHTMLElement(htmlTag(name), document, nullptr, false);
}

int runElement(int argc, char** argv)
{
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    for (int i = 0; i < argc; ++i) {
        CountedPtr<HTMLElement> element = makeElement(document.get(), argv[i]);
        std::printf("%s -> %s tag=%s end=%d priority=%d\n", argv[i], className(element.get()).c_str(),
                    toUTF8(element->localName()).c_str(), element->endTagRequirement(), element->tagPriority());
    }
    return 0;
}

int runDoctype(int argc, char** argv)
{
    if (argc < 1 || argc > 3)
        return usage();
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    String publicId = argc > 1 ? fromUTF8(argv[1]) : String();
    String systemId = argc > 2 ? fromUTF8(argv[2]) : String();
    document->parserAddChild(DocumentType::create(document.get(), fromUTF8(argv[0]), publicId, systemId));
    std::printf("mode %d\ncompatMode %s\n", document->parseMode(), toUTF8(document->compatMode()).c_str());
    return 0;
}

CountedPtr<Node> makeChild(Document* document, const std::string& spec)
{
    if (spec == "#comment")
        return document->createComment("");
    if (spec.rfind("#text:", 0) == 0)
        return document->createTextNode(fromUTF8(spec.substr(6)));
    if (spec.rfind("#cdata:", 0) == 0)
        return CDATASection::create(document, fromUTF8(spec.substr(7)));
    return makeElement(document, spec.c_str());
}

int runChild(int argc, char** argv)
{
    int mode = 0;
    if (argc >= 2 && std::string(argv[0]) == "--mode") {
        mode = std::atoi(argv[1]);
        argc -= 2;
        argv += 2;
    }
    if (argc != 2 || mode < 0 || mode > 2)
        return usage();
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    document->setParseMode(mode);
    CountedPtr<HTMLElement> parent = makeElement(document.get(), argv[0]);
    CountedPtr<Node> child = makeChild(document.get(), argv[1]);
    std::printf("%s\n", parent->childAllowed(child.get()) ? "allowed" : "refused");
    return 0;
}

int runTree(int argc, char** argv)
{
    bool withFrame = true;
    int i = 0;
    for (; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--no-frame") {
            withFrame = false;
        } else if (option == "--option" && i + 1 < argc && std::string(argv[i + 1]).rfind("3=", 0) == 0) {
            DOMOptions::setContentModelSwitch(static_cast<unsigned char>(std::atoi(argv[++i] + 2)));
        } else {
            break;
        }
    }
    if (i >= argc)
        return usage();
    std::ifstream file(argv[i], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "html-probe: cannot read %s\n", argv[i]);
        return 1;
    }
    std::stringstream text;
    text << file.rdbuf();
    recordHostLog();
    CountedPtr<HTMLDocument> document = HTMLDocument::create(withFrame ? pageFrameToken() : nullptr);
    std::vector<std::string> refusals;
    std::string error;
    if (!buildTree(text.str(), document.get(), refusals, error)) {
        std::fprintf(stderr, "html-probe: %s: %s\n", argv[i], error.c_str());
        return 1;
    }
    for (const std::string& refusal : refusals)
        std::printf("%s\n", refusal.c_str());
    std::printf("%s", treeformat::treeText(document.get()).c_str());
    return answerCommands(document.get(), argc - i - 1, argv + i + 1) ? 0 : usage();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    Library library;
    std::string command = argv[1];
    if (command == "element")
        return runElement(argc - 2, argv + 2);
    if (command == "doctype")
        return runDoctype(argc - 2, argv + 2);
    if (command == "child")
        return runChild(argc - 2, argv + 2);
    if (command == "tree")
        return runTree(argc - 2, argv + 2);
    int status = -1;
    if (command == "object-data")
        status = runObjectData(argc - 2, argv + 2);
    else if (command == "anchor")
        status = runAnchor(argc - 2, argv + 2);
    else if (command == "script")
        status = runScript(argc - 2, argv + 2);
    if (status >= 0)
        return status == 2 ? usage() : status;
    return usage();
}
