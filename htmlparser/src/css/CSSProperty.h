// One property of a declaration: id, the shorthand it came through, priority, implicitness and
// value. Copied by value.
#pragma once

#include "css/CSSValue.h"
#include "platform/CountedPtr.h"

class CSSProperty {
public:
    CSSProperty(int id, CountedPtr<CSSValue> value, bool important = false, int shorthandID = 0,
                bool implicit = false)
        : m_id(id)
        , m_shorthandID(shorthandID)
        , m_important(important)
        , m_implicit(implicit)
        , m_value(std::move(value))
    {
    }

    int id() const { return m_id; }
    int shorthandID() const { return m_shorthandID; }
    bool isImportant() const { return m_important; }
    bool isImplicit() const { return m_implicit; }
    CSSValue* value() const { return m_value.get(); }
    // "name: value; " with " !important" before the ";" when important.
    String cssText() const;

private:
    unsigned m_id : 15;
    unsigned m_shorthandID : 15;
    unsigned m_important : 1;
    unsigned m_implicit : 1;
    CountedPtr<CSSValue> m_value;
};
