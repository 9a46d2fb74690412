/*
 * Builds engine function templates from constant descriptor rows and caches one per wrapper type
 * for each template generation. getTemplate finds the slot and calls buildInterfaceTemplate on a
 * miss, which asks getTemplate for the parent in turn, so a chain of parents is built from the
 * inside out. Script calls to methods come back through checkedMethod, which recovers the row from
 * the callback data and filters the arguments. The cache and its generation number are plain
 * file-level state, and resetTemplateCaches must run while the isolate is alive.
 */
#include "WebCore/bindings/v8/InterfaceTemplates.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "engine/callback_guard.h"

namespace WebCore {

using kova::guarded;
using kova::rowCallback;
using kova::rowData;

namespace {

// Slots are indexed directly by WrapperType, so a descriptor's type must not exceed
// WrapperTypes::Last. The shared constructor toString template is kept apart because it belongs to
// no type.
struct TemplateCache {
    std::array<v8::Global<v8::FunctionTemplate>, WrapperTypes::Last + 1> slots;
    v8::Global<v8::FunctionTemplate> constructorToString;

    bool holdsHandles() const {
        if (!constructorToString.IsEmpty())
            return true;
        for (const auto& slot : slots) {
            if (!slot.IsEmpty())
                return true;
        }
        return false;
    }
};

std::unique_ptr<TemplateCache> cache;
int cacheGeneration = 0;

// The cache of this generation. Handles of an earlier generation that were not reset while their
// isolate lived are abandoned: resetting them now would reach a disposed isolate.
TemplateCache& cacheOfThisGeneration() {
    const int generation = currentTemplateGeneration();
    if (!cache || cacheGeneration != generation) {
        // Destroying a v8::Global resets its handle, so a cache that still holds some is released
        // from the pointer without being deleted. A cache with no handles is simply replaced
        // below.
        if (cache && cache->holdsHandles())
            static_cast<void>(cache.release());
        cache = std::make_unique<TemplateCache>();
        cacheGeneration = generation;
    }
    return *cache;
}

// The default call handler of a raw template: the receiver, unchanged.
void answerReceiver(const v8::FunctionCallbackInfo<v8::Value>& info) { info.GetReturnValue().Set(info.This()); }

// The constructors' own "toString": Function.prototype.toString of the calling context applied to
// the receiver, so a replaced Function.prototype.toString is followed.
void constructorToString(const v8::FunctionCallbackInfo<v8::Value>& info) {
    v8::Isolate* isolate = info.GetIsolate();
    v8::Local<v8::Context> context = isolate->GetCurrentContext();
    v8::Local<v8::Function> anyFunction;
    // This function is made only to reach the context's Function.prototype through its prototype
    // link; it is never called.
    if (!v8::Function::New(context, guarded<&answerReceiver>).ToLocal(&anyFunction))
        return;
    v8::Local<v8::Value> functionPrototype = anyFunction->GetPrototype();
    v8::Local<v8::Value> toString;
    // When a lookup throws, for example in a getter script placed on toString, the callback
    // returns without a value and leaves the exception to the caller.
    if (!functionPrototype->IsObject() ||
        !functionPrototype.As<v8::Object>()->Get(context, v8::String::NewFromUtf8Literal(isolate, "toString")).ToLocal(&toString))
        return;
    if (!toString->IsFunction()) {
        info.GetReturnValue().SetEmptyString();
        return;
    }
    v8::Local<v8::Value> result;
    if (toString.As<v8::Function>()->Call(context, info.This(), 0, nullptr).ToLocal(&result))
        info.GetReturnValue().Set(result);
}

v8::Local<v8::String> nameOf(v8::Isolate* isolate, const char* name) {
    // ToLocalChecked ends the process if the string cannot be made, so names must be short,
    // null-terminated constants.
    return v8::String::NewFromUtf8(isolate, name, v8::NewStringType::kInternalized).ToLocalChecked();
}

// Every method runs through here: arguments of the wrong interface become undefined.
void checkedMethod(const v8::FunctionCallbackInfo<v8::Value>& info) {
    const MethodRow& row = kova::rowOf<MethodRow>(info.Data());
    v8::Isolate* isolate = info.GetIsolate();
    MethodArguments args(info);
    // Only arguments that were passed and have a type row are checked: with three type rows and
    // one argument, one check is made, and arguments beyond the rows go through as they are.
    const int checked = std::min<int>(info.Length(), static_cast<int>(row.argumentTypes.size()));
    for (int i = 0; i < checked; ++i) {
        const WrapperType type = row.argumentTypes.rows[i];
        // A zero type accepts any value.
        if (!type)
            continue;
        v8::Local<v8::FunctionTemplate> expected = V8DOMWrapper::getTemplate(isolate, type);
        // HasInstance also accepts objects whose template inherits from the expected one.
        // Primitives and null are not instances, so they become undefined as well. The replacement
        // is made in args and info stays as it was, so row callbacks must read their arguments
        // from args.
        if (expected.IsEmpty() || !expected->HasInstance(info[i]))
            args.replaceWithUndefined(i);
    }
    row.callback(info, args);
}

void addMethod(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> target, v8::Local<v8::Signature> signature,
               const MethodRow& row) {
    v8::Local<v8::FunctionTemplate> method =
        v8::FunctionTemplate::New(isolate, guarded<&checkedMethod>, rowData(isolate, row), signature);
    target->Set(nameOf(isolate, row.name), method, static_cast<v8::PropertyAttribute>(row.propertyAttribute));
}

// A method is left out altogether when the addition has an instance accessor of the same name,
// whether its row asks for the prototype or the instance.
bool shadowedByInstanceAccessor(const WrapperDescriptor& descriptor, const MethodRow& row) {
    if (!descriptor.addition)
        return false;
    for (const AttributeRow& accessor : descriptor.addition->instanceAccessors) {
        if (!std::strcmp(accessor.name, row.name))
            return true;
    }
    return false;
}

void applyAddition(v8::Isolate* isolate, v8::Local<v8::FunctionTemplate> desc, const TemplateAddition& addition) {
    v8::Local<v8::ObjectTemplate> instance = desc->InstanceTemplate();
    // Only the named and indexed handlers follow this choice; the call handler, accessors and
    // access check go on the instance in either case.
    v8::Local<v8::ObjectTemplate> handlerTarget = addition.handlersOnPrototype ? desc->PrototypeTemplate() : instance;
    if (addition.undetectable)
        instance->MarkAsUndetectable();
    if (addition.named.getter) {
        const NamedHandlerRow& named = addition.named;
        // The null entries are the query and enumerator callbacks. Symbol keys bypass the handler
        // because of the flag. The data is the handler row itself, so these callbacks must read it
        // back as a NamedHandlerRow and not as the whole addition.
        handlerTarget->SetHandler(v8::NamedPropertyHandlerConfiguration(
            rowCallback<&NamedHandlerRow::getter>(named), rowCallback<&NamedHandlerRow::setter>(named), nullptr,
            rowCallback<&NamedHandlerRow::deleter>(named), nullptr, rowData(isolate, named),
            v8::PropertyHandlerFlags::kOnlyInterceptStrings));
    }
    if (addition.indexed.getter) {
        const IndexedHandlerRow& indexed = addition.indexed;
        // Here the null entries are the query and deleter callbacks.
        handlerTarget->SetHandler(v8::IndexedPropertyHandlerConfiguration(
            rowCallback<&IndexedHandlerRow::getter>(indexed), rowCallback<&IndexedHandlerRow::setter>(indexed), nullptr,
            nullptr, rowCallback<&IndexedHandlerRow::enumerator>(indexed), rowData(isolate, indexed)));
    }
    if (addition.callAsFunction)
        instance->SetCallAsFunctionHandler(rowCallback<&TemplateAddition::callAsFunction>(addition),
                                           rowData(isolate, addition));
    for (size_t i = addition.instanceAccessors.size(); i-- > 0;)
        setAccessor(isolate, instance, addition.instanceAccessors.rows[i]);
    if (addition.accessCheck)
        instance->SetAccessCheckCallback(rowCallback<&TemplateAddition::accessCheck>(addition), rowData(isolate, addition));
}

v8::Local<v8::FunctionTemplate> constructorToStringTemplate(v8::Isolate* isolate, TemplateCache& cache) {
    if (cache.constructorToString.IsEmpty())
        cache.constructorToString.Reset(isolate, v8::FunctionTemplate::New(isolate, guarded<&constructorToString>));
    return cache.constructorToString.Get(isolate);
}

}  // namespace

void setAccessor(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> target, const AttributeRow& row,
                 uint32_t propertyAttribute) {
    // The propertyAttribute argument replaces the row's own attributes; everything else still
    // comes from the row.
    target->SetAccessor(nameOf(isolate, row.name), rowCallback<&AttributeRow::getter>(row),
                        rowCallback<&AttributeRow::setter>(row), rowData(isolate, row),
                        static_cast<v8::AccessControl>(row.accessControl),
                        static_cast<v8::PropertyAttribute>(propertyAttribute));
}

void setAccessor(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> target, const AttributeRow& row) {
    setAccessor(isolate, target, row, row.propertyAttribute);
}

bool setAccessor(v8::Local<v8::Context> context, v8::Local<v8::Object> target, v8::Local<v8::Name> name,
                 const AttributeRow& row) {
    v8::Isolate* isolate = context->GetIsolate();
    return target
        ->SetAccessor(context, name, rowCallback<&AttributeRow::getter>(row), rowCallback<&AttributeRow::setter>(row),
                      rowData(isolate, row), static_cast<v8::AccessControl>(row.accessControl),
                      static_cast<v8::PropertyAttribute>(row.propertyAttribute))
        .FromMaybe(false);
}

int32_t attributeRowData(const v8::PropertyCallbackInfo<v8::Value>& info) {
    // Valid only for accessors installed through setAccessor, whose data is an AttributeRow; any
    // other data would be read as the wrong type.
    return kova::rowOf<AttributeRow>(info.Data()).data;
}

WrapperType accessCheckType(v8::Local<v8::Value> data) { return kova::rowOf<TemplateAddition>(data).type; }

v8::Local<v8::FunctionTemplate> buildInterfaceTemplate(v8::Isolate* isolate, const WrapperDescriptor& descriptor) {
    v8::EscapableHandleScope scope(isolate);
    // Without a constructor callback the template answers its receiver, so constructing it yields
    // the new instance unchanged.
    v8::Local<v8::FunctionTemplate> desc =
        descriptor.constructor
            ? v8::FunctionTemplate::New(isolate, rowCallback<&WrapperDescriptor::constructor>(descriptor),
                                        rowData(isolate, descriptor))
            : v8::FunctionTemplate::New(isolate, guarded<&answerReceiver>);
    v8::Local<v8::ObjectTemplate> instance = desc->InstanceTemplate();
    v8::Local<v8::ObjectTemplate> prototype = desc->PrototypeTemplate();
    instance->SetInternalFieldCount(descriptor.fieldCount);
    // The page global, not the window wrapper behind it, receives the window's method calls: the
    // engine's receiver check knows no prototype chains, so the window's methods find their window
    // themselves.
    v8::Local<v8::Signature> signature;
    if (descriptor.type != WrapperTypes::DOMWindow)
        signature = v8::Signature::New(isolate, desc);

    // The engine lists a template's accessors newest first: install from the last row so that
    // scripts see them in declaration order.
    for (size_t i = descriptor.attributes.size(); i-- > 0;) {
        const AttributeRow& row = descriptor.attributes.rows[i];
        setAccessor(isolate, row.onPrototype ? prototype : instance, row);
    }
    for (const MethodRow& row : descriptor.methods) {
        if (!shadowedByInstanceAccessor(descriptor, row))
            addMethod(isolate, row.onInstance ? instance : prototype, signature, row);
    }
    if (descriptor.parent) {
        // This may build the parent first. The slot of the type being built is still empty at this
        // point, so a cycle of parents would recurse without end.
        v8::Local<v8::FunctionTemplate> parent = V8DOMWrapper::getTemplate(isolate, descriptor.parent);
        if (!parent.IsEmpty())
            desc->Inherit(parent);
    }
    v8::Local<v8::String> className = nameOf(isolate, descriptor.className);
    desc->SetClassName(className);
    // Object.prototype.toString reads this tag: a class name of "Foo" gives "[object Foo]".
    prototype->Set(v8::Symbol::GetToStringTag(isolate), className,
                   static_cast<v8::PropertyAttribute>(v8::ReadOnly | v8::DontEnum));
    // Constants are readable from both the constructor and, through the prototype, its instances.
    // They are read-only but still enumerable.
    for (const ConstantRow& row : descriptor.constants) {
        v8::Local<v8::Integer> value = v8::Integer::New(isolate, row.value);
        desc->Set(nameOf(isolate, row.name), value, v8::ReadOnly);
        prototype->Set(nameOf(isolate, row.name), value, v8::ReadOnly);
    }
    // getConstructor may point a constructor's __proto__ at the object prototype, away from
    // Function.prototype, so toString has to be the constructor's own property to keep function
    // behaviour.
    desc->Set(nameOf(isolate, "toString"), constructorToStringTemplate(isolate, cacheOfThisGeneration()));
    if (descriptor.addition)
        applyAddition(isolate, desc, *descriptor.addition);
    return scope.Escape(desc);
}

v8::Local<v8::FunctionTemplate> V8DOMWrapper::getTemplate(v8::Isolate* isolate, WrapperType type) {
    const WrapperDescriptor* descriptor = wrapperDescriptor(type);
    if (!descriptor)
        return {};
    // The reference stays good across the nested getTemplate calls of a build because they share
    // this cache, provided the generation does not change meanwhile.
    v8::Global<v8::FunctionTemplate>& slot = cacheOfThisGeneration().slots[descriptor->type];
    if (slot.IsEmpty()) {
        v8::Local<v8::FunctionTemplate> built = buildInterfaceTemplate(isolate, *descriptor);
        slot.Reset(isolate, built);
        return built;
    }
    return slot.Get(isolate);
}

v8::MaybeLocal<v8::Function> V8DOMWrapper::getConstructor(v8::Local<v8::Context> context, WrapperType type,
                                                          v8::Local<v8::Value> objectPrototype) {
    v8::Isolate* isolate = context->GetIsolate();
    v8::EscapableHandleScope scope(isolate);
    v8::Local<v8::FunctionTemplate> desc = getTemplate(isolate, type);
    if (desc.IsEmpty())
        return {};
    // Exceptions raised below are swallowed here, so the caller sees only an empty result.
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::Function> constructor;
    if (!desc->GetFunction(context).ToLocal(&constructor))
        return {};
    // A refused prototype change is ignored and the constructor is returned all the same. The
    // engine keeps one function per template and context, so the change shows on every later use
    // of that constructor there.
    if (!objectPrototype.IsEmpty() && objectPrototype->IsObject())
        constructor->SetPrototype(context, objectPrototype).FromMaybe(false);
    return scope.Escape(constructor);
}

v8::MaybeLocal<v8::Function> V8DOMWrapper::getConstructorForContext(v8::Local<v8::Context> context, WrapperType type) {
    v8::Isolate* isolate = context->GetIsolate();
    v8::EscapableHandleScope scope(isolate);
    v8::Context::Scope entered(context);
    v8::Local<v8::Value> objectPrototype;
    // If nothing was stored under the hidden name, the lookup gives undefined, and getConstructor
    // then leaves __proto__ alone.
    if (!context->Global()->GetPrivate(context, V8HiddenPropertyName::objectPrototype(isolate)).ToLocal(&objectPrototype))
        return {};
    v8::Local<v8::Function> constructor;
    if (!getConstructor(context, type, objectPrototype).ToLocal(&constructor))
        return {};
    return scope.Escape(constructor);
}

v8::Local<v8::Private> V8HiddenPropertyName::objectPrototype(v8::Isolate* isolate) {
    // ForApi returns the same private symbol for the same name within an isolate, so code that
    // stores the prototype and code that reads it must both use this function.
    return v8::Private::ForApi(isolate, nameOf(isolate, "WebCore::V8HiddenPropertyName::objectPrototype"));
}

// Calling this twice is harmless, and a later getTemplate starts a fresh cache because the pointer
// is null.
void resetTemplateCaches() {
    if (!cache)
        return;
    for (auto& slot : cache->slots)
        slot.Reset();
    cache->constructorToString.Reset();
    cache.reset();
}

}  // namespace WebCore
