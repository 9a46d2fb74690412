// OBJECT data capture: the decoded data of each OBJECT element goes to the tree builder's list,
// as markup to be parsed later, and to the document's list, which the host reads.
#include "dom/Document.h"
#include "dom/HostLog.h"
#include "html/HTMLElementClasses.h"
#include "html/parser/HTMLParser.h"
#include "html/HTMLObjectElement.h"

namespace {
const char logFile[] = "..\\htmlparser\\src\\html\\HTMLParser.cpp";
}  // namespace

void HTMLParser::captureObjectData(HTMLElement* element)
{
    if (!equalIgnoringCase(element->tagName(), "OBJECT"))
        return;
    auto* object = dynamic_cast<HTMLObjectElement*>(element);
    if (!object)
        return;
    HostLog::write(0, u"[LUMO] OBJECT HTML ELEMENT", logFile, 283);
    const std::string data = object->decodedData();
    if (data.empty())
        return;
    m_decodedObjectData.push_back(String(data.data(), data.size()));
    m_document->appendObjectData(data);
    std::u16string text = u"[LUMO] OBJECT HTML ELEMENT decodeData=[";
    for (const char byte : data) {
        if (!byte)
            break;
        text.push_back(static_cast<unsigned char>(byte));
    }
    text.push_back(u']');
    HostLog::write(0, text, logFile, 293);
}
