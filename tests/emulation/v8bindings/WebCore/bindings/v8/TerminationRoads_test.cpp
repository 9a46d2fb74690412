// Every road from script into the bindings hands on a termination asked for while its callback runs.
// The entry points come from the descriptor tables and from the window at run time: each is called
// with the engine asked to terminate as its callback starts, and the script must end right there.
#include <gtest/gtest.h>
#include <lumo-engine.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/NativeOfHolder.h"
#include "WebCore/bindings/v8/V8DOMWindowRows.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "engine/callback_guard.h"
#include "support/PageFixture.h"

namespace WebCore {
namespace {

// While armed, the start of the callback at `target` (of any callback when it is null) asks for
// the termination, once.
struct EntryRequest {
    bool armed = false;
    bool fired = false;
    const void* target = nullptr;
};
EntryRequest request;

void requestTerminationAtEntry(v8::Isolate* isolate, void* callback) {
    if (!request.armed || (request.target && callback != request.target))
        return;
    request.armed = false;
    request.fired = true;
    isolate->TerminateExecution();
}

template <typename Callback>
const void* addressOf(Callback callback) {
    return reinterpret_cast<const void*>(callback);
}

// The callback the engine calls for a row's member: its trampoline through the callback guard.
template <auto Member, typename Row>
const void* engineCallbackOf(const Row& row) {
    return addressOf(kova::rowCallback<Member>(row));
}

// One entry point: `body` reaches it through `o` (the receiver) and `f` (a function). A null
// target stands for the first callback that starts, for a body that only calls `f`.
struct Road {
    std::string label;
    std::string body;
    v8::Local<v8::Value> receiver;
    v8::Local<v8::Value> function;
    const void* target;
};

class TerminationRoads : public bindingstest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        v8::lumo_set_callback_entry_hook(requestTerminationAtEntry);
    }
    void TearDown() override {
        v8::lumo_set_callback_entry_hook(nullptr);
        PageTest::TearDown();
    }

    v8::Local<v8::Context> current() { return isolate->GetCurrentContext(); }

    v8::Local<v8::String> text(const std::string& s) {
        return v8::String::NewFromUtf8(isolate, s.c_str()).ToLocalChecked();
    }

    v8::Local<v8::Value> orUndefined(v8::Local<v8::Value> value) {
        return value.IsEmpty() ? v8::Local<v8::Value>(v8::Undefined(isolate)) : value;
    }

    // "ended", "went on", or "not reached" when the road's callback never started.
    std::string travel(const Road& road) {
        v8::TryCatch tryCatch(isolate);
        const std::string source = "(function (o, f) { try { " + road.body + " } catch (e) {} return 'went on'; })";
        v8::Local<v8::Function> probe =
            v8::Script::Compile(current(), text(source)).ToLocalChecked()->Run(current()).ToLocalChecked().As<v8::Function>();
        v8::Local<v8::Value> args[] = {orUndefined(road.receiver), orUndefined(road.function)};
        request = {true, false, road.target};
        const bool returned = !probe->Call(current(), v8::Undefined(isolate), 2, args).IsEmpty();
        request.armed = false;
        const bool terminated = tryCatch.HasTerminated();
        isolate->CancelTerminateExecution();
        if (!request.fired)
            return "not reached";
        return !returned && terminated ? "ended" : "went on";
    }

    // Each road that does not end where it was asked to, one line each.
    std::vector<std::string> failures(const std::vector<Road>& roads, bool mustReach) {
        std::vector<std::string> failed;
        for (const Road& road : roads) {
            const std::string outcome = travel(road);
            if (outcome == "went on" || (mustReach && outcome == "not reached"))
                failed.push_back(road.label + ": " + outcome);
        }
        return failed;
    }

    v8::Local<v8::Value> valueOf(const char* script) {
        v8::TryCatch tryCatch(isolate);
        v8::Local<v8::Value> value;
        v8::Local<v8::Script> compiled;
        if (v8::Script::Compile(current(), text(script)).ToLocal(&compiled) && compiled->Run(current()).ToLocal(&value))
            return value;
        return v8::Undefined(isolate);
    }

    // A method as its interface installs it: from the prototype, or the instance for onInstance rows.
    v8::Local<v8::Value> installedMethod(v8::Local<v8::Value> instance, v8::Local<v8::Value> prototype,
                                         const MethodRow& row) {
        v8::Local<v8::Value> holder = row.onInstance ? instance : prototype;
        v8::Local<v8::Function> find =
            valueOf("(function (h, n) { var d = Object.getOwnPropertyDescriptor(h, n); return d && d.value; })")
                .As<v8::Function>();
        v8::Local<v8::Value> args[] = {holder, text(row.name)};
        v8::Local<v8::Value> method;
        if (!find->Call(current(), v8::Undefined(isolate), 2, args).ToLocal(&method))
            return v8::Undefined(isolate);
        return method;
    }

    void addAccessorRoads(std::vector<Road>& roads, const std::string& owner, v8::Local<v8::Value> receiver,
                          RowSpan<AttributeRow> rows) {
        for (const AttributeRow& row : rows) {
            const std::string name = std::string("o['") + row.name + "']";
            if (row.getter)
                roads.push_back({owner + "." + row.name + " get", name + ";", receiver, {},
                                 engineCallbackOf<&AttributeRow::getter>(row)});
            if (row.setter)
                roads.push_back({owner + "." + row.name + " set", name + " = 0;", receiver, {},
                                 engineCallbackOf<&AttributeRow::setter>(row)});
        }
    }

    // The objects the window's properties hold, the window itself among them.
    std::vector<v8::Local<v8::Object>> objectsOfTheWindow() {
        v8::Local<v8::Array> values = valueOf(R"JS((function () {
            var values = [window];
            for (var h = window; h; h = Object.getPrototypeOf(h)) {
                Object.getOwnPropertyNames(h).forEach(function (name) {
                    try { var value = window[name]; } catch (e) { return; }
                    if (value && typeof value === 'object') values.push(value);
                });
            }
            return values;
        })())JS").As<v8::Array>();
        std::vector<v8::Local<v8::Object>> objects;
        for (uint32_t i = 0; i < values->Length(); ++i)
            objects.push_back(values->Get(current(), i).ToLocalChecked().As<v8::Object>());
        return objects;
    }

    // An object of the window's with a native of exactly this type; else one made as the bindings
    // make wrappers, without a native. Objects behind an access check need the window's own.
    v8::Local<v8::Object> instanceOf(const WrapperDescriptor& descriptor, v8::Local<v8::FunctionTemplate> desc,
                                     const std::vector<v8::Local<v8::Object>>& objectsOfTheWindow) {
        for (v8::Local<v8::Object> object : objectsOfTheWindow) {
            if (checkedNativeOf(object, descriptor.type))
                return object;
        }
        v8::Local<v8::Object> instance = V8DOMWrapper::newInstance(isolate, descriptor.type);
        // Constructors that need arguments (the typed arrays') make no wrapper without them.
        if (instance.IsEmpty() && !desc->InstanceTemplate()->NewInstance(current()).ToLocal(&instance))
            return {};
        return instance;
    }

    // Every entry point of the interface.
    void addInterfaceRoads(std::vector<Road>& roads, const WrapperDescriptor& descriptor,
                           const std::vector<v8::Local<v8::Object>>& objectsOfTheWindow) {
        const std::string owner = descriptor.className;
        v8::Local<v8::FunctionTemplate> desc = V8DOMWrapper::getTemplate(isolate, descriptor.type);
        v8::Local<v8::Function> constructor;
        ASSERT_FALSE(desc.IsEmpty() || !desc->GetFunction(current()).ToLocal(&constructor)) << owner;
        v8::Local<v8::Object> instance = instanceOf(descriptor, desc, objectsOfTheWindow);
        ASSERT_FALSE(instance.IsEmpty()) << owner;
        roads.push_back({owner + " constructor", "new f();", {}, constructor, nullptr});
        addAccessorRoads(roads, owner, instance, descriptor.attributes);
        v8::Local<v8::Object> prototype =
            constructor->Get(current(), text("prototype")).ToLocalChecked().As<v8::Object>();
        for (const MethodRow& row : descriptor.methods) {
            v8::Local<v8::Value> method = installedMethod(instance, prototype, row);
            if (method->IsFunction())
                roads.push_back({owner + "." + row.name + "()", "f.call(o);", instance, method, nullptr});
        }
        const TemplateAddition* addition = descriptor.addition;
        if (!addition)
            return;
        addAccessorRoads(roads, owner, instance, addition->instanceAccessors);
        const struct {
            const char* what;
            const char* body;
            const void* target;
        } handlers[] = {
            {"named get", "o.zzNoSuchName;", engineCallbackOf<&NamedHandlerRow::getter>(addition->named)},
            {"named set", "o.zzNoSuchName = 0;", engineCallbackOf<&NamedHandlerRow::setter>(addition->named)},
            {"named delete", "delete o.zzNoSuchName;", engineCallbackOf<&NamedHandlerRow::deleter>(addition->named)},
            {"indexed get", "o[4000000];", engineCallbackOf<&IndexedHandlerRow::getter>(addition->indexed)},
            {"indexed set", "o[4000000] = 0;", engineCallbackOf<&IndexedHandlerRow::setter>(addition->indexed)},
            {"indexed enumerate", "for (var k in o) {}",
             engineCallbackOf<&IndexedHandlerRow::enumerator>(addition->indexed)},
            {"call as function", "o();", engineCallbackOf<&TemplateAddition::callAsFunction>(*addition)},
        };
        for (const auto& handler : handlers) {
            if (handler.target)
                roads.push_back({owner + " " + handler.what, handler.body, instance, {}, handler.target});
        }
    }

    // Each function found on the window and on the objects its properties hold, called on its holder;
    // and the window's functions also as constructors.
    void addFunctionsFromWindow(std::vector<Road>& roads) {
        v8::Local<v8::Array> found = valueOf(R"JS((function () {
            var found = [];
            function names(holder) {
                var all = new Set();
                for (var h = holder; h; h = Object.getPrototypeOf(h))
                    Object.getOwnPropertyNames(h).forEach(function (name) { all.add(name); });
                return Array.from(all);
            }
            function read(holder, name) { try { return holder[name]; } catch (e) { return undefined; } }
            function sweep(holder, label, construct) {
                names(holder).forEach(function (name) {
                    var value = read(holder, name);
                    if (typeof value !== 'function') return;
                    found.push([label + '.' + name + '()', holder, value, 'f.call(o);']);
                    if (construct) found.push(['new ' + label + '.' + name, holder, value, 'new f();']);
                });
            }
            sweep(window, 'window', true);
            names(window).forEach(function (name) {
                var value = read(window, name);
                if (value && typeof value === 'object' && value !== window) sweep(value, 'window.' + name, false);
            });
            return found;
        })())JS").As<v8::Array>();
        for (uint32_t i = 0; i < found->Length(); ++i) {
            v8::Local<v8::Array> entry = found->Get(current(), i).ToLocalChecked().As<v8::Array>();
            v8::String::Utf8Value label(isolate, entry->Get(current(), 0).ToLocalChecked());
            v8::String::Utf8Value body(isolate, entry->Get(current(), 3).ToLocalChecked());
            roads.push_back({*label, *body, entry->Get(current(), 1).ToLocalChecked(),
                             entry->Get(current(), 2).ToLocalChecked(), nullptr});
        }
    }
};

TEST_F(TerminationRoads, EveryInterfaceEntryPointEndsTheScriptWhenItsCallbackReturns) {
    v8::HandleScope scope(isolate);
    std::vector<Road> roads;
    const std::vector<v8::Local<v8::Object>> objects = objectsOfTheWindow();
    for (const WrapperDescriptor& descriptor : allWrapperDescriptors())
        addInterfaceRoads(roads, descriptor, objects);
    EXPECT_GT(roads.size(), 1000u);
    EXPECT_EQ(failures(roads, true), std::vector<std::string>{});
}

// The page global carries the window's rows itself.
TEST_F(TerminationRoads, EveryWindowShadowRowEndsTheScriptWhenItsCallbackReturns) {
    v8::HandleScope scope(isolate);
    std::vector<Road> roads;
    addAccessorRoads(roads, "window", current()->Global(), windowrows::kWindowRows);
    EXPECT_EQ(failures(roads, true), std::vector<std::string>{});
}

// Functions the rows do not list: those the accessors make (document.write), the hook receivers,
// ActiveXObject, the interface constructors. The engine's own functions start no callback.
TEST_F(TerminationRoads, EveryFunctionReachedFromTheWindowEndsTheScriptWhenItsCallbackReturns) {
    v8::HandleScope scope(isolate);
    std::vector<Road> roads;
    addFunctionsFromWindow(roads);
    EXPECT_GT(roads.size(), 300u);
    EXPECT_EQ(failures(roads, false), std::vector<std::string>{});
    // The sweep reaches the roads the tables do not name.
    for (const char* label : {"window.document.write()", "window.beforeEval()", "new window.ActiveXObject"}) {
        const auto road = std::find_if(roads.begin(), roads.end(), [&](const Road& r) { return r.label == label; });
        ASSERT_NE(road, roads.end()) << label;
        EXPECT_EQ(travel(*road), "ended") << label;
    }
}

}  // namespace
}  // namespace WebCore
