/*
 * Decodes the base64 payload of an object element's data URL and completes that URL for script
 * reads. Decoding reads the attribute, reduces the text to bytes in payloadBytes(), and stores the
 * outcome in m_decodedData, which outlives the call and is the answer when the attribute holds no
 * such payload. Log texts are built as UTF-16 and only while the host log is enabled; they do not
 * alter any result.
 */
#include "html/HTMLObjectElement.h"

#include <cstring>

#include "dom/Attribute.h"
#include "dom/Document.h"
#include "dom/HostLog.h"
#include "platform/ASCIICType.h"
#include "platform/Base64.h"

namespace {

// Reported with fixed line numbers that the callers pass as literals, so neither follows the real
// position of the code.
const char logFile[] = "..\\htmlparser\\src\\html\\HTMLObjectElement.cpp";
const char dataURLPrefix[] = "data:text/html;base64,";

std::u16string widened(const char* text)
{
    std::u16string out;
    // Going through unsigned char keeps a byte above 0x7F from being sign-extended: 0xE9 becomes
    // 0x00E9, not 0xFFE9.
    for (; *text; ++text)
        out += static_cast<char16_t>(static_cast<unsigned char>(*text));
    return out;
}

void append(std::u16string& out, const String& text)
{
    // The cast relies on both unit types having the same size; the explicit length keeps embedded
    // zero units.
    out.append(reinterpret_cast<const char16_t*>(text.characters()), text.length());
}

void log(int line, const std::u16string& text)
{
    HostLog::write(0, text, logFile, line);
}

// The payload after the data-URL prefix, as bytes for the decoder, in one pass: every
// occurrence of the prefix left out (searched left to right, as a replacement would), whitespace
// left out (collapsing it to one space would only give a space byte, which is dropped), and every
// other code unit low byte first without the bytes 0x00 and 0x20.
Vector<char> payloadBytes(const String& value, const String& prefix)
{
    const Utf16Unit* units = value.characters();
    const size_t length = value.length();
    const Utf16Unit* prefixUnits = prefix.characters();
    const size_t prefixLength = prefix.length();
    Vector<char> bytes;
    bytes.reserveCapacity(length);
    for (size_t i = 0; i < length;) {
        // The first unit is compared before the rest as a cheap filter, so the prefix must not be
        // empty. The length test keeps memcmp inside the value.
        if (units[i] == prefixUnits[0] && length - i >= prefixLength
            && !std::memcmp(units + i, prefixUnits, prefixLength * sizeof(Utf16Unit))) {
            i += prefixLength;
            continue;
        }
        const Utf16Unit unit = units[i++];
        if (isASCIIWhitespace(unit))
            continue;
        // One unit can give two bytes, so the one byte per unit reserved above may run out, and
        // uncheckedAppend relies on this test for its room. A capacity of 4 grows to at least 10.
        if (bytes.size() + 2 > bytes.capacity())
            bytes.reserveCapacity(bytes.capacity() * 2 + 2);
        // 0x0041 gives the single byte 0x41, 0x4142 gives 0x42 then 0x41, and 0x2041 gives only
        // 0x41 because its high byte is dropped.
        const unsigned char low = unit & 0xFF;
        const unsigned char high = unit >> 8;
        if (low != 0x00 && low != 0x20)
            bytes.uncheckedAppend(static_cast<char>(low));
        if (high != 0x00 && high != 0x20)
            bytes.uncheckedAppend(static_cast<char>(high));
    }
    return bytes;
}

}  // namespace

HTMLObjectElement::HTMLObjectElement(const QualifiedName& tag, Document* document, bool)
    : HTMLPlugInImageElement(tag, document)
{
    if (HostLog::enabled())
        log(61, widened("[LUMO] HTMLObjectElement::HTMLObjectElement"));
}

HTMLObjectElement::~HTMLObjectElement() = default;

void HTMLObjectElement::parseMappedAttribute(Attribute* attribute)
{
    if (HostLog::enabled()) {
        log(80, widened("[LUMO] HTMLObjectElement::parseMappedAttribute"));
        std::u16string text = widened("[LUMO] object element, name=[");
        append(text, attribute->name().toString());
        text += widened("], Value=[");
        append(text, attribute->value().string());
        text += u']';
        log(84, text);
    }
    HTMLElement::parseMappedAttribute(attribute);
}

ParsedURL HTMLObjectElement::data() const
{
    const String& value = getAttributeQName(HTMLNames::dataAttr()).string();
    if (HostLog::enabled()) {
        std::u16string text = widened("[lumo] HTMLObjectElement data_value=[");
        append(text, value);
        text += u']';
        log(381, text);
    }
    // An absent attribute gives a null URL, while a present but empty one is still completed
    // against the base.
    if (value.isNull())
        return ParsedURL();
    return document()->completeURL(value);
}

std::string HTMLObjectElement::decodedData()
{
    String value = getAttributeQName(HTMLNames::dataAttr()).string();
    const String prefix(dataURLPrefix);
    // Nothing is decoded or logged on this path, and the stored bytes stay as they were.
    if (value.isNull() || !value.startsWith(prefix))
        return m_decodedData;
    Vector<char> bytes = payloadBytes(value, prefix);
    value = String();
    Vector<char> decoded;
    // A failed decoding empties the stored bytes, so a later call without a payload returns "" and
    // not an older result.
    if (WebCore::base64Decode(bytes, decoded))
        m_decodedData.assign(decoded.data(), decoded.size());
    else
        m_decodedData.clear();
    if (HostLog::enabled()) {
        std::u16string text = widened("[lumo] HTMLObjectElement base64DecodeData=[");
        // Only the logged text ends at the first zero byte; the returned string keeps its full
        // length.
        for (char byte : m_decodedData) {
            if (!byte)
                break;
            text += static_cast<char16_t>(static_cast<unsigned char>(byte));
        }
        text += u']';
        log(402, text);
    }
    return m_decodedData;
}
