// The one guard of every call the engine makes into the library: no C++ exception unwinds into
// the engine's frames (built without exceptions, they end the process). Each place that hands the
// engine a callback hands it guarded:
// - a callback known at compile time: guarded<&callback> (guardedOutsideScript<&callback> for the
//   ones the engine calls outside a script: weak callbacks, GC callbacks, the near-heap-limit
//   callback, interrupts; no collection starts inside them, collection_forbidden.h);
// - a callback in a row of a constant table (the interface rows, the global functions): the
//   trampoline RowCall<&Row::member>::call, with the row's address as the engine's callback data
//   (rowCallback and rowData below). A callback that reads its data reads its row's through
//   rowOf<Row>(info.Data()).
// Within a script, a caught exception ends the running script through the one termination
// request, the page's next script still runs (a std::bad_alloc gives back the engine's memory
// reserve first, memory_reserve.h), and one line is logged (level 3 for std::bad_alloc,
// "out of memory: an allocation failed, terminate the running script."; level 4 for any other, "a
// native call failed, terminate the running script."). Outside a script only the line is logged:
// no engine call is safe inside a collection. A thread's cancellation (abi::__forced_unwind) goes on.
#pragma once

#include <cxxabi.h>
#include <v8.h>

#include <new>
#include <tuple>
#include <type_traits>

#include "engine/collection_forbidden.h"

namespace kova {

enum class CalledFrom { script, outsideScript };

namespace callback_guard {

// Ends what a callback's exception left: never throws.
void failed(CalledFrom from, bool outOfMemory) noexcept;

// The engine's own allocations never throw (jsengine-changes/allocation/engine_new.h): one that
// fails gives back the memory reserve and ends the running script when it is on the emulation
// thread, and tries again; its line is logged when the emulation thread's request ends
// (logEngineAllocationFailure), since nothing may be logged from inside the engine.
void installEngineMemoryPressureHandler();
// What that handler does; any thread, inside a collection too.
void engineMemoryPressure();
void logEngineAllocationFailure();

// How many guarded callbacks run on this thread; host functions called inside one hand a
// std::bad_alloc on to it (host_call_guard.h).
unsigned depth();

class Entered {
public:
    Entered();
    ~Entered() { leave(); }
    Entered(const Entered&) = delete;
    Entered& operator=(const Entered&) = delete;
    void leave();

private:
    bool inside_ = true;
};

}  // namespace callback_guard

// body's result, or a value-initialised one (undefined, not intercepted, access refused) when
// body throws.
template <typename Result, CalledFrom From = CalledFrom::script, typename Body>
Result runGuarded(Body&& body) {
    const CollectionForbidden outsideScript(From == CalledFrom::outsideScript);
    callback_guard::Entered entered;
    bool outOfMemory = false;
    try {
        return body();
    } catch (abi::__forced_unwind&) {
        throw;  // the thread's cancellation goes on
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    } catch (...) {
    }
    entered.leave();
    callback_guard::failed(From, outOfMemory);
    if constexpr (!std::is_void_v<Result>)
        return Result();
}

template <auto Callback, CalledFrom From = CalledFrom::script>
struct Guarded;

template <typename R, typename... Args, R (*Callback)(Args...), CalledFrom From>
struct Guarded<Callback, From> {
    static R call(Args... args) {
        return runGuarded<R, From>([&]() -> R { return Callback(args...); });
    }
};

template <auto Callback>
constexpr auto guarded = &Guarded<Callback>::call;

template <auto Callback>
constexpr auto guardedOutsideScript = &Guarded<Callback, CalledFrom::outsideScript>::call;

// The engine's callback data of a call: an info's Data(), or the data argument itself (access checks).
template <typename T>
v8::Local<v8::Value> callbackDataOf(const v8::FunctionCallbackInfo<T>& info) {
    return info.Data();
}
template <typename T>
v8::Local<v8::Value> callbackDataOf(const v8::PropertyCallbackInfo<T>& info) {
    return info.Data();
}
inline v8::Local<v8::Value> callbackDataOf(v8::Local<v8::Value> data) { return data; }

// The row whose trampoline the engine called, from the call's data.
template <typename Row>
const Row& rowOf(v8::Local<v8::Value> data) {
    return *static_cast<const Row*>(data.As<v8::External>()->Value());
}

// Member: a callback member of a row; the engine's data is the row (rowData).
template <auto Member>
struct RowCall;

template <typename Row, typename R, typename... Args, R (*Row::*Member)(Args...)>
struct RowCall<Member> {
    static R call(Args... args) {
        return runGuarded<R>([&]() -> R {
            const Row& row = rowOf<Row>(callbackDataOf(std::get<sizeof...(Args) - 1>(std::tie(args...))));
            return (row.*Member)(args...);
        });
    }
};

// The trampoline for the row's member, or null where the row has none.
template <auto Member, typename Row>
auto rowCallback(const Row& row) {
    using Callback = std::remove_cv_t<std::remove_reference_t<decltype(row.*Member)>>;
    return row.*Member ? Callback(&RowCall<Member>::call) : Callback(nullptr);
}

// The data that takes the row to its trampolines; the row must outlive every template made with it.
template <typename Row>
v8::Local<v8::Value> rowData(v8::Isolate* isolate, const Row& row) {
    return v8::External::New(isolate, const_cast<Row*>(&row));
}

}  // namespace kova
