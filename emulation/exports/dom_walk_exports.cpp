// DOM-walking exports: nodes, attributes and texts, the script elements, and the facts the
// emulation left in a registered document.
#include "dom/Document.h"
#include "dom/DynamicNodeList.h"
#include "dom/Element.h"
#include "dom/NamedNodeMap.h"
#include "dom/Text.h"
#include "engine/export_guard.h"
#include "engine/library_state.h"
#include "events/text_conversions.h"
#include "html/HTMLNames.h"
#include "html/HTMLScriptElement.h"
#include "lumo64.h"

#include <functional>

using namespace kova;

namespace {

// Exports that answer -13 ask this themselves. In the others a library that is not initialised
// shows up as a null document or node and gets the same answer as an unknown handle.
bool initialised() { return library().initialised; }

// Null when the library is not initialised or does not hold the document.
Document* heldDocument(LumoDocument* document) { return registeredDocument(document); }

// The node behind a handle handed out for a registered document; null when the library is not
// initialised or holds no such handle (never handed out, or released since).
Node* heldNode(const void* handedOut) {
    // Both are tested, so that handles can be asked about before the registry exists.
    const LibraryState& state = library();
    return state.initialised && state.documents ? state.documents->held(handedOut) : nullptr;
}

Node* asNode(LumoNode* node) { return heldNode(node); }

HTMLScriptElement* asScript(LumoScriptElement* element) {
    Node* node = heldNode(element);
    // The order matters: tagQName belongs to Element, so the node type is asked first. The match
    // on the full name is what justifies the cast to HTMLScriptElement; an element named script in
    // another namespace fails it.
    if (!node || !node->isElementNode() || !static_cast<Element*>(node)->tagQName().matches(HTMLNames::scriptTag()))
        return nullptr;
    return static_cast<HTMLScriptElement*>(static_cast<Element*>(node));
}

// Holds what the document hands out until its release, and its handle; null for no node or a
// document released meanwhile.
template <typename Handle>
Handle* handOut(LumoDocument* document, Node* node) {
    // Uses documents without a test, so the caller must have a held document already, which
    // implies an initialised library.
    return library().documents->handOut<Handle>(document, node);
}

// Every export that writes into the caller's output passes here: a null output is a null
// argument, answered before anything else; the body gets the output itself.
template <typename Out, typename Body>
int intoOutput(Out* out, Body body) {
    // With a null output and a library that is not initialised the answer is therefore -1, not
    // -13.
    return out ? body(*out) : -1;
}

Node* neighbour(Node* from, unsigned step) {
    // An unknown step gives null, the same answer as a missing neighbour, so GetNextNode's caller
    // cannot tell the two apart.
    switch (step) {
    case 0:
        return from->parentNode();
    case 1:
        return from->traversePreviousNode();
    case 2:
        return from->traverseNextNode();
    case 3:
        return from->previousSibling();
    case 4:
        return from->nextSibling();
    case 5:
        // firstChild is asked for on container nodes alone; other nodes answer null.
        return from->isContainerNode() ? from->firstChild() : nullptr;
    default:
        return nullptr;
    }
}

// 0 with the text, -14 when it is empty.
int answerText(const String& text, std::u16string& out) {
    // Replaces what out held. A null text and an empty one both end up as -14, so an attribute
    // that is present but empty gives -14 where a missing one gives -1.
    out.assign(StringToStdWString(text));
    return out.empty() ? -14 : 0;
}

// -1 for a null element, -13 when not initialised, -1 for an element not held, else 0.
int heldScriptStatus(LumoScriptElement* element, HTMLScriptElement** script) {
    if (!element)
        return -1;
    // Asked separately because asScript would turn this case into a plain null, and so into -1.
    if (!initialised())
        return -13;
    *script = asScript(element);
    return *script ? 0 : -1;
}

// Out emptied, then the held script's status, or the answer with the text read.
template <typename Read>
int scriptText(LumoScriptElement* element, Read read, std::u16string* out) {
    return intoOutput(out, [&](std::u16string& text) {
        // Emptied before the status is known, so a failed call never leaves an earlier answer in
        // the caller's text.
        text.clear();
        HTMLScriptElement* script = nullptr;
        const int status = heldScriptStatus(element, &script);
        // std::invoke lets read be a member function pointer, as in GetText, or a lambda that
        // takes the script, as in GetSrc. The script is dereferenced only when the status is 0,
        // which means it was found.
        return status ? status : answerText(std::invoke(read, *script), text);
    });
}

// Leading spaces go only when something else follows them.
void dropLeadingSpaces(std::u16string& code) {
    // Only U+0020 counts as a space: with a tab in front the search stops at position 0 and
    // nothing is erased.
    const size_t end = code.find_first_not_of(u' ');
    if (end != std::u16string::npos)
        code.erase(0, end);
}

void dropPrefix(std::u16string& code, const std::u16string& prefix) {
    // A text shorter than the prefix compares unequal and stays whole. The comparison is
    // case-sensitive, which is why cleanedHandler tries two spellings.
    if (!code.compare(0, prefix.size(), prefix))
        code.erase(0, prefix.size());
}

// Strips the scheme and a leading return, so that the handler can stand as a plain statement. For
// "  JavaScript: return f()" the steps give "JavaScript: return f()", then " return f()", "return
// f()" and at last "f()". Other spellings, such as "JAVASCRIPT:", stay in the text.
std::u16string cleanedHandler(const String& attribute) {
    std::u16string code = StringToStdWString(attribute);
    dropLeadingSpaces(code);
    dropPrefix(code, u"JavaScript:");
    dropLeadingSpaces(code);
    dropPrefix(code, u"javascript:");
    dropLeadingSpaces(code);
    // Nothing is trimmed after this step, so a second space behind return stays in front of the
    // code.
    dropPrefix(code, u"return ");
    return code;
}

// The attribute's value when the element carries it (by name, with a non-null value). The value,
// not the text of an Attr node made for it: setAttribute changes the value and leaves such a
// node's text children as they were.
bool carried(Element* element, const char* name, String& text) {
    // The output is written in either case: when the answer is false, text is the null String and
    // an earlier value is gone.
    text = element->getAttribute(String(name));
    return !text.isNull();
}

// Each collected element's index among the document's elements of the tag, matched by equality.
void appendIndexes(Document* document, const std::vector<Element*>& collected, const char* tag,
                   std::vector<int32_t>& out) {
    CountedPtr<DynamicNodeList> list = document->getElementsByTagName(String(tag));
    const unsigned length = list->length();
    // Each search starts behind the last match, so that equal elements get different indexes: with
    // equal ones at 1 and 4, both collected, the first search stops at 1 and the second starts at
    // 2 and finds 4. This relies on the collected elements being in document order.
    unsigned start = 0;
    for (Element* element : collected) {
        // An element without a match from start on adds no index and leaves start where it was, so
        // the result can be shorter than the collection.
        for (unsigned j = start; j < length; ++j) {
            if (list->item(j)->isEqualNode(element)) {
                out.push_back(static_cast<int32_t>(j));
                start = j + 1;
                break;
            }
        }
    }
}

// -1 for a document not held; else the indexes of the elements |collect| gives, appended.
int collectedIndexes(Document* document, void (Document::*collect)(std::vector<Element*>&), const char* tag,
                     std::vector<int32_t>* out) {
    return intoOutput(out, [&](std::vector<int32_t>& indexes) {
        // Tested after the output itself; both failures answer -1. The caller's vector is not
        // emptied, so indexes from an earlier call stay in front of the new ones.
        if (!document)
            return -1;
        std::vector<Element*> collected;
        (document->*collect)(collected);
        appendIndexes(document, collected, tag, indexes);
        return 0;
    });
}

}  // namespace

extern "C" LUMO_EXPORT LumoNode* GetRootNode(LumoDocument* document) {
    return guardedExport<LumoNode*>(Export::GetRootNode, [document]() -> LumoNode* {
        Document* held = heldDocument(document);
        // The root is the document node itself; its children are reached through GetNextNode with
        // step 5.
        return held ? handOut<LumoNode>(document, held) : nullptr;
    });
}

extern "C" LUMO_EXPORT LumoNode* GetNextNode(LumoNode* node, unsigned step) {
    return guardedExport<LumoNode*>(Export::GetNextNode, [node, step]() -> LumoNode* {
        const LibraryState& state = library();
        // Tested here because documents is used directly below, without heldNode in between.
        if (!state.initialised || !state.documents)
            return nullptr;
        // The handle goes in as it came. The lambda is given the node to step from and answers the
        // neighbour, for which handOutFrom returns the new handle.
        return state.documents->handOutFrom(node, [step](Node* from) { return neighbour(from, step); });
    });
}

extern "C" LUMO_EXPORT int IterateTagList(LumoDocument* document, const char* tagName, LumoNodeCallback callback,
                                          void* user) {
    return guardedExport<int>(Export::IterateTagList, [&] {
        Document* held = heldDocument(document);
        // A missing document or tag name is answered before a missing callback, so a call with
        // both faults gets -1, not -7.
        if (!held || !tagName)
            return -1;
        if (!callback)
            return -7;
        CountedPtr<DynamicNodeList> list = held->getElementsByTagName(String(tagName));
        // Read once, before any callback runs. The host may change the tree from its callback, so
        // each item is tested for null before use.
        const unsigned length = list->length();
        for (unsigned i = 0; i < length; ++i) {
            if (Node* item = list->item(i)) {
                LumoNode* handed = handOut<LumoNode>(document, item);
                // The callback can release the document, and then nothing more can be handed out.
                // The walk ends early, yet the answer is still 0.
                if (!handed)
                    break;
                callback(handed, user);
            }
        }
        return 0;
    });
}

extern "C" LUMO_EXPORT int GetNodeName(LumoNode* node, std::u16string* out) {
    return guardedExport<int>(Export::GetNodeName, [&] {
        return intoOutput(out, [&](std::u16string& text) {
            // Comes before the text is emptied, so -13 leaves the caller's text as it was; the
            // script element getters empty it first.
            if (!initialised())
                return -13;
            text.clear();
            Node* from = asNode(node);
            return from ? answerText(from->nodeName(), text) : -1;
        });
    });
}

extern "C" LUMO_EXPORT int GetNodeAttr(LumoNode* node, const char* name, std::u16string* out) {
    return guardedExport<int>(Export::GetNodeAttr, [&] {
        return intoOutput(out, [&](std::u16string& text) {
            if (!initialised())
                return -13;
            text.clear();
            Node* from = asNode(node);
            // The element test protects the cast below, and a null name is refused along with a
            // wrong node.
            if (!from || !from->isElementNode() || !name)
                return -1;
            // May be null for an element, which is answered like a missing attribute.
            NamedNodeMap* map = static_cast<Element*>(from)->attributes();
            if (!map)
                return -1;
            // The name is used as given, with no prefix, no namespace and no change of case here,
            // so the caller must spell it as the element stores it.
            Attribute* attribute =
                map->getAttributeItem(QualifiedName(InternedString(), InternedString(name), InternedString()));
            if (!attribute)
                return -1;
            return answerText(attribute->value(), text);
        });
    });
}

extern "C" LUMO_EXPORT int GetNodeAttrCount(LumoNode* node) {
    return guardedExport<int>(Export::GetNodeAttrCount, [node] {
        Node* from = asNode(node);
        // There is no error code: a handle not held, a node that is no element and an element
        // without attributes all answer 0.
        if (!from || !from->isElementNode())
            return 0;
        NamedNodeMap* map = static_cast<Element*>(from)->attributes();
        return map ? static_cast<int>(map->length()) : 0;
    });
}

extern "C" LUMO_EXPORT int GetNodeContent(LumoNode* node, std::u16string* out) {
    return guardedExport<int>(Export::GetNodeContent, [&] {
        return intoOutput(out, [&](std::u16string& text) {
            if (!initialised())
                return -13;
            text.clear();
            Node* from = asNode(node);
            if (!from || !from->isContainerNode())
                return -1;
            // Only the first child is looked at. An element holding "ab", a nested element and
            // "cd" answers "ab"; one that begins with the nested element answers -1, though text
            // follows later.
            Node* child = from->firstChild();
            if (!child || !child->isTextNode())
                return -1;
            return answerText(static_cast<CharacterData*>(child)->data(), text);
        });
    });
}

extern "C" LUMO_EXPORT int GetNodePosition(LumoNode* node) {
    return guardedExport<int>(Export::GetNodePosition, [node] {
        Node* from = asNode(node);
        // The failure value is -2 here, where most of the node getters use -1, so a caller needs a
        // test of its own.
        return from ? from->sourcePosition() : -2;
    });
}

extern "C" LUMO_EXPORT int GetNodeType(LumoNode* node) {
    return guardedExport<int>(Export::GetNodeType, [node] {
        Node* from = asNode(node);
        // -1 stands both for a handle not held and for a library that is not initialised.
        return from ? static_cast<int>(from->nodeType()) : -1;
    });
}

extern "C" LUMO_EXPORT int IsNodeInDocument(LumoNode* node) {
    return guardedExport<int>(Export::IsNodeInDocument, [node] {
        // The null handle is answered first, so it gives -1 even when the library is not
        // initialised.
        if (!node)
            return -1;
        if (!initialised())
            return -13;
        // A held handle gives 1 or 0, and 0 is no failure: the node exists but stands outside the
        // document. The registry is asked only once the handle is known to be held.
        return !asNode(node) ? -1 : library().documents->inDocument(node) ? 1 : 0;
    });
}

extern "C" LUMO_EXPORT int IterateScriptElement(LumoDocument* document, LumoScriptElementCallback callback,
                                                void* user) {
    return guardedExport<int>(Export::IterateScriptElement, [&] {
        Document* held = heldDocument(document);
        if (!held)
            return -1;
        if (!callback)
            return -7;
        // The collection matches the local name in any namespace: only HTML script elements are
        // handed out.
        CountedPtr<HTMLCollection> scripts = held->scripts();
        // As in IterateTagList, the length is read once and the loop copes with items that are
        // gone by the time it reaches them.
        const unsigned length = scripts->length();
        for (unsigned i = 0; i < length; ++i) {
            Element* element = scripts->item(i);
            // Skipped elements still use up an index of the collection, so the number of callbacks
            // can be lower than length.
            if (!element || !element->tagQName().matches(HTMLNames::scriptTag()))
                continue;
            LumoScriptElement* handed = handOut<LumoScriptElement>(document, element);
            // Null once the document has been released, which a callback may have done; the
            // elements left over are not reported.
            if (!handed)
                break;
            callback(handed, user);
        }
        return 0;
    });
}

extern "C" LUMO_EXPORT int SetIsExecuted(LumoScriptElement* element, int flag) {
    return guardedExport<int>(Export::SetIsExecuted, [element, flag] {
        HTMLScriptElement* script = nullptr;
        const int status = heldScriptStatus(element, &script);
        // Just the low byte of flag is kept: 1 stays 1, but 256 becomes 0 and marks the script as
        // not executed.
        if (!status)
            script->setExecuted(static_cast<unsigned char>(flag));
        return status;
    });
}

extern "C" LUMO_EXPORT unsigned char IsExecuted(LumoScriptElement* element) {
    return guardedExport<unsigned char>(Export::IsExecuted, [element]() -> unsigned char {
        HTMLScriptElement* script = asScript(element);
        // 0 means not executed as well as not held; SetIsExecuted is the call that tells an
        // unknown element apart.
        return script && script->isExecuted() ? 1 : 0;
    });
}

extern "C" LUMO_EXPORT int GetText(LumoScriptElement* element, std::u16string* out) {
    // Through scriptText an unknown element gives -1 or -13, and a script without text gives -14.
    return guardedExport<int>(Export::GetText, [&] { return scriptText(element, &HTMLScriptElement::text, out); });
}

extern "C" LUMO_EXPORT int OrignalInlineScript(LumoScriptElement* element, std::u16string* out) {
    // Takes the same path as GetText and differs only in the member that is read.
    return guardedExport<int>(Export::OrignalInlineScript,
                              [&] { return scriptText(element, &HTMLScriptElement::untrimmedText, out); });
}

extern "C" LUMO_EXPORT int GetSrc(LumoScriptElement* element, std::u16string* out) {
    return guardedExport<int>(Export::GetSrc, [&] {
        // A lambda, since src() answers a URL object and the text has to be taken from it.
        return scriptText(element, [](const HTMLScriptElement& script) { return script.src().string(); }, out);
    });
}

extern "C" LUMO_EXPORT int GetOnloadScript(LumoDocument* document, std::u16string* out) {
    return guardedExport<int>(Export::GetOnloadScript, [&] {
        return intoOutput(out, [&](std::u16string& code) {
            // Emptied before the document is checked, so a failure leaves no old code behind.
            code.clear();
            Document* held = heldDocument(document);
            if (!held)
                return -1;
            // Stands in front of the attribute handlers, and is left out for a document that had
            // no frame. With it and a body whose onload is "return init()" the result is a line
            // break, "window.onload()", a line break and "init()".
            if (documentHadFrame(held) && held->hasWindowOnload())
                code.append(u"\nwindow.onload()");
            CountedPtr<HTMLCollection> elements = held->all();
            // advance takes no position, so the collection itself remembers where the walk is; a
            // second walk over the same object would disturb this one.
            for (Element* element = elements->firstItem(); element; element = elements->advance()) {
                String text;
                // For each element the order is fixed as onload, onfocus, onerror, whatever order
                // the markup has. Each piece begins with a line break, which keeps it apart from
                // the code before it.
                if (carried(element, "onload", text))
                    code.append(u"\n" + cleanedHandler(text));
                // autofocus only has to be present, even with an empty value. The second call
                // replaces the text with the onfocus handler, so the order of the two calls must
                // stay.
                if (carried(element, "autofocus", text) && carried(element, "onfocus", text))
                    code.append(u"\n" + cleanedHandler(text));
                if (carried(element, "onerror", text))
                    code.append(u"\n" + cleanedHandler(text));
            }
            // 0 even when no handler was found; the empty text is then the sign of it.
            return 0;
        });
    });
}

extern "C" LUMO_EXPORT int GetOnBeforeEditFocusScript(LumoDocument* document, std::u16string* out) {
    return guardedExport<int>(Export::GetOnBeforeEditFocusScript, [&] {
        return intoOutput(out, [&](std::u16string& code) {
            code.clear();
            Document* held = heldDocument(document);
            if (!held)
                return -1;
            // A document without a frame answers 0 with an empty text, unlike the -14 below for
            // one that had a frame but has no such handler.
            if (!documentHadFrame(held))
                return 0;
            CountedPtr<HTMLCollection> elements = held->all();
            for (Element* element = elements->firstItem(); element; element = elements->advance()) {
                String text;
                // The first body element that carries the attribute ends the walk, so at most one
                // handler is answered.
                if (element->tagQName().matches(HTMLNames::bodyTag()) &&
                    carried(element, "onbeforeeditfocus", text)) {
                    code.append(u"\n" + cleanedHandler(text));
                    return 0;
                }
            }
            return -14;
        });
    });
}

extern "C" LUMO_EXPORT int GetLocationStdWStringURL(LumoDocument* document, std::u16string* out) {
    return guardedExport<int>(Export::GetLocationStdWStringURL, [&] {
        return intoOutput(out, [&](std::u16string& location) {
            location.clear();
            Document* held = heldDocument(document);
            if (!held)
                return -1;
            // Without a frame the answer is still 0 and the location stays empty, so the caller
            // must look at the text as well as the status.
            if (documentHadFrame(held))
                location = held->locationAsStdWString();
            return 0;
        });
    });
}

extern "C" LUMO_EXPORT int GetClickATagElementsIndex(LumoDocument* document, std::vector<int32_t>* out) {
    return guardedExport<int>(Export::GetClickATagElementsIndex, [&] {
        // The collector and the tag belong together: the indexes count the elements of this tag,
        // so a tag that does not fit the collected elements would give numbers for the wrong list.
        return collectedIndexes(heldDocument(document), &Document::collectClickedAnchors, "a", out);
    });
}

extern "C" LUMO_EXPORT int GetSubmitFormTagElementsIndex(LumoDocument* document, std::vector<int32_t>* out) {
    return guardedExport<int>(Export::GetSubmitFormTagElementsIndex, [&] {
        // The same path as for the anchors; the indexes here count the form elements of the
        // document.
        return collectedIndexes(heldDocument(document), &Document::collectSubmittedForms, "form", out);
    });
}

extern "C" LUMO_EXPORT int ExtractBase64Contents(LumoDocument* document, std::vector<std::string>* out) {
    return guardedExport<int>(Export::ExtractBase64Contents, [&] {
        return intoOutput(out, [&](std::vector<std::string>& contents) {
            Document* held = heldDocument(document);
            if (!held)
                return -1;
            // Added behind what the vector already holds, so a caller that uses one vector for
            // several documents gets their contents one after another. A document without such
            // data adds nothing and still answers 0.
            contents.insert(contents.end(), held->objectDataList().begin(), held->objectDataList().end());
            return 0;
        });
    });
}
