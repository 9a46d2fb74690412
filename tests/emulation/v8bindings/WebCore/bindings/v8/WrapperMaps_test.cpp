/*
 * Exercises the maps that tie native nodes and objects to their script wrappers, and the reference
 * a map entry holds on its native. Helpers wrap a native the way a binding would: look it up in
 * the map, otherwise instantiate, store the native pointer, take a reference and add the entry.
 * The tests then drop handles, force collections, switch proxy keys or cross threads, and read
 * reference counts and map sizes to see when that reference is returned. The current proxy key
 * selects which maps are in use, so the order of key changes matters throughout.
 */
#include <gtest/gtest.h>

#include <thread>

#include "WebCore/bindings/v8/AllowAllocation.h"
#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "htmlparser/src/dom/DomStandIns.h"
#include "platform/buffers/ImageData.h"
#include "support/BindingsTestIsolate.h"

namespace WebCore {
namespace {

using bindingstest::BindingsTest;

class WrapperMapsTest : public BindingsTest {
protected:
    void SetUp() override {
        BindingsTest::SetUp();
        // Comes after the base setup, which prepares what documents and script objects need.
        document = domtest::TestHTMLDocument::create();
    }
    void TearDown() override {
        // Wrappers hold references to natives, so the maps are emptied first, while both the
        // document and the isolate still exist. The document goes next and the base fixture last.
        removeAllDOMObjectsInCurrentThread();
        document = nullptr;
        BindingsTest::TearDown();
    }

    // The result is an empty shell: it has no native until setDOMWrapper stores one.
    v8::Local<v8::Object> instantiate(WrapperType type) {
        v8::Local<v8::Context> current = context.Get(isolate);
        v8::Local<v8::Function> constructor = V8DOMWrapper::getTemplate(isolate, type)->GetFunction(current).ToLocalChecked();
        return V8Conversions::newInstanceAllowingAllocation(current, constructor).ToLocalChecked();
    }
    // The found or new wrapper of a node, kept in the current node map with one reference.
    v8::Local<v8::Object> wrapNode(Node* node, WrapperType type = WrapperTypes::HTMLElement) {
        WrapperMap& map = DOMData::getCurrentMainThread().getStore().nodeMap();
        v8::Local<v8::Object> found = map.get(isolate, node);
        if (!found.IsEmpty())
            return found;
        v8::Local<v8::Object> wrapper = instantiate(type);
        // The pointer is stored under the general Node type even when the template is that of a
        // more specific element.
        setDOMWrapper(wrapper, WrapperTypes::Node, node);
        // This reference belongs to the map entry and is given back when the wrapper is collected
        // or the map is cleared. Without it that release would take away a reference owned by
        // someone else.
        node->ref();
        map.set(isolate, node, wrapper);
        return wrapper;
    }
    // The found or new wrapper of an image, kept in the map (the current DOM-object map by default).
    v8::Local<v8::Object> wrapImage(ImageData* image, WrapperMap* map = nullptr) {
        // Looked up on each call, because the answer depends on the proxy key and thread in force
        // at that moment.
        WrapperMap& current = DOMData::getCurrent().getStore().domObjectMap();
        v8::Local<v8::Object> found = (map ? *map : current).get(isolate, image);
        if (!found.IsEmpty())
            return found;
        v8::Local<v8::Object> wrapper = instantiate(WrapperTypes::ImageData);
        setDOMWrapper(wrapper, WrapperTypes::ImageData, image);
        image->ref();
        // An explicit map is filled directly, since the usual helper stores into the current one.
        if (map)
            map->set(isolate, image, wrapper);
        else
            setJSWrapperForDOMObject(isolate, image, wrapper);
        return wrapper;
    }
    // An expando lives on the script object and not on the native, so finding it later proves that
    // the wrapper is still the same one.
    void setExpando(v8::Local<v8::Object> wrapper) {
        v8::Local<v8::Context> current = context.Get(isolate);
        wrapper->Set(current, v8::String::NewFromUtf8Literal(isolate, "expando"), v8::Integer::New(isolate, 5)).Check();
    }
    bool hasExpando(v8::Local<v8::Object> wrapper) {
        v8::Local<v8::Context> current = context.Get(isolate);
        return wrapper->Has(current, v8::String::NewFromUtf8Literal(isolate, "expando")).FromJust();
    }

    CountedPtr<Document> document;
};

TEST_F(WrapperMapsTest, OneNativeTwiceGivesOneWrapper) {
    CountedPtr<Element> element = domtest::element(document.get(), "div");
    CountedPtr<ImageData> image = ImageData::create(1, 1);
    EXPECT_TRUE(wrapNode(element.get()) == wrapNode(element.get()));
    EXPECT_TRUE(wrapImage(image.get()) == wrapImage(image.get()));
    // One reference is the test's own and one the map's; the second wrapImage found the entry and
    // added none.
    EXPECT_EQ(image->refCount(), 2);
}

TEST_F(WrapperMapsTest, ACollectedDOMObjectWrapperReleasesItsNative) {
    CountedPtr<ImageData> image = ImageData::create(2, 2);
    {
        // The local handle ends with this scope. Left open, it would keep the wrapper alive
        // through the collection.
        v8::HandleScope scope(isolate);
        wrapImage(image.get());
    }
    // Leaving the scope releases nothing by itself; the count falls only with the collection.
    EXPECT_EQ(image->refCount(), 2);
    fullGC();
    EXPECT_EQ(image->refCount(), 1);
    // The entry must go together with the reference, or a later lookup would find a dead wrapper.
    EXPECT_EQ(DOMData::getCurrent().getStore().domObjectMap().size(), 0u);
}

TEST_F(WrapperMapsTest, ClearingOneOfTwoProxiesReleasesExactlyItsNatives) {
    // Just the addresses of the two integers are used, as keys standing in for proxies.
    int first = 0;
    int second = 0;
    CountedPtr<ImageData> ofFirst = ImageData::create(1, 1);
    CountedPtr<ImageData> ofSecond = ImageData::create(1, 1);
    CountedPtr<Element> elementOfFirst = domtest::element(document.get(), "div");
    v8::Global<v8::Object> kept;

    setCurrentProxyKey(&first);
    wrapImage(ofFirst.get());
    wrapNode(elementOfFirst.get());
    setCurrentProxyKey(&second);
    // The global handle keeps this wrapper alive and lets the test recognise it after the other
    // proxy is cleared.
    kept.Reset(isolate, wrapImage(ofSecond.get()));
    // The first proxy's image is unknown under the second key, because each proxy has maps of its
    // own.
    EXPECT_TRUE(DOMData::getCurrent().getStore().domObjectMap().get(isolate, ofFirst.get()).IsEmpty());

    // Clearing acts on the current key, so the first proxy has to be made current again.
    setCurrentProxyKey(&first);
    removeAllDOMObjectsInCurrentThread();
    EXPECT_EQ(ofFirst->refCount(), 1);
    EXPECT_EQ(elementOfFirst->refCount(), 1);
    // Still 2: the test's reference and that of the second proxy's untouched entry.
    EXPECT_EQ(ofSecond->refCount(), 2);
    EXPECT_EQ(DOMData::getCurrent().getStore().domObjectMap().size(), 0u);
    EXPECT_EQ(DOMData::getCurrentMainThread().getStore().nodeMap().size(), 0u);

    setCurrentProxyKey(&second);
    EXPECT_TRUE(DOMData::getCurrent().getStore().domObjectMap().get(isolate, ofSecond.get()) == kept.Get(isolate));
    kept.Reset();
    removeAllDOMObjectsInCurrentThread();
    EXPECT_EQ(ofSecond->refCount(), 1);
    // Both keys are forgotten before the integers behind them go out of scope, so no data stays
    // filed under a dead address.
    forgetProxyDOMData(&first);
    forgetProxyDOMData(&second);
}

// Using one integer twice imitates an allocator that gives a new proxy the address of a freed one.
TEST_F(WrapperMapsTest, ANewProxyAtAFreedProxysAddressSeesNoOldWrapper) {
    int proxy = 0;
    CountedPtr<ImageData> image = ImageData::create(1, 1);
    // Holding the old wrapper keeps it from being collected, so the later comparison is between
    // two live objects.
    v8::Global<v8::Object> old;
    setCurrentProxyKey(&proxy);
    old.Reset(isolate, wrapImage(image.get()));
    forgetProxyDOMData(&proxy);
    // Forgetting the proxy that is current also clears the current key, so it must be set again
    // before further use.
    EXPECT_EQ(currentProxyKey(), nullptr);
    EXPECT_EQ(image->refCount(), 1);

    setCurrentProxyKey(&proxy);
    EXPECT_TRUE(DOMData::getCurrent().getStore().domObjectMap().get(isolate, image.get()).IsEmpty());
    EXPECT_FALSE(wrapImage(image.get()) == old.Get(isolate));
    forgetProxyDOMData(&proxy);
}

TEST_F(WrapperMapsTest, DetachedTreeKeepsItsExpandoAcrossAFullCollection) {
    CountedPtr<Element> parent = domtest::element(document.get(), "div");
    CountedPtr<Element> child = domtest::element(document.get(), "span");
    ExceptionCode code = 0;
    // Gives the child a detached tree of two nodes; the parent has no wrapper of its own.
    parent->appendChild(child, code);
    CountedPtr<Element> image = domtest::element(document.get(), "img");
    CountedPtr<Element> lone = domtest::element(document.get(), "b");
    {
        // Closing this scope drops the local handles, so from here on survival depends on the
        // links between the nodes and not on the test.
        v8::HandleScope scope(isolate);
        setExpando(wrapNode(child.get()));
        setExpando(wrapNode(image.get()));
        setExpando(wrapNode(lone.get()));
    }
    fullGC();
    fullGC();
    // wrapNode returns the old wrapper if it survived and otherwise a fresh one without the
    // expando. The img has no parent either, yet must keep its wrapper, unlike the lone b.
    EXPECT_TRUE(hasExpando(wrapNode(child.get())));
    EXPECT_TRUE(hasExpando(wrapNode(image.get())));
    // A lone detached node's wrapper may go: its node gets a new one.
    EXPECT_FALSE(hasExpando(wrapNode(lone.get())));
}

TEST_F(WrapperMapsTest, DroppedDetachedElementsAreFreed) {
#ifndef NDEBUG
    // Taken after the fixture made its document, so that the final comparison covers just the
    // elements made here.
    const int before = Node::liveNodeCount();
#endif
    constexpr int kElements = 1000000;
    constexpr int kBatch = 1000;
    for (int made = 0; made < kElements; made += kBatch) {
        // One scope for each batch of 1000 limits the live handles. A single scope around the
        // whole loop would hold a million wrappers until the end.
        v8::HandleScope scope(isolate);
        for (int i = 0; i < kBatch; ++i) {
            // The test's reference ends with each pass, which leaves the wrapper's entry as the
            // sole owner of the element.
            CountedPtr<Element> element = domtest::element(document.get(), "p");
            wrapNode(element.get());
        }
    }
    fullGC();
    fullGC();
#ifndef NDEBUG
    EXPECT_EQ(Node::liveNodeCount(), before);
#endif
    // This check also holds in builds where the live node count is not available.
    EXPECT_EQ(DOMData::getCurrentMainThread().getStore().nodeMap().size(), 0u);
}

TEST_F(WrapperMapsTest, AForeignThreadReleaseIsDeferred) {
    DOMData* foreign = nullptr;
    // DOMData belongs to the thread that asks for it, so this yields an instance other than the
    // main thread's. It is still used after that thread has ended.
    std::thread([&foreign] { foreign = &DOMData::getCurrent(); }).join();
    ASSERT_NE(foreign, nullptr);
    CountedPtr<ImageData> image = ImageData::create(1, 1);
    {
        v8::HandleScope scope(isolate);
        // The entry goes into the other thread's map, although the wrapper lives in this thread's
        // isolate.
        wrapImage(image.get(), &foreign->getStore().domObjectMap());
    }
    fullGC();
    // The wrapper is gone but its reference is not: the release was queued with the owning DOMData
    // because the collection ran on another thread.
    EXPECT_EQ(image->refCount(), 2);
    EXPECT_EQ(foreign->delayedCount(), 1u);
    // Drains the queue by hand, and only then does the count drop to the test's own reference.
    foreign->derefDelayedObjects();
    EXPECT_EQ(image->refCount(), 1);
    EXPECT_EQ(foreign->delayedCount(), 0u);
}

// A plain test without the fixture, because it starts and stops the document side and the isolate
// itself. The second cycle shows that the first left nothing behind that would spoil a new start.
TEST(WrapperMapCyclesTest, TwoStartAndTeardownCycles) {
    for (int cycle = 0; cycle < 2; ++cycle) {
        bindingstest::startDocumentSide();
        CountedPtr<Document> document = domtest::TestHTMLDocument::create();
        CountedPtr<ImageData> image = ImageData::create(1, 1);
        v8::Isolate* isolate = bindingstest::newTestIsolate();
        {
            v8::HandleScope scope(isolate);
            v8::Local<v8::Context> context = v8::Context::New(isolate);
            v8::Context::Scope entered(context);
            CountedPtr<Element> element = domtest::element(document.get(), "div");
            // The element uses template type 16 but is stored with pointer type 12, as in
            // wrapNode. The image uses 97 for both.
            for (auto [type, pointerType, native] : {std::tuple<WrapperType, WrapperType, void*>{16, 12, element.get()},
                                                     {97, 97, image.get()}}) {
                v8::Local<v8::Object> wrapper = V8Conversions::newInstanceAllowingAllocation(
                    context, V8DOMWrapper::getTemplate(isolate, type)->GetFunction(context).ToLocalChecked()).ToLocalChecked();
                setDOMWrapper(wrapper, pointerType, native);
                WrapperMapKind kind = pointerType == 12 ? WrapperMapKind::node : WrapperMapKind::domObject;
                if (kind == WrapperMapKind::node)
                    element->ref();
                else
                    image->ref();
                DOMData::getCurrent().getStore().map(kind).set(isolate, native, wrapper);
            }
        }
        // Both wrappers are still in their maps here. Disposal itself must return their
        // references, which the next line checks on the image.
        bindingstest::disposeTestIsolate(isolate);
        EXPECT_EQ(image->refCount(), 1);
        // The remaining natives are released while the document side is still running, since it is
        // stopped straight afterwards.
        image = nullptr;
        document = nullptr;
        bindingstest::stopDocumentSide();
    }
}

}  // namespace
}  // namespace WebCore
