// Stand-in for the bindings' lazily compiled attribute listener until the script bindings exist:
// it keeps the code and the function name it would compile.
#pragma once

#include "dom/EventListener.h"
#include "platform/String.h"

class Attribute;
class Element;

class AttributeEventListener : public EventListener {
public:
    AttributeEventListener(const String& code, const String& functionName)
        : m_code(code)
        , m_functionName(functionName)
    {
    }
    void handleEvent(Event*, bool) override {}
    bool isAttribute() const override { return true; }
    const String& code() const { return m_code; }
    const String& functionName() const { return m_functionName; }

private:
    String m_code;
    String m_functionName;
};

// A new listener (one reference for the caller) from the attribute's value, named by its local
// name, when the element's document has a frame; otherwise null.
EventListener* createAttributeEventListener(Element*, Attribute*);
