#include "events/text_conversions.h"

#include <cctype>

namespace kova {

std::string StringToStdString(const std::u16string& text) {
    std::string narrow;
    narrow.reserve(text.size());
    for (char16_t unit : text)
        narrow.push_back(unit == 0 || (unit >= 0x20 && unit <= 0x7E) ? static_cast<char>(unit) : '?');
    return narrow;
}

bool equalIgnoringCaseC(const char* a, const char* b) {
    if (!a || !b)
        return false;
    for (;; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
        if (!*a)
            return true;
    }
}

}  // namespace kova
