// Bytes pick receivers (nodes, elements, HTML elements, lists, collections, attribute maps,
// traversals, native-less instances, plain objects, proxies), members and arguments (hostile
// numbers, strings, null, undefined, objects whose conversions throw or change the tree) of the
// node, element, traversal, character-data, HTML element, object, script, xml and VML bindings,
// over one small document.
// No input may crash; the scripts have no loops, so each run is short.
#include <v8.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "dom/NamedNodeMap.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "dom/HTMLCollection.h"
#include "html/HTMLDocument.h"
#include "dom/DynamicNodeList.h"
#include "dom/Element.h"
#include "dom/Comment.h"
#include "dom/Text.h"
#include "dom/Traversal.h"
#include "dom/XmlNamespaceAtom.h"
#include "support/ScriptFuzzSupport.h"

namespace {

using bindingsfuzz::pick;

// Script expressions that step() puts in parentheses. The bare names are globals bound by
// newContext(); a name without a binding would only throw a ReferenceError inside its step and
// exercise nothing. Entries such as `Object.create(body)` inherit from a wrapper without being
// one, and the `new` forms give instances without a native.
const char* const kReceivers[] = {
    "doc", "body", "div", "text", "list", "all", "attrs", "new Node()", "new NodeList()", "new Text()",
    "new HTMLCollection()", "new NamedNodeMap()", "({})", "new Proxy(body, {})", "new Proxy({}, {get: function() { throw 1; }})",
    "Object.create(body)", "Object.setPrototypeOf({}, list)", "body.childNodes", "div.cloneNode(true)",
    "doc.firstChild", "body.lastChild", "all[0]", "attrs[0]", "anchor", "form", "canvas",
    "new HTMLBodyElement()", "new HTMLAnchorElement()", "new HTMLFormElement()", "new HTMLCanvasElement()",
    "Object.create(anchor)",
    "comment", "plugin", "applet", "script", "island", "shape", "stroke", "new Attr()", "new Comment()",
    "new CharacterData()", "new HTMLScriptElement()", "new (plugin.constructor)()", "new (island.constructor)()",
    "new (shape.constructor)()", "Object.create(plugin)",
    "frame", "walker", "iterator", "new Element()", "new NodeIterator()", "new TreeWalker()", "div.style",
};
// Used for calls that take a method from one interface and run it on any receiver. The names must
// match the class names under which newContext() installs the constructors.
const char* const kPrototypes[] = {
    "Node", "CharacterData", "HTMLElement", "HTMLBodyElement", "HTMLAnchorElement", "HTMLFormElement",
    "HTMLCanvasElement", "HTMLObjectElement", "Element", "NodeIterator", "TreeWalker",
};
// Method names, not matched to the receiver. One that the receiver lacks makes a TypeError, which
// the step's own try catches.
const char* const kMembers[] = {
    "appendChild", "insertBefore", "replaceChild", "removeChild", "cloneNode", "hasChildNodes", "normalize",
    "isSameNode", "isEqualNode", "lookupPrefix", "isDefaultNamespace", "lookupNamespaceURI", "splitText",
    "item", "namedItem", "getNamedItem", "setNamedItem", "removeNamedItem", "getNamedItemNS", "removeNamedItemNS",
    "hasAttributes", "isSupported", "replaceWholeText", "compareDocumentPosition", "insertAdjacentText",
    "insertAdjacentHTML", "attachEvent", "fireEvent", "isComponentInstalled", "click", "toString", "submit",
    "reset", "getContext", "toDataURL",
    "substringData", "appendData", "insertData", "deleteData", "replaceData", "querySelector", "Item", "MoveNext",
    "getSVGDocument", "GetVariable",
    "getAttribute", "setAttribute", "removeAttribute", "getAttributeNode", "setAttributeNode", "removeAttributeNode",
    "getElementsByTagName", "getAttributeNS", "setAttributeNS", "removeAttributeNS", "getElementsByTagNameNS",
    "hasAttribute", "contains", "scrollIntoView", "scrollByLines", "getElementsByClassName", "querySelectorAll",
    "nextNode", "previousNode", "detach", "firstChild", "lastChild", "nextSibling", "parentNode",
};
// Names placed between single quotes in brackets, so an entry must not hold a single quote itself.
// '4294967295' is one past the largest array index, and '-1' and '' are not indices either. 'n' is
// both the id of the div and the name of two images, so a lookup by name can meet several matches.
const char* const kProperties[] = {
    "nodeName", "nodeValue", "textContent", "prefix", "childNodes", "attributes", "firstChild", "parentNode",
    "length", "foo", "id", "valueOf", "toString", "wholeText", "0", "1", "4294967295", "-1", "", "n",
    "innerHTML", "outerHTML", "innerText", "outerText", "children", "className", "tabIndex", "draggable",
    "href", "hash", "width", "elements", "action", "name", "bgColor", "onunload", "currentStyle",
    "data", "value", "ownerElement", "src", "text", "defer", "recordset", "Fields", "CacheSize", "_vgRuntimeStyle",
    "marginLeft", "dashstyle", "array", "item", "hspace", "declare", "code", "form", "Foo",
    "tagName", "style", "scrollTop", "onclick", "firstElementChild", "childElementCount", "currentNode", "root",
    "filter", "referenceNode", "whatToShow",
};
// The numbers sit at the edges of the 32-bit conversions: 2^31 is one more than the largest signed
// value, and 2^32 wraps to 0. Several objects change the tree from inside toString or valueOf, so
// a binding that converts its arguments may find the nodes moved or gone when it goes on. The
// `while` in one of them ends because each pass removes a child.
const char* const kValues[] = {
    "-1", "NaN", "Math.pow(2,31)", "Math.pow(2,32)", "''", "null", "undefined", "'n'", "'foo'", "0", "1",
    "body", "div", "text", "doc", "list", "all", "attrs", "attrs[0]", "new Node()", "new Text()", "({})",
    "{toString: function() { throw 2; }}", "{valueOf: function() { throw 3; }}",
    "{toString: function() { while (body.firstChild) body.removeChild(body.firstChild); return 'n'; }}",
    "{valueOf: function() { div.textContent = ''; return 0; }}", "new Proxy({}, {})", "'2d'", "new Date(0)",
    "'<object classid=clsid:d27cdb6e-ae6d-11cf-96b8-444553540000><p>x</object>'", "'<td>a<form>'",
    "{toString: function() { body.innerHTML = '<a>'; return 'x-java-applet'; }}",
};

// Turns the input bytes into script text, one step after another. It borrows the buffer and does
// not copy it, so the buffer must outlive the builder.
class ScriptBuilder {
public:
    ScriptBuilder(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // Each step gets its own try, so a throw ends that step and the next still runs. The loop ends
    // because every step takes at least one byte while any remain.
    std::string build() {
        std::string script;
        while (position_ < size_)
            script += "try{" + step() + "}catch(e){}";
        return script;
    }

private:
    // Past the end it gives 0 without moving on, so a step cut short by the end of the input is
    // still completed as valid text.
    uint8_t next() { return position_ < size_ ? data_[position_++] : 0; }

    // The first byte gives a count from 0 to 3 and each value then takes one more: a first byte of
    // 6 gives 6 % 4 = 2 values with a comma between them.
    std::string arguments() {
        std::string list;
        for (int count = next() % 4, i = 0; i < count; ++i)
            list += std::string(i ? "," : "") + pick(kValues, next());
        return list;
    }

    // The receiver byte is read first, in its own statement, and the next byte picks the form: 7 %
    // 5 = 2 makes a property read. Each form has to be valid syntax whatever entries are picked,
    // because one syntax error would keep the whole script from compiling.
    std::string step() {
        const std::string receiver = std::string("(") + pick(kReceivers, next()) + ")";
        switch (next() % 5) {
        case 0:
            return receiver + "." + pick(kMembers, next()) + "(" + arguments() + ");";
        // Borrows a method from a prototype, which reaches the receiver checks that a normal
        // member call cannot. Without arguments the text ends in `.call((body),)`, and script
        // accepts that trailing comma.
        case 1:
            return std::string(pick(kPrototypes, next())) + ".prototype." + pick(kMembers, next()) + ".call(" + receiver +
                   "," + arguments() + ");";
        // Reads go through getters and through the named and indexed lookups; `void` discards the
        // value.
        case 2:
            return "void " + receiver + "['" + pick(kProperties, next()) + "'];";
        // Writes may run the value's toString or valueOf, and so change the tree in the middle of
        // a setter.
        case 3:
            return receiver + "['" + pick(kProperties, next()) + "']=" + pick(kValues, next()) + ";";
        // Enumerates the receiver, reads each name found, then calls the receiver as a function.
        // The expression is repeated as text, so a `new` receiver is a fresh object at each place.
        // A read that throws skips the call.
        default:
            return "for (var k in " + receiver + ") void " + receiver + "[k]; " + receiver + "(" + arguments() + ");";
        }
    }

    const uint8_t* data_;
    size_t size_;
    // Moved on by next() alone and never beyond `size_`.
    size_t position_ = 0;
};

// Creates an element in the XHTML namespace and appends it. The tag goes in whole as the local
// name with no prefix, so `v:shape` is not split at its colon.
CountedPtr<Element> add(Document* document, Node* parent, const char* tag) {
    CountedPtr<Element> made = document->createElement(QualifiedName(nullInterned, InternedString(tag), xhtmlNamespaceInterned), false);
    ExceptionCode code = 0;
    parent->appendChild(made, code);
    return made;
}

// Sets a global of the given context; a failure here ends the process, since the scripts count on
// these names.
void bind(v8::Local<v8::Context> context, const char* name, v8::Local<v8::Value> value) {
    v8::Isolate* isolate = context->GetIsolate();
    context->Global()->Set(context, v8::String::NewFromUtf8(isolate, name).ToLocalChecked(), value).Check();
}

// A new context with the interface constructors under their class names and the page's nodes.
v8::Local<v8::Context> newContext(v8::Isolate* isolate, HTMLDocument* document) {
    // The handle belongs to the caller's HandleScope. A plain HandleScope opened in this function
    // would make the returned context invalid.
    v8::Local<v8::Context> made = v8::Context::New(isolate);
    v8::Context::Scope entered(made);
    // Constructors that cannot be made are passed over, and scripts that name them then throw
    // inside their own step.
    for (const WebCore::WrapperDescriptor& descriptor : WebCore::allWrapperDescriptors()) {
        v8::Local<v8::Function> constructor;
        if (WebCore::V8DOMWrapper::getConstructor(made, descriptor.type, v8::Local<v8::Value>()).ToLocal(&constructor))
            bind(made, descriptor.className, constructor);
    }
    CountedPtr<Element> html = add(document, document, "html");
    CountedPtr<Element> body = add(document, html.get(), "body");
    CountedPtr<Element> div = add(document, body.get(), "div");
    ExceptionCode code = 0;
    div->setAttribute("id", "n", code);
    div->setAttribute("foo", "abc", code);
    // Two images named `n`, beside the div with the id `n`, give the lookups by name more than one
    // candidate.
    add(document, body.get(), "img")->setAttribute("name", "n", code);
    add(document, body.get(), "img")->setAttribute("name", "n", code);
    CountedPtr<Element> anchor = add(document, body.get(), "a");
    anchor->setAttribute("href", "http://e/x?q#h", code);
    CountedPtr<Element> form = add(document, body.get(), "form");
    CountedPtr<Element> canvas = add(document, body.get(), "canvas");
    CountedPtr<Element> frame = add(document, body.get(), "iframe");
    CountedPtr<Text> text = document->createTextNode("some text");
    div->appendChild(text, code);
    CountedPtr<Element> plugin = add(document, body.get(), "object");
    plugin->setAttribute("id", "movie", code);
    plugin->setAttribute("classid", "clsid:d27cdb6e-ae6d-11cf-96b8-444553540000", code);
    CountedPtr<Comment> comment = document->createComment("a comment");
    body->appendChild(comment, code);
    // Both lists are live, so the elements appended further down show up in them too.
    CountedPtr<HTMLCollection> all = document->all();
    CountedPtr<DynamicNodeList> list = body->childNodes();
    bind(made, "doc", WebCore::toV8(isolate, document));
    bind(made, "body", WebCore::toV8(isolate, body.get()));
    bind(made, "div", WebCore::toV8(isolate, div.get()));
    bind(made, "text", WebCore::toV8(isolate, text.get()));
    bind(made, "anchor", WebCore::toV8(isolate, anchor.get()));
    bind(made, "form", WebCore::toV8(isolate, form.get()));
    bind(made, "canvas", WebCore::toV8(isolate, canvas.get()));
    bind(made, "all", WebCore::V8DOMWrapper::convertToV8Object(isolate, WebCore::WrapperTypes::HTMLCollection, all.get()));
    bind(made, "list", WebCore::V8DOMWrapper::convertToV8Object(isolate, WebCore::WrapperTypes::NodeList, list.get()));
    bind(made, "attrs", WebCore::V8DOMWrapper::convertToV8Object(isolate, WebCore::WrapperTypes::NamedNodeMap, div->attributes()));
    bind(made, "comment", WebCore::toV8(isolate, comment.get()));
    bind(made, "plugin", WebCore::toV8(isolate, plugin.get()));
    const char* const elements[][2] = {{"applet", "applet"}, {"script", "script"}, {"island", "xml"},
                                       {"shape", "v:shape"}, {"stroke", "v:stroke"}};
    // The counted pointer from add() lasts until bind() has returned, so the element is held while
    // its wrapper is made.
    for (const auto& element : elements)
        bind(made, element[0], WebCore::toV8(isolate, add(document, body.get(), element[1]).get()));
    bind(made, "frame", WebCore::toV8(isolate, frame.get()));
    // The walker shows every node and has no filter, while the iterator below shows only elements
    // and has one, so both kinds of traversal are covered.
    bind(made, "walker", WebCore::V8DOMWrapper::convertToV8Object(isolate, WebCore::WrapperTypes::TreeWalker,
                                                TreeWalker::create(body.get(), NodeFilter::SHOW_ALL, nullptr, false).get()));
    bind(made, "iterator", WebCore::V8DOMWrapper::convertToV8Object(isolate, WebCore::WrapperTypes::NodeIterator,
                                                  NodeIterator::create(body.get(), 1, NodeFilter::create().get(), false).get()));
    return made;
}

}  // namespace

// Runs one input: a new document and context, the script built from the bytes, then the clean-up.
// Since the tree and the globals are made anew each time, the changes one input makes to them do
// not reach the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    v8::Isolate* isolate = bindingsfuzz::engineIsolate();
    // Must be open before newContext(), which returns a handle and has no scope of its own.
    v8::HandleScope scope(isolate);
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    v8::Local<v8::Context> context = newContext(isolate, document.get());
    v8::Context::Scope entered(context);
    const std::string script = ScriptBuilder(data, size).build();
    // Takes what the steps' own handlers do not, such as an error from compiling.
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::Script> compiled;
    v8::Local<v8::Value> result;
    // A script that does not compile is skipped, and the clean-up below runs in either case.
    if (v8::Script::Compile(context, v8::String::NewFromUtf8(isolate, script.c_str()).ToLocalChecked()).ToLocal(&compiled))
        static_cast<void>(compiled->Run(context).ToLocal(&result));
    // The wrappers' records go first, while `document` still holds the tree, and only then are its
    // children removed.
    WebCore::removeAllDOMObjectsInCurrentThread();
    document->removeChildren();
    return 0;
}
