/*
 * Lets scripts read and move node iterators and tree walkers. Each callback unwraps its holder as
 * one of the two native types, calls the matching native method and wraps the node or value it
 * gives. Shared reads go through the common Traversal base, while moves are templates over a
 * member function pointer. Iterator moves and the walker's current-node write carry an exception
 * code that may become a script exception; walker moves have none.
 */
#include "WebCore/bindings/v8/custom/V8TraversalCustom.h"

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "WebCore/bindings/v8/HolderNatives.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "dom/Traversal.h"

namespace WebCore {

namespace {

// Info is a template parameter so that the same helper takes both method calls and property reads.
template <typename Info, typename Call>
void withIterator(const Info& info, Call call) {
    withHolderNative<NodeIterator, WrapperTypes::NodeIterator>(info, call);
}

template <typename Info, typename Call>
void withWalker(const Info& info, Call call) {
    withHolderNative<TreeWalker, WrapperTypes::TreeWalker>(info, call);
}

// The traversal reads of an iterator or a walker (a holder is at most one of them).
template <typename Call>
void withTraversal(const v8::PropertyCallbackInfo<v8::Value>& info, Call call) {
    // Both lookups run, with no else between them. Since the holder matches at most one type, call
    // runs at most once; it must accept either pointer, which the getters do by taking the
    // Traversal base.
    withIterator(info, [&](NodeIterator* iterator) { call(iterator); });
    withWalker(info, [&](TreeWalker* walker) { call(walker); });
}

// An iterator move: a positive code throws undefined and drops the node.
template <Node* (NodeIterator::*Move)(ExceptionCode&)>
void iteratorMove(const v8::FunctionCallbackInfo<v8::Value>& info) {
    withIterator(info, [&](NodeIterator* iterator) {
        ExceptionCode code = 0;
        // Move is fixed at compile time, so nextNode and previousNode share this body and its
        // handling of the code.
        Node* reached = (iterator->*Move)(code);
        // The code is tested before the answer is set. A negative code throws nothing and also
        // sets nothing, so the script reads undefined, not null.
        if (!throwIfDOMException(info.GetIsolate(), code) && code >= 0)
            info.GetReturnValue().Set(toV8(info.GetIsolate(), reached));
    });
}

template <Node* (TreeWalker::*Move)()>
void walkerMove(const v8::FunctionCallbackInfo<v8::Value>& info) {
    withWalker(info, [&](TreeWalker* walker) {
        // These moves take no exception code, so the result is answered straight away, including
        // the null of a move that finds no node.
        info.GetReturnValue().Set(toV8(info.GetIsolate(), (walker->*Move)()));
    });
}

}  // namespace

namespace V8Traversal {

void rootGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withTraversal(info, [&](Traversal* traversal) { info.GetReturnValue().Set(toV8(info.GetIsolate(), traversal->root())); });
}
void whatToShowGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withTraversal(info, [&](Traversal* traversal) {
        // The mask is answered as a signed number: with all 32 bits set, 0xFFFFFFFF, the script
        // reads -1.
        info.GetReturnValue().Set(static_cast<int32_t>(traversal->whatToShow()));
    });
}
void filterGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withTraversal(info, [&](Traversal* traversal) {
        v8::Local<v8::Value> wrapper = V8DOMWrapper::convertToV8Object(info.GetIsolate(), WrapperTypes::NodeFilter, traversal->filter());
        // If no wrapper could be made the return value is left alone, and the script reads
        // undefined.
        if (!wrapper.IsEmpty())
            info.GetReturnValue().Set(wrapper);
    });
}
void expandEntityReferencesGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withTraversal(info, [&](Traversal* traversal) { info.GetReturnValue().Set(traversal->expandEntityReferences()); });
}

}  // namespace V8Traversal

namespace V8NodeIterator {

// Reads one half of the iterator's position; pointerBeforeReferenceNode tells whether the iterator
// stands before or after this node.
void referenceNodeGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withIterator(info, [&](NodeIterator* iterator) {
        info.GetReturnValue().Set(toV8(info.GetIsolate(), iterator->referenceNode()));
    });
}
void pointerBeforeReferenceNodeGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withIterator(info, [&](NodeIterator* iterator) {
        info.GetReturnValue().Set(iterator->pointerBeforeReferenceNode());
    });
}
void nextNodeCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    iteratorMove<&NodeIterator::nextNode>(info);
}
void previousNodeCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    iteratorMove<&NodeIterator::previousNode>(info);
}
void detachCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    withIterator(info, [](NodeIterator* iterator) { iterator->detach(); });
}

}  // namespace V8NodeIterator

namespace V8TreeWalker {

// The walker's position, from which its moves start. A script can also replace it through the
// setter below.
void currentNodeGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    withWalker(info, [&](TreeWalker* walker) {
        info.GetReturnValue().Set(toV8(info.GetIsolate(), walker->currentNode()));
    });
}
void currentNodeSetter(v8::Local<v8::Name>, v8::Local<v8::Value> value, const v8::PropertyCallbackInfo<void>& info) {
    if (TreeWalker* walker = nativeOfHolder<TreeWalker>(info.Holder(), WrapperTypes::TreeWalker)) {
        ExceptionCode code = 0;
        walker->setCurrentNode(nodeArgument(info.GetIsolate(), value), code);
        // The result of the throw is not needed here, unlike in iteratorMove: a setter has no
        // answer to hold back.
        throwIfDOMException(info.GetIsolate(), code);
    }
}
void firstChildCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    walkerMove<&TreeWalker::firstChild>(info);
}
void lastChildCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    walkerMove<&TreeWalker::lastChild>(info);
}
void previousSiblingCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    walkerMove<&TreeWalker::previousSibling>(info);
}
void nextSiblingCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    walkerMove<&TreeWalker::nextSibling>(info);
}
// Shares its name with the iterator's callback but not its behaviour: this one goes through
// walkerMove and has no code to throw for.
void previousNodeCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    walkerMove<&TreeWalker::previousNode>(info);
}
void nextNodeCallback(const v8::FunctionCallbackInfo<v8::Value>& info, const MethodArguments&) {
    walkerMove<&TreeWalker::nextNode>(info);
}

}  // namespace V8TreeWalker

}  // namespace WebCore
