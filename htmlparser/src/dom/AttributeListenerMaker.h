// The listeners of on-event attributes are made by the script bindings, which the document side
// does not link: the library installs their maker at start-up (tests install their own). While
// none is installed, elements get no attribute listeners.
#pragma once

class Attribute;
class Element;
class EventListener;

namespace AttributeListenerMaker {

using Maker = EventListener* (*)(Element*, Attribute*);

void install(Maker);
// The maker's listener (one reference for the caller), or null.
EventListener* create(Element*, Attribute*);

}  // namespace AttributeListenerMaker
