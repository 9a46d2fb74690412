/*
 * Keeps a family name in a buffer that can grow, and prints it quoted where needed. Trailing
 * groups are cut once, in the constructor; words added later are stored as they come. Each step
 * that may enlarge the buffer is followed by countNameBlock(), which keeps the memory budget in
 * step.
 */
#include "css/FontFamilyValue.h"

#include "css/CSSQuoting.h"

namespace {
// The length left once trailing " (...)" and " [...]" groups are cut, leftmost opener first.
unsigned trimmedFamilyLength(const Utf16Unit* name, unsigned length) {
    while (length >= 3) {
        Utf16Unit last = name[length - 1];
        Utf16Unit opener = last == ')' ? '(' : last == ']' ? '[' : 0;
        if (!opener)
            break;
        unsigned cut = 0;
        // The scan runs down to the front without stopping, so the lowest match wins. "Arial (TT)"
        // has its space at 5 and is cut to length 5; "A (b) (c)" matches at 5, then at 1, and
        // becomes "A".
        for (unsigned i = length - 2; i >= 1; --i) {
            if (name[i - 1] == ' ' && name[i] == opener)
                cut = i - 1;
        }
        // Zero means that no opener was found, or that the cut would leave an empty name; either
        // way the name stays as it is.
        if (!cut)
            break;
        length = cut;
    }
    return length;
}
}  // namespace

FontFamilyValue::FontFamilyValue(const String& familyName) : CSSPrimitiveValue(String(), CSS_STRING) {
    m_familyName.append(familyName.characters(), familyName.length());
    m_familyName.shrink(trimmedFamilyLength(m_familyName.data(), familyName.length()));
    countNameBlock();
}

void FontFamilyValue::appendSpaceSeparated(const Utf16Unit* characters, unsigned length) {
    m_familyName.append(u' ');
    m_familyName.append(characters, length);
    countNameBlock();
}

void FontFamilyValue::countNameBlock() {
    const uint64_t blockBytes = m_familyName.capacity() * sizeof(Utf16Unit);
    // Only the growth is requested: a block going from 32 to 64 bytes asks for 32 more.
    if (blockBytes > m_nameMemory.bytes())
        m_nameMemory.require(blockBytes - m_nameMemory.bytes());
}

String FontFamilyValue::familyName() const {
    if (m_familyName.isEmpty())
        return String("");
    return String(m_familyName.data(), m_familyName.size());
}

String FontFamilyValue::cssText() const {
    return quoteCSSStringIfNeeded(familyName());
}
