/*
 * Turns DOM natives into script wrappers, at most one live wrapper per native in each store's map.
 * A conversion looks in that map first; on a miss it picks a wrapper type, has instantiateV8Object
 * build and pair the object, takes a reference on the native and records the pair. Nodes go
 * through nodeWrapperType and their own page's proxy, other natives through the current context.
 * Windows answer with their context's global object, and events are not wrapped. The tag table is
 * shared by element conversions and built on first use.
 */
#include "WebCore/bindings/v8/V8DOMWrapper.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "WebCore/bindings/v8/AllowAllocation.h"
#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/DOMWindow.h"
#include "WebCore/bindings/v8/FrameBoundObject.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/V8EventListener.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "dom/Document.h"
#include "dom/Element.h"
#include "dom/HTMLCollection.h"
#include "events/host_events.h"
#include "platform/StaticDestructors.h"

namespace WebCore {

namespace {

constexpr const char* kLogFile = "V8DOMWrapper";
// These two are handed to the log as line numbers; they are fixed values and do not follow edits
// to this file.
constexpr int kEventLogLine = 1161;
constexpr int kEventTargetLogLine = 1340;
// Internal field indexes. Fields 3 and 13 belong to the window wrapper, 4 and 5 to an HTML
// document's wrapper; each writer checks the field count before using them.
constexpr int kHistoryField = 3;
constexpr int kLocationField = 13;
constexpr int kAllMarkerField = 4;
constexpr int kAllShadowField = 5;

// The node-type table for nodes that are neither elements nor documents (index: node type).
constexpr WrapperType kTypeOfNodeType[] = {12, 0, 1, 13, 3, 10, 9, 14, 4, 0, 7, 6, 14, 12};

// The tags whose elements have an interface (or boilerplate slot) of their own; others are 16.
struct TagType {
    const char* tag;
    WrapperType type;
};
constexpr TagType kTagTypes[] = {
    {"body", 15},     {"xml", 17},      {"object", 18},   {"applet", 19},     {"script", 20},   {"canvas", 21},
    {"vstroke", 22},  {"vshape", 23},   {"a", 24},        {"form", 25},       {"area", 26},     {"base", 27},
    {"basefont", 28}, {"blockquote", 29}, {"br", 30},     {"button", 31},     {"dir", 32},      {"div", 33},
    {"dl", 34},       {"embed", 35},    {"fieldset", 36}, {"font", 37},       {"frame", 38},    {"frameset", 39},
    {"h1", 40},       {"h2", 40},       {"h3", 40},       {"h4", 40},         {"h5", 40},       {"h6", 40},
    {"head", 41},     {"hr", 42},       {"html", 43},     {"iframe", 44},     {"img", 45},      {"image", 45},
    {"input", 46},    {"isindex", 47},  {"label", 48},    {"legend", 49},     {"li", 50},       {"link", 51},
    {"map", 52},      {"marquee", 53},  {"menu", 54},     {"meta", 55},       {"del", 56},      {"ins", 56},
    {"ol", 57},       {"optgroup", 58}, {"option", 59},   {"p", 60},          {"param", 61},    {"listing", 62},
    {"pre", 62},      {"xmp", 62},      {"q", 63},        {"keygen", 64},     {"select", 64},   {"style", 65},
    {"caption", 66},  {"col", 67},      {"colgroup", 67}, {"table", 68},      {"thead", 69},    {"tbody", 69},
    {"tfoot", 69},    {"td", 70},       {"th", 70},       {"tr", 71},         {"textarea", 72}, {"title", 73},
    {"ul", 74},
};
static_assert(sizeof(kTagTypes) / sizeof(kTagTypes[0]) == 73, "the tag table holds 73 names");

// Built on first use and freed by the library's finalisation (a later start builds it anew).
// Keyed by the names' text, so it does not depend on the interned names of one start.
struct TagTypeMap {
    // Short strings keep their text inside the string object, so a reallocation of this vector
    // would move the text and leave the views in `types` dangling.
    std::vector<std::u16string> names;  // the keys' text; reserved, so the views stay valid
    std::unordered_map<std::u16string_view, WrapperType> types;
};
TagTypeMap* tagTypeMap = nullptr;

// Clearing the pointer as well as deleting lets tagTypes build a new map if it is called again
// after finalisation.
void destroyTagTypeMap(void* object) {
    delete static_cast<TagTypeMap*>(object);
    tagTypeMap = nullptr;
}

const TagTypeMap& tagTypes() {
    if (!tagTypeMap) {
        tagTypeMap = new TagTypeMap;
        registerStaticDestructor(tagTypeMap, destroyTagTypeMap);
        // The reserve must come before the first emplace_back and cover every row, since each key
        // views the string just added. A row added to kTagTypes is covered by the sizeof.
        tagTypeMap->names.reserve(sizeof(kTagTypes) / sizeof(kTagTypes[0]));
        for (const TagType& row : kTagTypes) {
            // Widens the tag char by char to UTF-16, which is right for plain ASCII names only.
            tagTypeMap->names.emplace_back(row.tag, row.tag + std::char_traits<char>::length(row.tag));
            tagTypeMap->types.emplace(tagTypeMap->names.back(), row.type);
        }
    }
    return *tagTypeMap;
}

// Null when the current context has no window, or the window has lost its frame;
// instantiateV8Object then falls back to newInstance.
V8Proxy* proxyOfCurrentContext(v8::Isolate* isolate) {
    DOMWindow* window = V8Proxy::retrieveWindow(isolate->GetCurrentContext());
    PageFrame* frame = window ? window->frame() : nullptr;
    return frame ? frame->proxy() : nullptr;
}

// The proxy of the page that wraps the node: the current page's own when it serves the node's
// document, so that a page sharing the document with another never gets the other's wrappers.
V8Proxy* proxyOfNode(Node* node) {
    // A document stands for itself here; any other node is asked for its owner document. A node
    // without a document, or a document without a frame, gives null.
    Document* document = node->nodeType() == Node::DOCUMENT_NODE ? static_cast<Document*>(node) : node->document();
    PageFrame* frame = document ? V8Proxy::frameOfDocument(document) : nullptr;
    return frame ? frame->proxy() : nullptr;
}

void logUnexpectedCall(const char* what, int line) {
    ::kova::LogLine(4, kLogFile, line) << "======UNEXPECTED CALL: " << what << "=======";
}

}  // namespace

// Returns an empty handle, never a JS null, on failure. The instance is made in the current
// context, so the caller must have entered the right one.
v8::Local<v8::Object> V8DOMWrapper::newInstance(v8::Isolate* isolate, WrapperType type) {
    v8::EscapableHandleScope scope(isolate);
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    v8::Local<v8::FunctionTemplate> desc = getTemplate(isolate, type);
    if (desc.IsEmpty() || context.IsEmpty())
        return {};
    // Keeps an exception thrown while instantiating from reaching the script; the caller sees only
    // the empty handle.
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::Function> constructor;
    v8::Local<v8::Object> instance;
    if (!desc->GetFunction(context).ToLocal(&constructor) ||
        !V8Conversions::newInstanceAllowingAllocation(context, constructor).ToLocal(&instance))
        return {};
    return scope.Escape(instance);
}

// The suffix tests come first and use the upper-case node name, so "V:STROKE" gives 22 whatever
// its local name is. Otherwise the local name is looked up exactly as it is spelled: "h3" gives
// 40, and a name not in the table gives HTMLElement.
WrapperType V8DOMWrapper::htmlElementType(Element* element) {
    const String name = element->nodeName();
    if (name.endsWith(":STROKE"))
        return 22;
    if (name.endsWith(":SHAPE"))
        return 23;
    const String& tag = element->localName().string();
    const auto& types = tagTypes().types;
    const auto found = types.find(std::u16string_view(tag.characters(), tag.length()));
    return found == types.end() ? WrapperTypes::HTMLElement : found->second;
}

// Elements and documents need a closer look at the object, so they are settled before the table.
// Node type 3 then gives 13, while a negative type or one of 14 and above gives the plain Node
// type.
WrapperType V8DOMWrapper::nodeWrapperType(Node* node) {
    const int nodeType = node->nodeType();
    if (nodeType == Node::ELEMENT_NODE)
        return node->isHTMLElement() ? htmlElementType(static_cast<Element*>(node)) : WrapperTypes::Element;
    if (nodeType == Node::DOCUMENT_NODE)
        return static_cast<Document*>(node)->isHTMLDocument() ? WrapperTypes::HTMLDocument : WrapperTypes::Document;
    if (nodeType < 0 || nodeType >= static_cast<int>(sizeof(kTypeOfNodeType) / sizeof(kTypeOfNodeType[0])))
        return WrapperTypes::Node;
    return kTypeOfNodeType[nodeType];
}

v8::Local<v8::Object> V8DOMWrapper::instantiateV8Object(v8::Isolate* isolate, V8Proxy* proxy, WrapperType descType,
                                                        WrapperType pointerType, void* native) {
    // The cast is valid only because descType has already been checked. Only the template changes:
    // pointerType stays as passed, so the pairing still names the type the caller gave.
    if (descType == WrapperTypes::HTMLCollection &&
        static_cast<HTMLCollection*>(native)->type() == HTMLCollection::DocAll)
        descType = WrapperTypes::UndetectableHTMLCollection;
    if (!proxy)
        proxy = proxyOfCurrentContext(isolate);
    v8::Local<v8::Object> wrapper =
        proxy ? proxy->createWrapperFromCache(descType) : newInstance(isolate, descType);
    // An empty wrapper is passed back unpaired, and every caller must test for it before recording
    // anything.
    if (!wrapper.IsEmpty())
        setDOMWrapper(wrapper, pointerType, native);
    return wrapper;
}

v8::Local<v8::Value> V8DOMWrapper::convertToV8Object(v8::Isolate* isolate, WrapperType type, void* native,
                                                     Reference reference) {
    if (!native)
        return v8::Null(isolate);
    // Types from ArrayBuffer to Last live in a map of their own. The same test picks the lookup
    // here and the setter below; if the two disagreed, a recorded wrapper would never be found
    // again.
    const bool active = type >= WrapperTypes::ArrayBuffer && type <= WrapperTypes::Last;
    DOMDataStore& store = DOMData::getCurrent().getStore();
    WrapperMap& map = active ? store.activeObjectMap() : store.domObjectMap();
    v8::Local<v8::Object> wrapper = map.get(isolate, native);
    if (!wrapper.IsEmpty())
        return wrapper;
    wrapper = instantiateV8Object(isolate, nullptr, type, type, native);
    if (wrapper.IsEmpty())
        return {};
    // The reference is taken only once a wrapper exists, so a failed conversion leaves the
    // native's count unchanged, and before recording, so the map never holds a pair without its
    // reference.
    reference(native);
    if (active)
        setJSWrapperForActiveDOMObject(isolate, native, wrapper);
    else
        setJSWrapperForDOMObject(isolate, native, wrapper);
    // Both types are cast from void to FrameBoundObject, so natives passed under them must be that
    // class. The window's field then keeps the wrapper alive as long as the window wrapper.
    if (type == WrapperTypes::History || type == WrapperTypes::Location)
        setHiddenWindowReference(static_cast<FrameBoundObject*>(native)->frame(),
                                 type == WrapperTypes::History ? kHistoryField : kLocationField, wrapper);
    return wrapper;
}

v8::Local<v8::Value> V8DOMWrapper::convertNodeToV8Object(v8::Isolate* isolate, Node* node) {
    if (!node)
        return v8::Null(isolate);
    V8Proxy* proxy = proxyOfNode(node);
    // Must run before proxy->context() is read below, so that a page whose context is not yet set
    // up can be given one.
    if (proxy)
        proxy->initContextIfNeeded();
    WrapperMap& map = DOMData::getCurrentMainThread().getStore().nodeMap();
    v8::Local<v8::Object> wrapper = map.get(isolate, node);
    if (!wrapper.IsEmpty())
        return wrapper;
    const WrapperType type = nodeWrapperType(node);
    v8::Local<v8::Context> context = proxy ? proxy->context() : v8::Local<v8::Context>();
    if (!context.IsEmpty()) {
        // The wrapper is created inside the node's own page context, which may differ from the
        // context of the calling script. Without such a context the current one is used.
        v8::Context::Scope entered(context);
        wrapper = instantiateV8Object(isolate, proxy, type, WrapperTypes::Node, node);
    } else {
        wrapper = instantiateV8Object(isolate, nullptr, type, WrapperTypes::Node, node);
    }
    // Failure gives JS null here, whereas the generic convertToV8Object gives an empty handle.
    if (wrapper.IsEmpty())
        return v8::Null(isolate);
    node->ref();
    map.set(isolate, node, wrapper);
    if (node->nodeType() == Node::DOCUMENT_NODE) {
        if (proxy)
            proxy->setDocumentWrapper(wrapper);
        // The count test uses the higher index, so it covers field 4 too. Both fields receive the
        // same object, which makes them identical until one is replaced.
        if (type == WrapperTypes::HTMLDocument && wrapper->InternalFieldCount() > kAllShadowField) {
            v8::Local<v8::Object> marker = v8::Object::New(isolate);
            wrapper->SetInternalField(kAllMarkerField, marker);
            wrapper->SetInternalField(kAllShadowField, marker);
        }
    }
    return wrapper;
}

v8::Local<v8::Value> V8DOMWrapper::convertWindowToV8Object(v8::Isolate* isolate, DOMWindow* window) {
    if (!window || !window->frame())
        return v8::Null(isolate);
    v8::Local<v8::Context> current = isolate->GetCurrentContext();
    // When the caller asks for its own window, the current global is returned directly, without a
    // lookup by frame.
    if (!current.IsEmpty() && windowOfObject(current->Global()) == window)
        return current->Global();
    v8::Local<v8::Context> context = V8Proxy::contextForFrame(window->frame());
    if (context.IsEmpty())
        return v8::Null(isolate);
    return context->Global();
}

// V8AbstractEventListener::handleEvent passes this result on, so script handlers receive null as
// their event argument.
v8::Local<v8::Value> V8DOMWrapper::convertEventToV8Object(v8::Isolate* isolate, Event*) {
    logUnexpectedCall("convertEventToV8Object", kEventLogLine);
    return v8::Null(isolate);
}

v8::Local<v8::Value> V8DOMWrapper::convertEventTargetToV8Object(v8::Isolate* isolate, Node* target) {
    logUnexpectedCall("convertEventTargetToV8Object", kEventTargetLogLine);
    return convertNodeToV8Object(isolate, target);
}

v8::Local<v8::Value> V8DOMWrapper::convertEventListenerToV8Object(v8::Isolate* isolate, EventListener* listener) {
    if (!listener)
        return v8::Null(isolate);
    // Listeners not derived from V8AbstractEventListener have no script object and end as null. So
    // does a script listener that belongs to another page than the current one.
    auto* scriptListener = dynamic_cast<V8AbstractEventListener*>(listener);
    v8::Local<v8::Object> object = scriptListener
                                       ? scriptListener->listenerObjectForPage(V8Proxy::retrievePageFrameForCurrentContext())
                                       : v8::Local<v8::Object>();
    if (object.IsEmpty())
        return v8::Null(isolate);
    return object;
}

void V8DOMWrapper::setHiddenWindowReference(PageFrame* frame, int index, v8::Local<v8::Object> wrapper) {
    v8::Local<v8::Context> context = V8Proxy::contextForFrame(frame);
    if (context.IsEmpty())
        return;
    // The fields sit on the window wrapper found from the global, not necessarily on the global
    // itself. With no context, no wrapper or too few fields, nothing is stored and the caller is
    // not told.
    v8::Local<v8::Object> window = windowWrapperOfObject(context->Global());
    if (!window.IsEmpty() && window->InternalFieldCount() > index)
        window->SetInternalField(index, wrapper);
}

}  // namespace WebCore
