#include "events/text_conversions.h"

#include <cctype>
#include <cstring>

#include "platform/String.h"

namespace kova {

namespace {

std::u16string units(const String& text) {
    return text.isEmpty() ? std::u16string() : std::u16string(text.characters(), text.length());
}

}  // namespace

std::string StringToStdString(const std::u16string& text) {
    std::string narrow;
    narrow.reserve(text.size());
    for (char16_t unit : text)
        narrow.push_back(unit == 0 || (unit >= 0x20 && unit <= 0x7E) ? static_cast<char>(unit) : '?');
    return narrow;
}

std::string StringToStdString(const String& text) { return StringToStdString(units(text)); }

std::u16string StringToStdWString(const String& text) { return units(text); }

std::string V8ValueToStdString(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    if (value.IsEmpty() || isolate->IsExecutionTerminating())
        return std::string();
    v8::String::Utf8Value utf8(isolate, value);
    return *utf8 ? std::string(*utf8, std::strlen(*utf8)) : std::string();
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
