// The native window of a page: fixed members made on first use and the listener registrations
// that the script window keeps. Nothing here dispatches an event.
#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "WebCore/bindings/v8/FrameBoundObject.h"
#include "WebCore/bindings/v8/Navigator.h"
#include "platform/InternedString.h"
#include "platform/RefCounted.h"
#include "platform/String.h"

class Event;
class EventListener;
class ListenerRegistration;

class PageFrame;

namespace WebCore {

using ::PageFrame;

class DOMWindow : public RefCounted<DOMWindow> {
    friend class WTF::RefCounted<DOMWindow>;

public:
    static DOMWindow* create(PageFrame* frame);

    PageFrame* frame() const { return m_frame; }
    void disconnectFrame();
    // The count of timer runs of this window in progress.
    int& timerNestingDepth() { return m_timerNestingDepth; }

    FrameBoundObject* screen();
    FrameBoundObject* history();
    FrameBoundObject* location();
    Navigator* navigator();
    String prompt(const String&, const String&) const { return String(); }

    // An identical registration is never kept twice: re-adding moves it to the end.
    void addEventListener(const InternedString& eventType, EventListener* listener, bool useCapture);
    void removeEventListener(const InternedString& eventType, EventListener* listener, bool useCapture);
    void setAttributeEventListener(const InternedString& eventType, EventListener* listener);
    void removeAttributeEventListener(const InternedString& eventType);
    EventListener* getAttributeEventListener(const InternedString& eventType) const;
    // Releases the event and answers true.
    bool dispatchEvent(Event* event);
    size_t registrationCount() const { return m_registrations.size(); }
    const std::vector<ListenerRegistration*>& registrations() const { return m_registrations; }

    static int liveCount();

private:
    explicit DOMWindow(PageFrame* frame);
    ~DOMWindow();
    void removeAt(size_t index);

    // The registrations by (type, listener, useCapture), so that adding a new one needs no scan.
    struct RegistrationKey {
        const void* type;
        const EventListener* listener;
        bool useCapture;
        bool operator==(const RegistrationKey& other) const {
            return type == other.type && listener == other.listener && useCapture == other.useCapture;
        }
    };
    struct RegistrationKeyHash {
        size_t operator()(const RegistrationKey& key) const {
            return std::hash<const void*>()(key.type) * 31 + std::hash<const void*>()(key.listener) * 2 + key.useCapture;
        }
    };
    static RegistrationKey keyOf(const ListenerRegistration* registration);

    int m_timerNestingDepth = 0;
    PageFrame* m_frame;
    FrameBoundObject* m_screen = nullptr;
    FrameBoundObject* m_history = nullptr;
    Navigator* m_navigator = nullptr;
    FrameBoundObject* m_location = nullptr;
    std::vector<ListenerRegistration*> m_registrations;
    std::unordered_set<RegistrationKey, RegistrationKeyHash> m_registered;
};

}  // namespace WebCore
