// Name characters and the name checks of the document's factories.
#include "dom/Document.h"
#include "dom/XmlNamespaceAtom.h"

namespace {

// The gaps at 0xD7 and 0xF7 leave out the multiplication and division signs.
bool isLatin1Letter(UChar32 c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0xAA || c == 0xB5 || c == 0xBA
        || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0xFE);
}

// The colon is left out here because its meaning depends on the caller: isValidName() takes it as
// a first character, while parseQualifiedName() treats it as the separator.
bool isNameStart(UChar32 c)
{
    return c == '_' || (c >= 0x2BB && c <= 0x2C1) || c == 0x559 || c == 0x6E5 || c == 0x6E6 || isLatin1Letter(c);
}

bool isNameCharacter(UChar32 c)
{
    return isNameStart(c) || c == ':' || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7 || c == 0x387;
}

// Code points of a UTF-16 run: a high surrogate followed by a low one is joined, any other unit
// stands for itself.
class CodePoints {
public:
    // Keeps a pointer into the text's characters, so the string must outlive this reader and stay
    // unchanged.
    explicit CodePoints(const String& text)
        : m_units(text.characters())
        , m_length(text.length())
    {
    }
    bool atEnd() const { return m_index >= m_length; }
    unsigned index() const { return m_index; }
    // Reads without a bounds check, so atEnd() must be false before the call.
    UChar32 next()
    {
        Utf16Unit unit = m_units[m_index++];
        if (unit >= 0xD800 && unit <= 0xDBFF && m_index < m_length) {
            Utf16Unit low = m_units[m_index];
            if (low >= 0xDC00 && low <= 0xDFFF) {
                ++m_index;
                // For 0xD83D 0xDE00 this gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            }
        }
        return unit;
    }

private:
    const Utf16Unit* m_units;
    unsigned m_length;
    unsigned m_index = 0;
};

}  // namespace

// Colons may stand anywhere and repeat, so "a:b:c" is valid here though parseQualifiedName()
// refuses it.
bool Document::isValidName(const String& name)
{
    if (name.isEmpty())
        return false;
    CodePoints codePoints(name);
    UChar32 first = codePoints.next();
    if (first != ':' && !isNameStart(first))
        return false;
    while (!codePoints.atEnd()) {
        if (!isNameCharacter(codePoints.next()))
            return false;
    }
    return true;
}

// Splits a name at its single colon. On failure ec is set and prefix and localName keep their old
// values; on success ec is left alone.
bool Document::parseQualifiedName(const String& qualifiedName, String& prefix, String& localName, ExceptionCode& ec)
{
    if (qualifiedName.isEmpty()) {
        ec = INVALID_CHARACTER_ERR;
        return false;
    }
    bool sawColon = false;
    unsigned colonIndex = 0;
    bool expectNameStart = true;
    CodePoints codePoints(qualifiedName);
    while (!codePoints.atEnd()) {
        // Taken before next() moves on, and counted in UTF-16 units, as substring() needs for the
        // split.
        unsigned index = codePoints.index();
        UChar32 c = codePoints.next();
        if (c == ':') {
            if (sawColon) {
                ec = NAMESPACE_ERR;
                return false;
            }
            sawColon = true;
            colonIndex = index;
            // The local part must begin like a name too: "a:1" fails with INVALID_CHARACTER_ERR.
            expectNameStart = true;
            continue;
        }
        if (expectNameStart ? !isNameStart(c) : !isNameCharacter(c)) {
            ec = INVALID_CHARACTER_ERR;
            return false;
        }
        expectNameStart = false;
    }
    if (!sawColon) {
        prefix = String();
        localName = qualifiedName;
        return true;
    }
    // Catches an empty prefix or local part, which the loop lets through: ":a" has its colon at 0,
    // and "a:" has it at 1 with length 2.
    if (!colonIndex || colonIndex + 1 == qualifiedName.length()) {
        ec = NAMESPACE_ERR;
        return false;
    }
    prefix = qualifiedName.substring(0, colonIndex);
    // For "ab:cde" the colon is at 2 and the length is 6, so the local name starts at 3 and has 6
    // - 2 - 1 = 3 units.
    localName = qualifiedName.substring(colonIndex + 1, qualifiedName.length() - colonIndex - 1);
    return true;
}

bool Document::namespaceChecksRefuse(const QualifiedName& name, bool forAttribute) const
{
    const InternedString& prefix = name.prefix();
    const InternedString& ns = name.namespaceURI();
    if (!prefix.isEmpty() && ns.isNull())
        return true;
    // Interned strings with the same text share one body, so comparing the pointers compares the
    // text.
    if (prefix.impl() == xmlInterned.impl() && ns.impl() != XmlNamespaceAtom::value().impl())
        return true;
    if (prefix.impl() == xmlnsInterned.impl() && ns.impl() != xmlnsNamespaceInterned.impl())
        return true;
    if (prefix.impl() != xmlnsInterned.impl() && ns.impl() == xmlnsNamespaceInterned.impl())
        return true;
    return forAttribute && name.localName().impl() == xmlnsInterned.impl()
        && !equal(ns.impl(), xmlnsNamespaceInterned.impl());
}
