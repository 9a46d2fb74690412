/*
 * Keeps the host's callbacks in a fixed table of atomic slots and makes the report calls through
 * it. A report looks its slot up through getCallback, checks what else the call needs, such as a
 * behavior root or a text, and then calls the host by way of guardedHostCall. Without a subscriber
 * a report does nothing beyond the log line that getCallback writes.
 */
#include "events/host_events.h"

#include <atomic>

#include "events/host_call_guard.h"
#include "worker/current_worker.h"

namespace kova {

namespace {

struct Slot {
    std::atomic<LumoEventCallback> callback{nullptr};
    std::atomic<intptr_t> hostValue{0};
    std::atomic<unsigned char> registered{0};
};

Slot slots[HostEvents::kSlotCount];

// The cast turns a negative type into a very large number, so one comparison covers both ends: -1
// becomes 4294967295 and fails, 7 is the last to pass.
bool validType(int type) { return static_cast<unsigned>(type) < HostEvents::kSlotCount; }

// The cast is unchecked: Callback must be the signature that belongs to the event number.
template <typename Callback>
Callback lookup(int type) {
    return reinterpret_cast<Callback>(HostEvents::getCallback(type));
}

}  // namespace

std::u16string widen(const std::string& text) {
    std::u16string wide;
    wide.reserve(text.size());
    // The unsigned type matters: byte 0xE9 becomes U+00E9, where a signed char would be extended
    // to 0xFFE9.
    for (unsigned char c : text)
        wide.push_back(c);
    return wide;
}

int HostEvents::registerEvent(int type, LumoEventCallback callback, intptr_t hostValue) {
    if (!validType(type))
        return -17;
    if (!callback)
        return -18;
    // The flag is stored last, so a thread that sees it set on a fresh slot finds the callback
    // there too.
    slots[type].callback = callback;
    slots[type].hostValue = hostValue;
    slots[type].registered = 1;
    return 0;
}

int HostEvents::unregisterEvent(int type) {
    if (!validType(type))
        return -17;
    slots[type].callback = nullptr;
    slots[type].hostValue = 0;
    slots[type].registered = 0;
    return 0;
}

LumoEventCallback HostEvents::getCallback(int type) {
    // The pointer is loaded once into a local, so the value tested is the value returned even when
    // unregisterEvent runs in between.
    if (validType(type) && slots[type].registered == 1)
        if (LumoEventCallback callback = slots[type].callback)
            return callback;
    // A missing log callback cannot be reported through the log.
    if (type != LUMO_EVENT_LOG)
        KOVA_LOG(4, "event_handler") << "Event type:" << type << " not subscribed, or has been unregisterred.";
    return nullptr;
}

void HostEvents::log(int level, const std::u16string& text, const char* sourceFile, int line) {
    if (auto callback = lookup<LumoLogCallback>(LUMO_EVENT_LOG))
        guardedHostCall(callback, level, text.c_str(), sourceFile, line, intptr_t{0});
}

bool HostEvents::logRegistered() { return slots[LUMO_EVENT_LOG].registered == 1 && slots[LUMO_EVENT_LOG].callback; }

void HostEvents::reportBehavior(const char* name, const char* objectName, std::vector<std::string>* args) {
    // Looked up before the root is tested, so an empty slot is logged even when there is no
    // current worker.
    auto callback = lookup<LumoBehaviorReportCallback>(LUMO_EVENT_BEHAVIOR_REPORT);
    void* root = currentBehaviorRoot();
    if (callback && root)
        guardedHostCall(callback, root, name, objectName, args, intptr_t{0});
}

// 0 may be the host's own answer, or mean no subscriber, no root, a null text or a host exception
// that was caught.
int HostEvents::reportScriptText(const char* text) {
    auto callback = lookup<LumoScriptTextCallback>(LUMO_EVENT_SCRIPT_TEXT);
    void* root = currentBehaviorRoot();
    if (callback && root && text)
        return guardedHostCall(callback, root, text, intptr_t{0}, intptr_t{0});
    return 0;
}

void HostEvents::reportEvaluationEnd() {
    auto callback = lookup<LumoEvaluationEndCallback>(LUMO_EVENT_EVALUATION_END);
    void* root = currentBehaviorRoot();
    if (callback && root)
        guardedHostCall(callback, root, intptr_t{0});
}

void HostEvents::forwardEvent4(const char16_t* text, uint32_t length, std::u16string* decoded) {
    if (!text)
        return;
    if (auto callback = lookup<LumoDecodeScriptCallback>(LUMO_EVENT_DECODE_SCRIPT))
        guardedHostCall(callback, text, length, decoded, intptr_t{0});
}

bool HostEvents::translateClass(const char* bytes, uint32_t length, std::ostringstream* script) {
    auto callback = lookup<LumoTranslateClassCallback>(LUMO_EVENT_TRANSLATE_CLASS);
    if (!callback)
        return false;
    // True says that a callback was there, not that it wrote a script.
    guardedHostCall(callback, bytes, length, script);
    return true;
}

}  // namespace kova
