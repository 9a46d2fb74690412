#include "dom/StringBuilder.h"

#include <string>

void StringBuilder::append(const String& piece)
{
    if (piece.isNull())
        return;
    m_length = m_length == -1 ? piece.length() : m_length + piece.length();
    if (piece.isEmpty())
        return;
    m_pieces.push_back(piece);
}

void StringBuilder::append(char character)
{
    m_length = m_length == -1 ? 1 : m_length + 1;
    m_pieces.push_back(String(&character, 1));
}

String StringBuilder::toString() const
{
    if (m_length == -1)
        return String();
    if (m_pieces.empty())
        return String("");
    if (m_pieces.size() == 1)
        return m_pieces[0];
    std::u16string joined;
    joined.reserve(m_length);
    for (const String& piece : m_pieces)
        joined.append(piece.characters(), piece.length());
    return String(joined.data(), joined.size());
}
