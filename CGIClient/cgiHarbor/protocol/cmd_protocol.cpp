/*
 * Builds a command line by appending fields to one UTF-16 string. The number overloads turn the
 * value into decimal digits and pass them to the text overload, so separators and growth are
 * handled in one place.
 */
#include "protocol/cmd_protocol.h"

#include <cstdio>

namespace {

std::u16string widened(const char* digits) {
    std::u16string text;
    while (*digits)
        text += static_cast<char16_t>(*digits++);
    return text;
}

}  // namespace

CCmdProtocol::CCmdProtocol() : separator_(u"\t"), first_(true) { text_.reserve(1024); }

CCmdProtocol& CCmdProtocol::Append(const char16_t* text, int length) {
    size_t fieldLength = 0;
    if (text)
        fieldLength = length < 0 ? std::char_traits<char16_t>::length(text) : static_cast<size_t>(length);
    size_t needed = text_.size() + separator_.size() + fieldLength;
    // Doubles until the text fits: from 1024, a need of 3000 gives 4096. Starting at 1 when the
    // capacity is 0 keeps the loop from doubling zero forever.
    size_t room = text_.capacity() ? text_.capacity() : 1;
    while (room < needed)
        room *= 2;
    text_.reserve(room);
    // A flag and not a test for empty text, because an empty first field must still be followed by
    // a separator.
    if (first_)
        first_ = false;
    else
        text_ += separator_;
    if (text)
        text_.append(text, fieldLength);
    return *this;
}

CCmdProtocol& CCmdProtocol::Append(int value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%d", value);
    return Append(widened(digits).c_str());
}

CCmdProtocol& CCmdProtocol::Append(unsigned value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%u", value);
    return Append(widened(digits).c_str());
}
