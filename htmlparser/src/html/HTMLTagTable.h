// Lookup of the tag table by a tag's local name and of the event attributes by name. Both maps
// are keyed by address (the interned local-name body, the name record) and never dereference
// their keys; they are built on first use and freed by the static-destructor registry.
#pragma once

#include "dom/QualifiedName.h"
#include "html/HTMLTagRow.h"

namespace HTMLTagTable {

// Builds both maps unless they exist; the name tables must stand.
void build();
// The row of a tag's local name; null for a name outside the tag table.
const HTMLTagRow* rowOf(const InternedString& localName);
// The row of a tag of the table.
inline const HTMLTagRow& row(HTMLNames::TagIndex index) { return htmlTagRows[index]; }
// The event type an event attribute listens for; null for any other attribute.
const InternedString* eventTypeOf(const QualifiedName& attribute);

}  // namespace HTMLTagTable
