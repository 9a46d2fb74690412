// The DOM's listener interface: a counted listener that a node or the window keeps registered for
// an event type. The script bindings implement it.
#pragma once

class Event;

class EventListener {
public:
    virtual ~EventListener() = default;
    // Runs the listener for the event; isWindowEvent makes the window the receiver.
    virtual void handleEvent(Event* event, bool isWindowEvent) = 0;
    // True for a listener made from an on-event attribute or property.
    virtual bool isAttribute() const { return false; }

    void ref() { ++m_refCount; }
    void deref()
    {
        if (--m_refCount <= 0)
            delete this;
    }

private:
    int m_refCount = 1;
};
