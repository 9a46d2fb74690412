// The process-wide atom for the XML namespace name. No value is ever given to it, so it holds
// the null string, and the name checks of the document compare against that.
#pragma once

#include "platform/InternedString.h"

namespace XmlNamespaceAtom {

void init();
void release();
const InternedString& value();

}  // namespace XmlNamespaceAtom
