// The script constructors of HTMLElement and HTMLXMLElement: `new` from script makes a detached
// element of the page's document (tag img), pairs it with the new object and records it in the
// node map. While the bindings instantiate a wrapper themselves, or without `new`, the object is
// left untouched. Without the page's frame or document a ReferenceError names the interface.
#pragma once

#include <v8.h>

#include "platform/CountedPtr.h"

class Document;
class HTMLElement;

namespace WebCore {

typedef CountedPtr<HTMLElement> (*DetachedElementMaker)(Document*);

void constructDetachedElement(const v8::FunctionCallbackInfo<v8::Value>& info, const char* interfaceName,
                              DetachedElementMaker make);

}  // namespace WebCore
