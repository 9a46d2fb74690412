// Whether markup assigned to innerHTML names a Flash, Silverlight, Java or PDF plug-in: a class id
// or MIME type found anywhere in the narrowed text, letters compared without case.
#pragma once

#include <string>

namespace WebCore {

// The narrowed text holds bytes 0x20 to 0x7E and NUL only, so ASCII case folding is exact.
bool namesPlugIn(const std::string& narrowedMarkup);

}  // namespace WebCore
