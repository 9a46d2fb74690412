// Whether markup assigned to innerHTML names a Flash, Silverlight, Java or PDF plug-in: a class id
// or MIME type found anywhere in the text, letters compared without case.
#pragma once

class String;

namespace WebCore {

// Searches the units themselves, as their narrowed text would be searched (units outside printable
// ASCII never match a name's character), without a copy of the text.
bool namesPlugIn(const String& markup);

}  // namespace WebCore
