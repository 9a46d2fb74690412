// An event object as scripts see it: its type, flags, phase, targets and time stamp. Nothing in
// the system dispatches one; the bindings read and write its fields directly.
#pragma once

#include <cstdint>

#include "dom/Node.h"
#include "platform/RefCounted.h"
#include "platform/String.h"

// Owns one counted reference to each of its two target nodes, taken and dropped through replace,
// so a node stays alive while the event points to it.
class Event : public RefCounted<Event> {
    // The destructor is private, so an event is destroyed through its count and cannot live on the
    // stack.
    friend class WTF::RefCounted<Event>;

public:
    Event(const String& type, bool bubbles, bool cancelable) : m_type(type), m_bubbles(bubbles), m_cancelable(cancelable) {}

    String type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }
    bool propagationStopped() const { return m_propagationStopped; }
    bool defaultPrevented() const { return m_defaultPrevented; }
    bool cancelBubble() const { return m_cancelBubble; }
    int eventPhase() const { return m_eventPhase; }
    uint64_t timeStamp() const { return m_timeStamp; }
    // The pointer is lent: the event's own reference covers it only until the target is replaced
    // or the event goes.
    Node* target() const { return m_target; }
    Node* currentTarget() const { return m_currentTarget; }

    void stopPropagation() { m_propagationStopped = true; }
    // On an event that is not cancelable this does nothing, whereas setDefaultPrevented writes the
    // flag either way and can also clear it.
    void preventDefault() {
        if (m_cancelable)
            m_defaultPrevented = true;
    }
    void setDefaultPrevented(bool prevented) { m_defaultPrevented = prevented; }
    // Separate from m_propagationStopped: setting one leaves the other as it was.
    void setCancelBubble(bool cancel) { m_cancelBubble = cancel; }
    void setEventPhase(uint16_t phase) { m_eventPhase = phase; }
    void setTimeStamp(uint64_t timeStamp) { m_timeStamp = timeStamp; }
    void setTarget(Node* target) { replace(m_target, target); }
    void setCurrentTarget(Node* target) { replace(m_currentTarget, target); }

private:
    ~Event() {
        // Replacing with null gives back the references still held.
        replace(m_target, nullptr);
        replace(m_currentTarget, nullptr);
    }
    static void replace(Node*& slot, Node* node) {
        // The new node is referenced before the old one is released. If both are the same node and
        // the event holds its last reference, the count goes from 1 to 2 and back to 1; the other
        // order would reach 0 and destroy the node.
        if (node)
            node->ref();
        if (slot)
            slot->deref();
        slot = node;
    }

    String m_type;
    bool m_bubbles;
    bool m_cancelable;
    bool m_propagationStopped = false;
    bool m_defaultPrevented = false;
    bool m_cancelBubble = false;
    uint16_t m_eventPhase = 0;
    Node* m_currentTarget = nullptr;
    Node* m_target = nullptr;
    uint64_t m_timeStamp = 0;
};

class EventException : public RefCounted<EventException> {
    friend class WTF::RefCounted<EventException>;

public:
    // The code is held in 16 bits and read back as an int, so it is never negative.
    EventException(uint16_t code, const String& name, const String& message) : m_code(code), m_name(name), m_message(message) {}
    int code() const { return m_code; }
    String name() const { return m_name; }
    String message() const { return m_message; }

private:
    ~EventException() = default;

    uint16_t m_code;
    String m_name;
    String m_message;
};

// A count of files whose items are always null.
class FileList : public RefCounted<FileList> {
    friend class WTF::RefCounted<FileList>;

public:
    explicit FileList(int32_t length) : m_length(length) {}
    int length() const { return m_length; }

private:
    ~FileList() = default;

    int32_t m_length;
};
