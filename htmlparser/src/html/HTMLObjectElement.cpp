#include "html/HTMLObjectElement.h"

#include "dom/Attribute.h"
#include "dom/Document.h"
#include "dom/HostLog.h"
#include "platform/Base64.h"

namespace {

const char logFile[] = "..\\htmlparser\\src\\html\\HTMLObjectElement.cpp";
const char dataURLPrefix[] = "data:text/html;base64,";

std::u16string widened(const char* text)
{
    std::u16string out;
    for (; *text; ++text)
        out += static_cast<char16_t>(static_cast<unsigned char>(*text));
    return out;
}

void append(std::u16string& out, const String& text)
{
    out.append(reinterpret_cast<const char16_t*>(text.characters()), text.length());
}

void log(int line, const std::u16string& text)
{
    HostLog::write(0, text, logFile, line);
}

// Every code unit low byte first, without the bytes 0x00 and 0x20.
Vector<char> payloadBytes(const String& text)
{
    Vector<char> bytes;
    bytes.reserveCapacity(uint64_t(text.length()) * 2);
    const Utf16Unit* units = text.characters();
    for (unsigned i = 0; i < text.length(); ++i) {
        for (unsigned char byte : { static_cast<unsigned char>(units[i] & 0xFF), static_cast<unsigned char>(units[i] >> 8) }) {
            if (byte != 0x00 && byte != 0x20)
                bytes.uncheckedAppend(static_cast<char>(byte));
        }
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
    if (value.isNull())
        return ParsedURL();
    return document()->completeURL(value);
}

std::string HTMLObjectElement::decodedData()
{
    String value = getAttributeQName(HTMLNames::dataAttr()).string();
    const String prefix(dataURLPrefix);
    if (value.isNull() || !value.startsWith(prefix))
        return m_decodedData;
    value = value.replace(prefix, String("")).simplifyWhiteSpace();
    Vector<char> bytes = payloadBytes(value);
    value = String();
    Vector<char> decoded;
    if (WebCore::base64Decode(bytes, decoded))
        m_decodedData.assign(decoded.data(), decoded.size());
    else
        m_decodedData.clear();
    if (HostLog::enabled()) {
        std::u16string text = widened("[lumo] HTMLObjectElement base64DecodeData=[");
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
