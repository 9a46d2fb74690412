// Named variable values in declaration order, for the bindings; nothing in this system makes one.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "css/CSSValue.h"
#include "css/StyleBase.h"

class CSSVariablesDeclaration final : public StyleBase {
public:
    static CountedPtr<CSSVariablesDeclaration> create(StyleBase* parent) { return adoptRef(new CSSVariablesDeclaration(parent)); }

    unsigned length() const { return static_cast<unsigned>(m_names.size()); }
    // The value's text, or "" for an unknown name.
    String getVariableValue(const String& name) const;
    // The name at index, or "" past the end.
    String item(unsigned index) const;
    // Takes the name out and answers its value's text ("" when there was none).
    String removeVariable(const String& name);

private:
    explicit CSSVariablesDeclaration(StyleBase* parent) : StyleBase(parent) {}

    std::vector<String> m_names;
    std::map<std::u16string, CountedPtr<CSSValue>> m_values;
};
