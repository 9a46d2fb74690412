// One JSON object per transcript line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace peers {

// Fields keep the order of the calls, and a repeated key is written twice.
class JsonLine {
public:
    JsonLine& Text(const char* key, const std::string& value);
    JsonLine& Number(const char* key, int64_t value);
    JsonLine& Texts(const char* key, const std::vector<std::string>& values);
    std::string str() const { return "{" + body_ + "}"; }

private:
    void Key(const char* key);
    // The members without the outer braces, so str() can be called between additions.
    std::string body_;
};

std::string JsonQuoted(const std::string& text);

}  // namespace peers
