/*
 * Stores the text of a leaf node and edits it by building a whole new string. Appending,
 * inserting, deleting and replacing all go through splice, which checks the offset, cuts the count
 * at the end of the text and stores the finished result; setData swaps the text outright. Both
 * paths call TreeChanges::noteText once the new text is in place.
 */
#include "dom/CharacterData.h"

#include <algorithm>
#include <new>

#include "dom/TreeChanges.h"
#include "platform/StringData.h"

CharacterData::CharacterData(Document* document, const String& data, int flags)
    : Node(document, flags)
    , m_data(data.isNull() ? String("") : data)
{
}

void CharacterData::setData(const String& data)
{
    String value = data.isNull() ? String("") : data;
    // Setting an equal text ends here, so no text change is noted for it.
    if (equal(value.impl(), m_data.impl()))
        return;
    m_data = value;
    TreeChanges::noteText();
}

String CharacterData::substringData(unsigned offset, unsigned count, ExceptionCode& ec) const
{
    ec = 0;
    if (offset > length()) {
        ec = INDEX_SIZE_ERR;
        return String();
    }
    unsigned taken = std::min(count, length() - offset);
    return m_data.substring(offset, taken);
}

bool CharacterData::splice(unsigned offset, unsigned count, const String& inserted, ExceptionCode& ec)
{
    ec = 0;
    if (offset > length()) {
        ec = INDEX_SIZE_ERR;
        return false;
    }
    // The offset check above keeps the subtraction from wrapping, and a huge count just means "to
    // the end".
    unsigned removed = std::min(count, length() - offset);
    size_t total = size_t(length() - removed) + inserted.length();
    // A text past the largest string cannot be made: the node keeps its text and the caller
    // unwinds, as for a block the heap refuses.
    if (total > StringData::kMaxLength)
        throw std::bad_alloc();
    Utf16Unit* units = nullptr;
    String result = String::adoptBody(StringData::createUninitialized(total, units));
    if (total && !units)
        throw std::bad_alloc();
    // With "abcdef", offset 2, count 3 and "XY" inserted, total is 5: "ab", "XY" and the 6 - 2 - 3
    // = 1 unit "f" give "abXYf".
    std::copy_n(m_data.characters(), offset, units);
    std::copy_n(inserted.characters(), inserted.length(), units + offset);
    std::copy_n(m_data.characters() + offset + removed, length() - offset - removed, units + offset + inserted.length());
    m_data = result;
    TreeChanges::noteText();
    return true;
}

void CharacterData::appendData(const String& data)
{
    ExceptionCode ignored = 0;
    // An offset equal to the length passes the check, so the ignored code stays 0.
    splice(length(), 0, data, ignored);
}

void CharacterData::insertData(unsigned offset, const String& data, ExceptionCode& ec)
{
    splice(offset, 0, data, ec);
}

void CharacterData::deleteData(unsigned offset, unsigned count, ExceptionCode& ec)
{
    splice(offset, count, String(""), ec);
}

void CharacterData::replaceData(unsigned offset, unsigned count, const String& data, ExceptionCode& ec)
{
    splice(offset, count, data, ec);
}

bool CharacterData::containsOnlyWhitespace() const
{
    // An empty text answers true.
    for (unsigned i = 0; i < length(); ++i) {
        Utf16Unit unit = m_data.characters()[i];
        if (unit != ' ' && (unit < 0x09 || unit > 0x0D))
            return false;
    }
    return true;
}
