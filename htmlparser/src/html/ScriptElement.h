// What the script data reads of a script element: its content and its attributes.
#pragma once

#include "platform/String.h"

class ScriptElement {
public:
    virtual ~ScriptElement() = default;
    virtual String scriptContent() const = 0;
    virtual String srcAttribute() const = 0;
    virtual String charsetAttribute() const = 0;
    virtual String typeAttribute() const = 0;
    virtual String languageAttribute() const = 0;
    virtual String forAttribute() const = 0;
    virtual String scriptCharset() const = 0;
};
