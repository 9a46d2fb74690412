/*
 * Splits form text into pairs and decodes names and values separately. Splitting comes first, so
 * an escaped %26 or %3D ends up as data and not as a separator.
 */
#include "form_decoding.h"

namespace gatewell {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> decodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            char byte = static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            if (byte == '\0')
                return std::nullopt;
            out += byte;
            // Skips the digits, so decoded output is not decoded again: "%2541" becomes "%41".
            i += 2;
        } else if (c == '\0') {
            return std::nullopt;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<std::vector<FormField>> decodeFormFields(std::string_view text) {
    std::vector<FormField> fields;
    size_t start = 0;
    // The last pair sets start to size + 1, which ends the loop; empty text makes one pass and
    // yields no fields.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view pair = text.substr(start, end - start);
        if (!pair.empty()) {
            size_t equals = pair.find('=');
            // Without '=' the whole pair is the name and the value is empty: "a=1&b" gives (a, 1)
            // and (b, empty).
            auto name = decodeComponent(pair.substr(0, equals));
            auto value = decodeComponent(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
            if (!name || !value)
                return std::nullopt;
            fields.emplace_back(std::move(*name), std::move(*value));
        }
        start = end + 1;
    }
    return fields;
}

}  // namespace gatewell
