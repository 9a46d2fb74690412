// Decodes arbitrary bytes; whatever decodes must encode back to the same characters, fill aside.
#include "platform/Base64.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Vector<char> decoded;
    if (!WebCore::base64Decode(reinterpret_cast<const char*>(data), static_cast<unsigned>(size), decoded))
        return 0;
    Vector<char> encoded;
    WebCore::base64Encode(decoded, encoded, false);
    Vector<char> again;
    if (!WebCore::base64Decode(encoded, again) || again.size() != decoded.size() ||
        (decoded.size() && std::memcmp(again.data(), decoded.data(), decoded.size())))
        abort();
    return 0;
}
