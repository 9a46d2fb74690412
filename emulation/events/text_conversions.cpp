/*
 * Narrows UTF-16 text to bytes for host calls: narrowed sizes the result, narrowUnits fills it,
 * and the rule for a single unit, reportUnit or lowByteUnit, comes in as a template argument.
 * Script values are first turned into an engine string and then read in blocks. V8ValueToStdString
 * goes by the engine's own UTF-8 conversion instead. The value functions differ in what becomes of
 * an exception thrown by the conversion, so they cannot be swapped freely.
 */
#include "events/text_conversions.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/String.h"

namespace kova {

namespace {

// Whole blocks go through a loop of fixed length, which the compiler turns into vector code.
constexpr size_t kBlockUnits = 4096;

// One wrapping subtraction tests both bounds: 0x1F gives 0xFFFF and fails, 0x7E gives 0x5E and
// passes, 0x7F gives 0x5F and fails.
char reportUnit(char16_t unit) {
    const bool kept = unit == 0 || static_cast<char16_t>(unit - 0x20) < 0x5F;
    return kept ? static_cast<char>(unit) : '?';
}

// U+0141 becomes 0x41, the letter A; U+0100 has a zero low byte and becomes a blank.
char lowByteUnit(char16_t unit) {
    const char low = static_cast<char>(unit & 0xFF);
    return low ? low : ' ';
}

// The output never overlaps the units; without saying so the compiler would not use vector code.
template <char (*Narrow)(char16_t)>
void narrowUnits(const char16_t* __restrict units, size_t count, char* __restrict out) {
    // For 10000 units the block loop does 8192 and the loop after it the last 1808.
    size_t done = 0;
    for (; count - done >= kBlockUnits; done += kBlockUnits) {
        for (size_t i = 0; i < kBlockUnits; ++i)
            out[done + i] = Narrow(units[done + i]);
    }
    for (; done < count; ++done)
        out[done] = Narrow(units[done]);
}

template <char (*Narrow)(char16_t)>
std::string narrowed(const char16_t* units, size_t count) {
    // One unit gives one byte, so the final length is known before the loop.
    std::string narrow(count, '\0');
    narrowUnits<Narrow>(units, count, narrow.data());
    return narrow;
}

// The engine's string read a block at a time into a buffer that stays in the cache.
template <char (*Narrow)(char16_t)>
std::string narrowed(v8::Isolate* isolate, v8::Local<v8::String> text) {
    const size_t length = static_cast<size_t>(text->Length());
    std::string narrow(length, '\0');
    char16_t block[kBlockUnits];
    for (size_t start = 0; start < length; start += kBlockUnits) {
        // The last block may be short: for 5000 units the second read starts at 4096 and takes
        // 904.
        const size_t count = std::min(kBlockUnits, length - start);
        text->Write(isolate, reinterpret_cast<uint16_t*>(block), static_cast<int>(start), static_cast<int>(count),
                    v8::String::NO_NULL_TERMINATION);
        narrowUnits<Narrow>(block, count, narrow.data() + start);
    }
    return narrow;
}

}  // namespace

std::string StringToStdString(const std::u16string& text) { return narrowed<reportUnit>(text.data(), text.size()); }

// An empty or null String is answered without asking for its characters.
std::string StringToStdString(const String& text) {
    return text.isEmpty() ? std::string() : narrowed<reportUnit>(text.characters(), text.length());
}

std::string V8ValueToReportText(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    if (value.IsEmpty())
        return std::string();
    // A string needs no conversion, so no script can run and no TryCatch is needed.
    if (value->IsString())
        return narrowed<reportUnit>(isolate, value.As<v8::String>());
    v8::Local<v8::String> text;
    {
        // Swallows the exception; a termination is not swallowed by a TryCatch and stays in force.
        v8::TryCatch tryCatch(isolate);
        // For an object this may run the script's own toString, which can throw.
        if (!value->ToString(isolate->GetCurrentContext()).ToLocal(&text))
            return std::string();
    }
    return narrowed<reportUnit>(isolate, text);
}

std::string V8ValueToLowBytes(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    v8::Local<v8::String> text;
    // With no TryCatch here a failed conversion leaves its exception pending, so the caller should
    // return to the script without further engine work.
    if (value.IsEmpty() || !value->ToString(isolate->GetCurrentContext()).ToLocal(&text))
        return std::string();
    return narrowed<lowByteUnit>(isolate, text);
}

std::u16string StringToStdWString(const String& text) {
    return text.isEmpty() ? std::u16string() : std::u16string(text.characters(), text.length());
}

std::string V8ValueToStdString(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    // Asked first because the conversion may need to run script.
    if (value.IsEmpty() || isolate->IsExecutionTerminating())
        return std::string();
    v8::String::Utf8Value utf8(isolate, value);
    // The pointer is null when the conversion failed. strlen ends the copy at the first NUL, so a,
    // NUL, b answers just a.
    return *utf8 ? std::string(*utf8, std::strlen(*utf8)) : std::string();
}

bool equalIgnoringCaseC(const char* a, const char* b) {
    if (!a || !b)
        return false;
    for (;; ++a, ++b) {
        // tolower takes values of unsigned char or EOF, hence the casts. Equal characters with *a
        // at its NUL mean that both texts ended together.
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
        if (!*a)
            return true;
    }
}

}  // namespace kova
