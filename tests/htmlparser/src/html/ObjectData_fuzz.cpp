// Arbitrary "data" values, the data-URL prefix put in front of half of them, through an object
// element's decoding with a log recorder installed. The decoding must agree with the logged line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "HostLogRecorder.h"
#include "dom/Attribute.h"
#include "dom/NamedNodeMap.h"
#include "html/HTMLDocument.h"
#include "html/HTMLElementClasses.h"
#include "../dom/DomStandIns.h"

namespace {

struct Library {
    Library() { domtest::startUp(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A function-local static starts the library on the first input only and keeps it running for
    // later ones.
    static Library library;
    if (!size)
        return 0;
    htmltest::HostLogRecorder recorder;
    // Bit 0 of the first byte chooses the prefix. The rest is read as little-endian pairs and an
    // odd last byte is ignored: 5 bytes give two units, 4 bytes give one.
    String value = data[0] & 1 ? String("data:text/html;base64,") : String("");
    for (size_t at = 1; at + 1 < size; at += 2) {
        const Utf16Unit unit = static_cast<Utf16Unit>(data[at] | data[at + 1] << 8);
        value.append(&unit, 1);
    }
    CountedPtr<HTMLDocument> document = HTMLDocument::create(nullptr);
    CountedPtr<Element> made = document->createElement(domtest::htmlName("object"), true);
    CountedPtr<NamedNodeMap> map = adoptRef(NamedMappedAttrMap::create());
    map->addAttribute(adoptRef(MappedAttribute::create(QualifiedName(nullInterned, InternedString("data"), nullInterned),
                                                       InternedString(value))));
    made->setAttributeMap(map);
    HTMLObjectElement* object = static_cast<HTMLObjectElement*>(made.get());
    const std::string decoded = object->decodedData();
    // A second call must return the same bytes, so decoding may not depend on having run before.
    if (object->decodedData() != decoded)
        abort();
    const auto& lines = htmltest::HostLogRecorder::lines();
    // The recorder was installed before the element was made, so the constructor's line must come
    // first.
    if (lines.empty() || lines.front().line != 61)
        abort();
    const std::u16string prefix = u"[lumo] HTMLObjectElement base64DecodeData=[";
    for (const htmltest::LogLine& line : lines) {
        if (line.line != 402)
            continue;
        std::u16string expected = prefix;
        for (char byte : decoded) {
            // The logged text ends at the first zero byte, so "a", zero, "b" is expected as [a].
            if (!byte)
                break;
            // Going through unsigned char keeps 0xE9 as U+00E9; a signed char would widen to
            // 0xFFE9.
            expected += static_cast<char16_t>(static_cast<unsigned char>(byte));
        }
        expected += u']';
        if (line.text != expected)
            abort();
    }
    return 0;
}
