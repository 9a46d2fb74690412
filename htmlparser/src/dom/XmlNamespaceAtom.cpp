#include "dom/XmlNamespaceAtom.h"

static InternedString atom;
static bool initialized;

void XmlNamespaceAtom::init()
{
    if (initialized)
        return;
    initialized = true;
    InternedString::init();
    // No XML namespace value is ever given, so the atom stays null and has no body to mark.
    atom = nullInterned;
}

void XmlNamespaceAtom::release()
{
    atom = nullInterned;
    initialized = false;
}

const InternedString& XmlNamespaceAtom::value()
{
    return atom;
}
