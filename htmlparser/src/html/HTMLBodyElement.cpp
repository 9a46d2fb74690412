/*
 * Keeps listeners in step with the body's own on-event attributes: a changed attribute loses the
 * listener made from its old text before the base class handles the change.
 */
#include "html/HTMLBodyElement.h"

#include "dom/Attribute.h"

namespace {

// The event types of the body's own on-event rows, with their "on".
const char* const bodyEventAttributeNames[] = {
    "onbeforeunload", "onhashchange", "onmessage", "onoffline", "ononline", "onresize", "onstorage", "onunload",
};

bool isBodyEventAttribute(const String& localName)
{
    for (const char* eventAttribute : bodyEventAttributeNames) {
        if (localName == eventAttribute)
            return true;
    }
    return false;
}

}  // namespace

void HTMLBodyElement::attributeChanged(Attribute* attribute, bool preserveDeclarations)
{
    // The cut at 2 removes "on": "onresize" drops the listener of type "resize".
    const String& localName = attribute->name().localName().string();
    if (isBodyEventAttribute(localName))
        removeAttributeEventListener(InternedString(localName.substring(2)));
    HTMLElement::attributeChanged(attribute, preserveDeclarations);
}
