// Stand-in for the HTML name tables until they exist: the few tag and attribute names the DOM
// core tests by identity. Tags are in the XHTML namespace, attributes in none; all permanent.
#pragma once

#include "dom/QualifiedName.h"

namespace HTMLNames {

void init();
void teardown();

const QualifiedName& bodyTag();
const QualifiedName& brTag();
const QualifiedName& framesetTag();
const QualifiedName& headTag();
const QualifiedName& iframeTag();
const QualifiedName& listingTag();
const QualifiedName& plaintextTag();
const QualifiedName& preTag();
const QualifiedName& scriptTag();
const QualifiedName& styleTag();
const QualifiedName& textareaTag();
const QualifiedName& titleTag();
const QualifiedName& xmpTag();
const QualifiedName& classAttr();
const QualifiedName& idAttr();
const QualifiedName& styleAttr();

}  // namespace HTMLNames
