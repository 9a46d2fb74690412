// Stand-in for the bindings' event listener until the script bindings exist: a counted listener
// that can tell whether it was made from an on-attribute.
#pragma once

class EventListener {
public:
    virtual ~EventListener() = default;
    void ref() { ++m_refCount; }
    void deref()
    {
        if (--m_refCount <= 0)
            delete this;
    }
    virtual bool isAttribute() const = 0;

private:
    int m_refCount = 1;
};
