// Stand-in for the HTML name tables until they exist: the few tag and attribute names the DOM
// core tests by identity. Tags are in the XHTML namespace, attributes in none; all permanent.
#pragma once

#include "dom/QualifiedName.h"

#define HTML_STANDIN_TAGS(macro)                                                                  \
    macro(a) macro(applet) macro(area) macro(body) macro(br) macro(embed) macro(form) macro(frameset) \
    macro(head) macro(iframe) macro(img) macro(input) macro(object) macro(option) macro(script)      \
    macro(select) macro(tbody) macro(td) macro(textarea) macro(th) macro(tr)
#define HTML_STANDIN_ATTRS(macro) macro(class) macro(href) macro(id) macro(name) macro(style)

namespace HTMLNames {

void init();
void teardown();

#define HTML_STANDIN_TAG_DECLARATION(name) const QualifiedName& name##Tag();
#define HTML_STANDIN_ATTR_DECLARATION(name) const QualifiedName& name##Attr();
HTML_STANDIN_TAGS(HTML_STANDIN_TAG_DECLARATION)
HTML_STANDIN_ATTRS(HTML_STANDIN_ATTR_DECLARATION)
#undef HTML_STANDIN_TAG_DECLARATION
#undef HTML_STANDIN_ATTR_DECLARATION

}  // namespace HTMLNames
