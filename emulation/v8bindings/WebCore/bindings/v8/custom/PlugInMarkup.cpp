#include "WebCore/bindings/v8/custom/PlugInMarkup.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/ASCIICType.h"
#include "platform/String.h"

namespace WebCore {

namespace {

// In the order they are sought; all lower case.
constexpr std::string_view kPlugInTexts[] = {
    "clsid:d27cdb6e-ae6d-11cf-96b8-444553540000",  // Flash control
    "x-shockwave-flash",
    "x-silverlight-2",
    "clsid:8ad9c840-044e-11d1-b3e9-00805f499d93",  // Java plug-in control
    "x-java-applet",
    "clsid:ca8a9780-280d-11cf-a24d-444553540000",  // PDF reader control
    "application/pdf",
};

// A unit as the names are compared with it: ASCII lower-cased, anything else a byte no name holds.
unsigned char folded(Utf16Unit unit) {
    return unit < 0x80 ? static_cast<unsigned char>(toASCIILower(unit)) : 0x80;
}

// Boyer-Moore-Horspool: each try compares from the name's end and then moves on by what the
// text's unit under the name's last position allows, mostly the whole name's length.
bool contains(const Utf16Unit* text, size_t length, std::string_view name) {
    const size_t last = name.size() - 1;
    std::array<size_t, 0x81> shift;
    shift.fill(name.size());
    for (size_t i = 0; i < last; ++i)
        shift[static_cast<unsigned char>(name[i])] = last - i;
    for (size_t at = 0; at + last < length; at += shift[folded(text[at + last])]) {
        size_t matched = 0;
        while (matched <= last && folded(text[at + last - matched]) == static_cast<unsigned char>(name[last - matched]))
            ++matched;
        if (matched > last)
            return true;
    }
    return false;
}

}  // namespace

bool namesPlugIn(const String& markup) {
    for (std::string_view name : kPlugInTexts) {
        if (contains(markup.characters(), markup.length(), name))
            return true;
    }
    return false;
}

}  // namespace WebCore
