#include "WebCore/bindings/v8/custom/PlugInMarkup.h"

#include <string_view>

#include "platform/ASCIICType.h"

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

}  // namespace

bool namesPlugIn(const std::string& narrowedMarkup) {
    std::string folded(narrowedMarkup);
    for (char& c : folded)
        c = static_cast<char>(toASCIILower(static_cast<unsigned char>(c)));
    for (std::string_view text : kPlugInTexts) {
        if (folded.find(text) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace WebCore
