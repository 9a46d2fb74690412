/*
 * Carries script access to nodes, text, attribute maps, node lists and collections through to the
 * native DOM objects. A callback typically finds the native object behind the holder, converts its
 * arguments, calls the object and turns the result into a wrapper, a string or null. Calls that
 * can fail fill an ExceptionCode that starts at 0 and goes to throwIfDOMException afterwards.
 * Script text and appended frames are reported to the host before the tree changes, while an
 * inserted style element is told only after the change has succeeded. Interceptors leave the
 * return value unset when they find nothing, so that V8 goes on with its ordinary lookup.
 */
#include "WebCore/bindings/v8/custom/V8NodeCustom.h"

#include <vector>

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/HolderNatives.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "dom/ContainerNode.h"
#include "dom/Document.h"
#include "dom/DynamicNodeList.h"
#include "dom/Element.h"
#include "dom/Attr.h"
#include "dom/HTMLCollection.h"
#include "dom/NamedNodeMap.h"
#include "dom/Text.h"
#include "dom/NodeList.h"
#include "dom/StaticNodeList.h"
#include "css/CSSMutableStyleDeclaration.h"
#include "events/host_events.h"
#include "events/text_conversions.h"
#include "html/HTMLNames.h"
#include "html/HTMLScriptElement.h"

namespace WebCore {

namespace {

v8::Local<v8::Context> currentContext(v8::Isolate* isolate) { return isolate->GetCurrentContext(); }

// May give null, so the setters and appendChildCallback, which use it directly, test the result
// before touching the node.
Node* nodeOf(v8::Local<v8::Object> holder) { return nativeOfHolder<Node>(holder, WrapperTypes::Node); }

void answerNode(const v8::PropertyCallbackInfo<v8::Value>& info, Node* node) {
    info.GetReturnValue().Set(toV8(info.GetIsolate(), node));
}

// Goes through the OrNull conversion, so an attribute such as namespaceURI can answer null instead
// of a string.
void answerNullable(const v8::PropertyCallbackInfo<v8::Value>& info, const String& text) {
    info.GetReturnValue().Set(V8Conversions::toV8StringOrNull(info.GetIsolate(), text));
}

// Info is deduced, so the same helper serves attribute getters and method callbacks. The lambdas
// passed to it use their node without a null test.
template <typename Info, typename Call>
void withNode(const Info& info, Call call) {
    withHolderNative<Node, WrapperTypes::Node>(info, call);
}

// Gives null for a null node, a node that is not an element, or another tag, so callers can hand
// over an unchecked argument. The isElementNode test must stay ahead of the static_cast, which
// checks nothing itself.
Element* elementWithTag(Node* node, const QualifiedName& tag) {
    if (!node || !node->isElementNode())
        return nullptr;
    Element* element = static_cast<Element*>(node);
    return element->tagQName().matches(tag) ? element : nullptr;
}

// A script element's text that a script gave it goes to host event 2 before it enters the tree.
void reportScriptText(Node* child) {
    Element* element = elementWithTag(child, HTMLNames::scriptTag());
    if (!element)
        return;
    // The tag matched, but that alone does not prove the class, so the cast is checked. An element
    // that is not an HTMLScriptElement is still reported, with a default String as its text.
    auto* script = dynamic_cast<HTMLScriptElement*>(element);
    kova::HostEvents::reportScriptText(kova::StringToStdString(script ? script->scriptTextSetByScript() : String()).c_str());
}

// A style element a script appended or inserted is told once more, after the tree: it parses
// its sheet here.
void noticeInsertedStyle(Node* child) {
    if (Element* style = elementWithTag(child, HTMLNames::styleTag()))
        style->insertedIntoDocument();
}

// An appended frame is reported with its size and inline style, whether or not the append succeeds.
void reportAppendedFrame(Node* parent, Element* frame) {
    CSSMutableStyleDeclaration* style = frame->inlineStyleDeclaration();
    // The order is width, height, inline style text. The third entry is filled from a default
    // String when there is no style declaration, so the list has three entries either way.
    std::vector<std::string> args = {
        kova::StringToStdString(frame->getAttributeQName(HTMLNames::widthAttr()).string()),
        kova::StringToStdString(frame->getAttributeQName(HTMLNames::heightAttr()).string()),
        kova::StringToStdString(style ? style->cssText() : String()),
    };
    const std::string parentName = kova::StringToStdString(parent->nodeName());
    kova::HostEvents::reportBehavior("appendchild(iframe)", parentName.c_str(), &args);
}

// A tree change: a positive code throws undefined, a negative one answers nothing, a refusal null,
// else the argument as passed.
void answerTreeChange(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args, bool done,
                      ExceptionCode code, int answered) {
    // The code is looked at before done, so a call that failed with a code throws or stays silent
    // and does not answer null.
    if (throwIfDOMException(info.GetIsolate(), code) || code < 0)
        return;
    // From here the code is 0. With done false the answer is null; with done true it is the
    // argument at index answered, which is args[1] for replaceChild and args[0] for the other
    // callers.
    if (!done)
        info.GetReturnValue().SetNull();
    else
        info.GetReturnValue().Set(args[answered]);
}

// The item of a collection or list at an index; null for none.
v8::Local<v8::Value> indexedItem(v8::Isolate* isolate, Node* item) {
    return toV8(isolate, item);
}

// Names that are real properties of the chain, or accessors of the holder, are not list items.
bool nameIsProperty(const v8::PropertyCallbackInfo<v8::Value>& info, v8::Local<v8::String> name) {
    v8::Local<v8::Context> context = currentContext(info.GetIsolate());
    v8::Local<v8::Value> found;
    // A value found on the prototype chain is answered right here, and true tells the interceptor
    // to stop. This keeps a prototype method reachable even when an item has the same name.
    if (info.Holder()->GetRealNamedPropertyInPrototypeChain(context, name).ToLocal(&found)) {
        info.GetReturnValue().Set(found);
        return true;
    }
    // An accessor of the holder is only noticed, not read: the return value stays unset and true
    // makes the interceptor leave the lookup to V8. A check that fails counts as false.
    return info.Holder()->HasRealNamedCallbackProperty(context, name).FromMaybe(false);
}

NamedNodeMap* mapOf(v8::Local<v8::Object> holder) {
    return nativeOfHolder<NamedNodeMap>(holder, WrapperTypes::NamedNodeMap);
}

// What script catches is the value undefined, not an Error object.
void throwUndefined(v8::Isolate* isolate) { isolate->ThrowException(v8::Undefined(isolate)); }

// An attribute-map answer with its exception code: a positive code throws undefined.
void answerAttr(const v8::FunctionCallbackInfo<v8::Value>& info, const CountedPtr<Attr>& attr, ExceptionCode code = 0) {
    // Plain lookups leave code at its default of 0 and pass straight through this test.
    if (throwIfDOMException(info.GetIsolate(), code) || code < 0)
        return;
    // A null attr is passed on to toV8 as well. The interceptors do not use this helper, because
    // for them a missing attribute must leave the return value unset.
    info.GetReturnValue().Set(toV8(info.GetIsolate(), attr.get()));
}

template <typename Call>
void withMap(const v8::FunctionCallbackInfo<v8::Value>& info, Call call) {
    withHolderNative<NamedNodeMap, WrapperTypes::NamedNodeMap>(info, call);
}

NodeList* listOf(v8::Local<v8::Object> holder) { return nativeOfHolder<NodeList>(holder, WrapperTypes::NodeList); }
HTMLCollection* collectionOf(v8::Local<v8::Object> holder) {
    return nativeOfHolder<HTMLCollection>(holder, WrapperTypes::HTMLCollection);
}

// One named element gives itself, several a static list of them, none empty.
v8::Local<v8::Value> namedItems(v8::Isolate* isolate, HTMLCollection* collection, const InternedString& name) {
    std::vector<Element*> found;
    collection->namedItems(name, found);
    // The empty handle lets each caller choose its own answer for no match: collectionItem turns
    // it into undefined, the named interceptor leaves the return value unset.
    if (found.empty())
        return {};
    if (found.size() == 1)
        return toV8(isolate, found[0]);
    // The list is filled from the matches of this one call, so two elements sharing a name give
    // one list of two.
    StaticNodeList::Nodes nodes(found.begin(), found.end());
    // The CountedPtr keeps the new list alive while its wrapper is being made.
    CountedPtr<NodeList> list = StaticNodeList::adopt(nodes);
    return V8DOMWrapper::convertToV8Object(isolate, WrapperTypes::NodeList, list.get());
}

// Leaves index untouched and gives false when the value is no array index. The string "3" gives 3,
// while "foo", -1 and 1.5 give false. An object is converted to a string on the way, which can run
// script.
bool arrayIndexOf(v8::Isolate* isolate, v8::Local<v8::Value> value, uint32_t& index) {
    v8::Local<v8::Uint32> converted;
    if (!value->ToArrayIndex(currentContext(isolate)).ToLocal(&converted))
        return false;
    index = converted->Value();
    return true;
}

// An object key is turned into its string once, so its toString runs once.
v8::Local<v8::Value> collectionItem(v8::Isolate* isolate, HTMLCollection* collection, v8::Local<v8::Value> key) {
    // Numbers and strings skip the conversion. Other values become their text, so null is looked
    // up as the name "null". If an object's toString throws, the empty handle tells the caller to
    // set no answer.
    if (!key->IsNumber() && !key->IsString() && !key->ToString(currentContext(isolate)).ToLocal(&key))
        return {};
    uint32_t index = 0;
    // An index is tried before a name, so the key "2" asks for the third item even if some element
    // is named 2.
    if (arrayIndexOf(isolate, key, index))
        return indexedItem(isolate, collection->item(index));
    v8::Local<v8::String> text;
    // Numbers that are not array indices get here too: -1 is looked up as the name "-1".
    if (!key->ToString(currentContext(isolate)).ToLocal(&text))
        return {};
    v8::Local<v8::Value> found = namedItems(isolate, collection, V8Conversions::v8StringToInternedString(isolate, text));
    // A name without a match becomes undefined, which keeps it apart from the empty handles
    // returned above when a conversion fails.
    return found.IsEmpty() ? v8::Undefined(isolate).As<v8::Value>() : found;
}

}  // namespace

namespace V8Node {

void nodeNameGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNode(info, [&](Node* node) { answerNullable(info, node->nodeName()); });
}
void nodeValueGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNode(info, [&](Node* node) { answerNullable(info, node->nodeValue()); });
}
void nodeTypeGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNode(info, [&](Node* node) { info.GetReturnValue().Set(static_cast<int>(node->nodeType())); });
}
void parentNodeGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNode(info, [&](Node* node) { answerNode(info, node->parentNode()); });
}
void childNodesGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNode(info, [&](Node* node) {
        // The CountedPtr holds the list until convertToV8Object has made its wrapper.
        CountedPtr<DynamicNodeList> list = node->childNodes();
        info.GetReturnValue().Set(V8DOMWrapper::convertToV8Object(info.GetIsolate(), WrapperTypes::NodeList, list.get()));
    });
}
void firstChildGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    // The container test comes first, so a node that cannot have children answers null without
    // firstChild being called on it.
    withNode(info, [&](Node* node) { answerNode(info, node->isContainerNode() ? node->firstChild() : nullptr); });
}
void lastChildGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNode(info, [&](Node* node) { answerNode(info, node->isContainerNode() ? node->lastChild() : nullptr); });
}
void previousSiblingGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNode(info, [&](Node* node) { answerNode(info, node->previousSibling()); });
}
void nextSiblingGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNode(info, [&](Node* node) { answerNode(info, node->nextSibling()); });
}
void attributesGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNode(info, [&](Node* node) {
        // Only an element may be cast and asked for its map; other kinds of node pass a null map
        // to the conversion below.
        NamedNodeMap* map = node->isElementNode() ? static_cast<Element*>(node)->attributes() : nullptr;
        info.GetReturnValue().Set(V8DOMWrapper::convertToV8Object(info.GetIsolate(), WrapperTypes::NamedNodeMap, map));
    });
}
void ownerDocumentGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNode(info, [&](Node* node) { answerNode(info, node->ownerDocument()); });
}
void namespaceURIGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNode(info, [&](Node* node) { answerNullable(info, node->namespaceURI().string()); });
}
void prefixGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNode(info, [&](Node* node) { answerNullable(info, node->prefix().string()); });
}
void localNameGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNode(info, [&](Node* node) { answerNullable(info, node->localName().string()); });
}
void baseURIGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNode(info, [&](Node* node) { answerNullable(info, node->baseURI().string()); });
}
void textContentGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNode(info, [&](Node* node) { answerNullable(info, node->textContent()); });
}
void parentElementGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withNode(info, [&](Node* node) {
        Node* parent = node->parentNode();
        // The parent has to be an element itself. For the root element of a document the parent is
        // the Document, so the answer here is null while parentNode answers the document.
        answerNode(info, parent && parent->isElementNode() ? parent : nullptr);
    });
}

void nodeValueSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    // Without a native node the assignment does nothing. A setter has no return value to fill, so
    // the result of throwIfDOMException is not needed afterwards.
    if (Node* node = nodeOf(info.Holder())) {
        ExceptionCode code = 0;
        node->setNodeValue(V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), value), code);
        throwIfDOMException(info.GetIsolate(), code);
    }
}
void prefixSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    if (Node* node = nodeOf(info.Holder())) {
        ExceptionCode code = 0;
        node->setPrefix(InternedString(V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), value)), code);
        throwIfDOMException(info.GetIsolate(), code);
    }
}
void textContentSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    if (Node* node = nodeOf(info.Holder())) {
        ExceptionCode code = 0;
        node->setTextContent(V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), value), code);
        throwIfDOMException(info.GetIsolate(), code);
    }
}

void insertBeforeCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withNode(info, [&](Node* node) {
        // Fetched once and kept, because the report, the insertion and the style notice must all
        // concern the same node.
        Node* child = nodeArgument(info.GetIsolate(), args[0]);
        // Comes before the insertion so that the host has the text before the script enters the
        // tree; the report is therefore also made when the insertion is then refused.
        reportScriptText(child);
        ExceptionCode code = 0;
        const bool done = node->insertBefore(child, nodeArgument(info.GetIsolate(), args[1]), code);
        answerTreeChange(info, args, done, code, 0);
        // Both tests matter: a refusal leaves done false, and a failure leaves a code other than
        // 0. In either case the style is not told of an insertion.
        if (done && code == 0)
            noticeInsertedStyle(child);
    });
}
void replaceChildCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withNode(info, [&](Node* node) {
        ExceptionCode code = 0;
        // The first argument is the new child and the second the one it replaces. The node handed
        // back is the replaced one, hence the index 1 below.
        const bool done = node->replaceChild(nodeArgument(info.GetIsolate(), args[0]),
                                             nodeArgument(info.GetIsolate(), args[1]), code);
        answerTreeChange(info, args, done, code, 1);
    });
}
void removeChildCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withNode(info, [&](Node* node) {
        ExceptionCode code = 0;
        const bool done = node->removeChild(nodeArgument(info.GetIsolate(), args[0]), code);
        // On success script gets back the node it passed, now out of this parent, and can insert
        // it elsewhere.
        answerTreeChange(info, args, done, code, 0);
    });
}
void appendChildCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    Node* node = nodeOf(info.Holder());
    // A holder with no native node throws undefined here, which is why the node is fetched
    // directly and not through withNode.
    if (!node) {
        throwUndefined(info.GetIsolate());
        return;
    }
    Node* child = nodeArgument(info.GetIsolate(), args[0]);
    // A child has one tag, so it is either a frame or possibly a script, never both. A null child
    // takes the else branch, where reportScriptText ignores it. At this point node is only the
    // intended parent, since the append comes later.
    if (Element* frame = elementWithTag(child, HTMLNames::iframeTag()))
        reportAppendedFrame(node, frame);
    else
        reportScriptText(child);
    ExceptionCode code = 0;
    const bool done = node->appendChild(child, code);
    answerTreeChange(info, args, done, code, 0);
    // As with insertBefore, the style is told only when the append went through without a code.
    if (done && code == 0)
        noticeInsertedStyle(child);
}
void hasChildNodesCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    withNode(info, [&](Node* node) {
        info.GetReturnValue().Set(node->isContainerNode() && node->firstChild() != nullptr);
    });
}
void cloneNodeCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withNode(info, [&](Node* node) {
        // The deep flag follows JavaScript truthiness, so 1 and even the string "false" ask for a
        // copy of the whole subtree. The CountedPtr holds the new node until it is wrapped.
        CountedPtr<Node> clone = node->cloneNode(args[0]->BooleanValue(info.GetIsolate()));
        info.GetReturnValue().Set(toV8(info.GetIsolate(), clone.get()));
    });
}
void normalizeCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    withNode(info, [&](Node* node) { node->normalize(); });
}
void isSupportedCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withNode(info, [&](Node*) {
        // The answer is false for every feature and version. The conversions are made only for
        // their effects, since converting an object can run its toString.
        V8Conversions::toWebCoreString(info.GetIsolate(), args[0]);
        V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), args[1]);
        info.GetReturnValue().Set(false);
    });
}
void hasAttributesCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    withNode(info, [&](Node* node) {
        // The element test guards the cast and makes other kinds of node answer false.
        info.GetReturnValue().Set(node->isElementNode() && static_cast<Element*>(node)->hasAttributes());
    });
}
void isSameNodeCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    // Compares the native pointers, so the answer does not depend on wrapper identity, and a null
    // argument gives false.
    withNode(info, [&](Node* node) { info.GetReturnValue().Set(nodeArgument(info.GetIsolate(), args[0]) == node); });
}
void isEqualNodeCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withNode(info, [&](Node* node) {
        info.GetReturnValue().Set(node->isEqualNode(nodeArgument(info.GetIsolate(), args[0])));
    });
}
void lookupPrefixCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withNode(info, [&](Node* node) {
        const InternedString uri(V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), args[0]));
        // Unlike isDefaultNamespace below, which answers a boolean, this answers the prefix as a
        // string or null.
        info.GetReturnValue().Set(V8Conversions::toV8StringOrNull(info.GetIsolate(), node->lookupPrefix(uri.string())));
    });
}
void isDefaultNamespaceCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withNode(info, [&](Node* node) {
        const InternedString uri(V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), args[0]));
        info.GetReturnValue().Set(node->isDefaultNamespace(uri.string()));
    });
}
void lookupNamespaceURICallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withNode(info, [&](Node* node) {
        const String prefix = V8Conversions::toWebCoreStringWithNullCheck(info.GetIsolate(), args[0]);
        info.GetReturnValue().Set(V8Conversions::toV8StringOrNull(info.GetIsolate(), node->lookupNamespaceURI(prefix)));
    });
}

}  // namespace V8Node

namespace V8Text {

void splitTextCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withNode(info, [&](Node* node) {
        bool ok = true;
        const int32_t offset = V8Conversions::toInt32(info.GetIsolate(), args[0], ok);
        // The sign is tested while the offset is still signed; cast to unsigned, -1 would become
        // 4294967295. The holder is only known to be a Node, so the isTextNode test is what makes
        // the cast to Text below valid.
        if (offset < 0 || !node->isTextNode()) {
            throwUndefined(info.GetIsolate());
            return;
        }
        ExceptionCode code = 0;
        // An offset beyond the end of the text is not tested here; splitText is given code to
        // report it. On success the answer is the newly made Text node.
        CountedPtr<Text> made = static_cast<Text*>(node)->splitText(static_cast<unsigned>(offset), code);
        if (throwIfDOMException(info.GetIsolate(), code))
            return;
        info.GetReturnValue().Set(toV8(info.GetIsolate(), made.get()));
    });
}

}  // namespace V8Text

namespace V8NamedNodeMap {

void lengthGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (NamedNodeMap* map = mapOf(info.Holder()))
        info.GetReturnValue().Set(map->length());
}

void getNamedItemCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withMap(info, [&](NamedNodeMap* map) {
        // No exception code is involved in a plain lookup, so answerAttr runs with its default of
        // 0.
        answerAttr(info, map->getNamedItem(V8Conversions::toWebCoreString(info.GetIsolate(), args[0])));
    });
}

void setNamedItemCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withMap(info, [&](NamedNodeMap* map) {
        ExceptionCode code = 0;
        // The answer is the attribute that was replaced, not the one just set, so there is none
        // when the name is new to the map. The argument may be a node of another kind; judging
        // that is left to setNamedItem.
        CountedPtr<Attr> replaced = map->setNamedItem(nodeArgument(info.GetIsolate(), args[0]), code);
        answerAttr(info, replaced, code);
    });
}

void removeNamedItemCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withMap(info, [&](NamedNodeMap* map) {
        ExceptionCode code = 0;
        // The CountedPtr keeps the removed attribute alive after the map has let go of it, until
        // answerAttr has wrapped it.
        CountedPtr<Attr> removed = map->removeNamedItem(V8Conversions::toWebCoreString(info.GetIsolate(), args[0]), code);
        answerAttr(info, removed, code);
    });
}

void itemCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withMap(info, [&](NamedNodeMap* map) {
        bool ok = true;
        const int32_t index = V8Conversions::toInt32(info.GetIsolate(), args[0], ok);
        // A negative index is answered with an empty pointer, as for no attribute, where the item
        // method of V8NodeList throws undefined. Without the test, -1 would be cast to 4294967295.
        answerAttr(info, index < 0 ? CountedPtr<Attr>() : map->item(static_cast<unsigned>(index)));
    });
}

void getNamedItemNSCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withMap(info, [&](NamedNodeMap* map) {
        v8::Isolate* isolate = info.GetIsolate();
        // The namespace goes through the null-checking conversion and the local name does not,
        // since null is a meaningful namespace (none at all) but not a meaningful local name.
        answerAttr(info, map->getNamedItemNS(V8Conversions::toWebCoreStringWithNullCheck(isolate, args[0]),
                                             V8Conversions::toWebCoreString(isolate, args[1])));
    });
}

void removeNamedItemNSCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    withMap(info, [&](NamedNodeMap* map) {
        v8::Isolate* isolate = info.GetIsolate();
        ExceptionCode code = 0;
        CountedPtr<Attr> removed = map->removeNamedItemNS(V8Conversions::toWebCoreStringWithNullCheck(isolate, args[0]),
                                                          V8Conversions::toWebCoreString(isolate, args[1]), code);
        answerAttr(info, removed, code);
    });
}

void namedPropertyGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info) {
    // Symbol keys are left to V8, and a real property or accessor wins over an attribute of the
    // same name.
    if (!name->IsString() || nameIsProperty(info, name.As<v8::String>()))
        return;
    NamedNodeMap* map = mapOf(info.Holder());
    if (!map)
        return;
    v8::Isolate* isolate = info.GetIsolate();
    // The return value is set only for an attribute that exists, so other names go on through V8's
    // ordinary lookup.
    if (CountedPtr<Attr> attr = map->getNamedItem(V8Conversions::toWebCoreString(isolate, name)))
        info.GetReturnValue().Set(toV8(isolate, attr.get()));
}

void indexedPropertyGetter(uint32_t index, const v8::PropertyCallbackInfo<v8::Value>& info) {
    NamedNodeMap* map = mapOf(info.Holder());
    if (!map)
        return;
    // The index arrives unsigned, so there is no negative case as in itemCallback. An index
    // without an attribute sets nothing.
    if (CountedPtr<Attr> attr = map->item(index))
        info.GetReturnValue().Set(toV8(info.GetIsolate(), attr.get()));
}


}  // namespace V8NamedNodeMap

namespace V8NodeFilter {

void acceptNodeCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    throwUndefined(info.GetIsolate());
}

}  // namespace V8NodeFilter

namespace V8NodeList {

void lengthGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (NodeList* list = listOf(info.Holder()))
        info.GetReturnValue().Set(list->length());
}

void itemCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    NodeList* list = listOf(info.Holder());
    if (!list)
        return;
    bool ok = true;
    const int32_t index = V8Conversions::toInt32(info.GetIsolate(), args[0], ok);
    // Tested before the cast to unsigned. A negative index is an error here, while an index
    // without a node is passed on as a null node and answers null.
    if (index < 0) {
        throwUndefined(info.GetIsolate());
        return;
    }
    info.GetReturnValue().Set(indexedItem(info.GetIsolate(), list->item(static_cast<unsigned>(index))));
}

void namedPropertyGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info) {
    NodeList* list = listOf(info.Holder());
    if (!list || !name->IsString())
        return;
    v8::Isolate* isolate = info.GetIsolate();
    const InternedString key = V8Conversions::v8StringToInternedString(isolate, name.As<v8::String>());
    // This interceptor does not consult nameIsProperty, so length is answered by hand. Coming
    // before itemWithName, it keeps a node named "length" from hiding the count.
    if (key.string() == "length") {
        info.GetReturnValue().Set(list->length());
        return;
    }
    // With no node of that name nothing is set, and V8 goes on to the list's real properties.
    if (Node* node = list->itemWithName(key))
        info.GetReturnValue().Set(indexedItem(isolate, node));
}

void indexedPropertyGetter(uint32_t index, const v8::PropertyCallbackInfo<v8::Value>& info) {
    NodeList* list = listOf(info.Holder());
    if (!list)
        return;
    if (Node* node = list->item(index))
        info.GetReturnValue().Set(indexedItem(info.GetIsolate(), node));
}


}  // namespace V8NodeList

namespace V8HTMLCollection {

void lengthGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    if (HTMLCollection* collection = collectionOf(info.Holder()))
        info.GetReturnValue().Set(collection->length());
}

void itemCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    HTMLCollection* collection = collectionOf(info.Holder());
    if (!collection)
        return;
    // A call without arguments is told apart from an explicit undefined: item() looks nothing up,
    // while item(undefined) searches for the name "undefined".
    if (args.length() == 0)
        return;
    // The argument may be an index or a name, and the result a single element or, for a shared
    // name, a list.
    v8::Local<v8::Value> found = collectionItem(info.GetIsolate(), collection, args[0]);
    if (!found.IsEmpty())
        info.GetReturnValue().Set(found);
}

void namedItemCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    HTMLCollection* collection = collectionOf(info.Holder());
    if (!collection)
        return;
    const InternedString name(V8Conversions::toWebCoreString(info.GetIsolate(), args[0]));
    // The argument counts as a name even when it looks like an index, so namedItem("0") searches
    // for an element named 0.
    v8::Local<v8::Value> found = namedItems(info.GetIsolate(), collection, name);
    if (!found.IsEmpty())
        info.GetReturnValue().Set(found);
}

void tagsCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments& args) {
    if (collectionOf(info.Holder()))
        V8Conversions::toWebCoreString(info.GetIsolate(), args[0]);
}

void namedPropertyGetter(v8::Local<v8::Name> name, const v8::PropertyCallbackInfo<v8::Value>& info) {
    // The property check must come before the search, because it may already have set the return
    // value to a prototype member.
    if (!name->IsString() || nameIsProperty(info, name.As<v8::String>()))
        return;
    HTMLCollection* collection = collectionOf(info.Holder());
    if (!collection)
        return;
    v8::Isolate* isolate = info.GetIsolate();
    // No index test is needed as in collectionItem, since V8 sends array-index keys to the indexed
    // interceptor.
    v8::Local<v8::Value> found =
        namedItems(isolate, collection, V8Conversions::v8StringToInternedString(isolate, name.As<v8::String>()));
    if (!found.IsEmpty())
        info.GetReturnValue().Set(found);
}

void indexedPropertyGetter(uint32_t index, const v8::PropertyCallbackInfo<v8::Value>& info) {
    HTMLCollection* collection = collectionOf(info.Holder());
    if (!collection)
        return;
    if (Element* element = collection->item(index))
        info.GetReturnValue().Set(indexedItem(info.GetIsolate(), element));
}


void callAsFunction(const v8::FunctionCallbackInfo<v8::Value>& info) {
    HTMLCollection* collection = collectionOf(info.Holder());
    v8::Isolate* isolate = info.GetIsolate();
    if (!collection || info.Length() == 0)
        return;
    // With one argument the call works like item: collection(2) asks by index and
    // collection("foo") by name.
    if (info.Length() == 1) {
        v8::Local<v8::Value> found = collectionItem(isolate, collection, info[0]);
        if (!found.IsEmpty())
            info.GetReturnValue().Set(found);
        return;
    }
    const InternedString name(V8Conversions::toWebCoreString(isolate, info[0]));
    // From here the call is collection(name, n), with n counted from 0. The index is converted
    // before the walk starts, because converting an object can run script, which could disturb the
    // position the collection keeps. A second argument that is no array index gives no answer.
    uint32_t n = 0;
    if (!arrayIndexOf(isolate, info[1], n))
        return;
    // namedItem finds the first match and advanceNamed steps on from the position held in the
    // collection, so no other lookup on it may come between them. For n = 2 the loop advances
    // twice and ends on the third match. If the matches run out first, element becomes null, the
    // loop stops and no answer is set.
    Element* element = collection->namedItem(name);
    for (; element && n > 0; --n)
        element = collection->advanceNamed(name);
    if (element)
        info.GetReturnValue().Set(indexedItem(isolate, element));
}

}  // namespace V8HTMLCollection

}  // namespace WebCore
