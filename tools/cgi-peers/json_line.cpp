/*
 * Builds the text of one flat JSON object. The adders of JsonLine go through Key, which places the
 * comma and the quoted name, then append the value; JsonQuoted escapes keys and strings alike.
 */
#include "json_line.h"

#include <cstdio>

namespace peers {

std::string JsonQuoted(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and fall into the control
    // character branch; they are copied unchanged.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void JsonLine::Key(const char* key) {
    if (!body_.empty())
        body_ += ',';
    body_ += JsonQuoted(key) + ":";
}

JsonLine& JsonLine::Text(const char* key, const std::string& value) {
    Key(key);
    body_ += JsonQuoted(value);
    return *this;
}

JsonLine& JsonLine::Number(const char* key, int64_t value) {
    Key(key);
    body_ += std::to_string(value);
    return *this;
}

JsonLine& JsonLine::Texts(const char* key, const std::vector<std::string>& values) {
    Key(key);
    body_ += '[';
    for (size_t i = 0; i < values.size(); ++i)
        body_ += (i ? "," : "") + JsonQuoted(values[i]);
    body_ += ']';
    return *this;
}

}  // namespace peers
