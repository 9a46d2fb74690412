// Numeric and named character references. A decoded character is pushed back into the input and
// read again, literally, by the caller; one that does not decode is written out as it was.
#include "html/parser/HTMLEntityTable.h"
#include "html/parser/HTMLTokenizer.h"
#include "platform/text/TextCodecLatin1.h"

namespace {

// withReferenceState keeps the step reached in the state word, so a reference cut off by the end
// of a write goes on from the same step in the next call.
enum ReferenceState { NoReference, Start, AfterHash, HexDigits, DecimalDigits, Name, End };
constexpr uint32_t beyondUnicode = 0x110000;

// value * base + digit, held at beyondUnicode once it passes the last code point.
uint32_t accumulate(uint32_t value, uint32_t base, uint32_t digit)
{
    // Further digits cannot bring the value back into range: 0x110000 * 10 is again above
    // 0x10FFFF, so it stays at beyondUnicode.
    const uint64_t next = static_cast<uint64_t>(value) * base + digit;
    return next > 0x10FFFF ? beyondUnicode : static_cast<uint32_t>(next);
}

bool isAlphanumeric(Utf16Unit c)
{
    return isASCIIDigit(c) || isASCIIUpper(c) || isASCIILower(c);
}

}  // namespace

HTMLTokenizer::State HTMLTokenizer::readCharacterReference(State state, UnitBuffer& destination, bool start,
                                                           bool inTag)
{
    int reference = start ? Start : referenceState(state);
    if (start) {
        m_nameLength = 0;
        m_referenceValue = 0;
    }
    // The collected characters share the name buffer; a nested write may have filled it.
    if (m_nameLength > 10)
        reference = End;
    while (reference != End && !m_input.isEmpty()) {
        const Utf16Unit c = *m_input;
        switch (reference) {
        case Start:
            if (c == '#') {
                appendName(c);
                m_input.advance();
                reference = AfterHash;
            } else {
                reference = Name;
            }
            break;
        case AfterHash:
            if (c == 'x' || c == 'X') {
                appendName(c);
                m_input.advance();
                reference = HexDigits;
            } else {
                reference = isASCIIDigit(c) ? DecimalDigits : End;
            }
            break;
        case HexDigits:
        case DecimalDigits: {
            const bool hex = reference == HexDigits;
            // m_nameLength also counts the prefix, "#x" or "#", so both bases take up to 8 digits.
            // In "&#123456789;" the value 12345678 is already past Unicode, and "9;" stays in the
            // input.
            const unsigned limit = hex ? 10 : 9;
            while (m_nameLength < limit && !m_input.isEmpty()) {
                const Utf16Unit digit = *m_input;
                const int value = asciiDigitValue(digit);
                if (value >= (hex ? 16 : 10)) {
                    reference = End;
                    break;
                }
                m_referenceValue = accumulate(m_referenceValue, hex ? 16 : 10, value);
                appendName(digit);
                m_input.advance();
            }
            if (m_nameLength >= limit)
                reference = End;
            break;
        }
        case Name:
            while (m_nameLength < 9 && !m_input.isEmpty() && isAlphanumeric(*m_input)) {
                appendName(*m_input);
                m_input.advance();
            }
            // The input ran out inside the name, so the step stays Name: a later write may still
            // bring the rest.
            if (m_nameLength < 9 && m_input.isEmpty())
                break;
            reference = End;
            if (m_nameLength > 1) {
                char name[10];
                for (unsigned i = 0; i < m_nameLength; ++i)
                    name[i] = static_cast<char>(m_nameBuffer[i]);
                name[m_nameLength] = 0;
                if (const HTMLEntity* entity = findHTMLEntity(name, m_nameLength))
                    m_referenceValue = entity->codePoint;
            }
            // Inside a tag, a named code point above 255 counts only with its ';'. Without it 8364
            // becomes 0 and the name is written out as text, while 233 still decodes.
            if (inTag && m_referenceValue > 255 && (m_input.isEmpty() || *m_input != ';'))
                m_referenceValue = 0;
            break;
        }
    }
    if (reference != End)
        return withReferenceState(state, reference);

    state = withReferenceState(state, NoReference);
    const uint32_t value = m_referenceValue;
    // Zero covers a name that was not found, a reference with no digits and "&#0;" alike. The 11
    // units reserved are the '&' and up to 10 collected ones; a ';' stays in the input.
    if (!value || value > 0x10FFFF) {
        if (!reserveToken(11) || !destination.reserve(11)) {
            stopForLackOfRoom();
            return state;
        }
        destination.append('&');
        for (unsigned i = 0; i < m_nameLength; ++i)
            destination.append(m_nameBuffer[i]);
        return state;
    }
    if (!m_input.isEmpty() && *m_input == ';')
        m_input.advance();
    if (!reserveToken(value > 0xFFFF ? 2 : 10))
        return state;
    if (&destination == &m_rawText)
        m_rawTextDecodedAt = static_cast<long>(m_rawText.length());
    if (value > 0xFFFF) {
        // 0xD7C0 is 0xD800 less 0x40, which takes off the 0x10000 of the surrogate scheme. 0x1F600
        // gives 0xD7C0 + 0x7D = 0xD83D, then 0xDC00 | 0x200 = 0xDE00.
        m_input.push(static_cast<Utf16Unit>(0xD7C0 + (value >> 10)));
        m_input.push(static_cast<Utf16Unit>(0xDC00 | (value & 0x3FF)));
    } else if (value >= 0x80 && value <= 0x9F) {
        // 0x80 to 0x9F are control characters in Unicode, so a reference such as "&#150;" goes
        // through the table instead of being pushed as it stands.
        m_input.push(windows1252Table[value]);
    } else {
        m_input.push(static_cast<Utf16Unit>(value));
    }
    return state;
}
