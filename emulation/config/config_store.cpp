/*
 * Looks up a setting by section and key in one of two in-memory stores; the selector in
 * EngineSettings is read at each lookup. Section and key are first joined into the key form of the
 * chosen store. The first store returns its raw text, while the second converts the text to the
 * requested type and caches the result. Each store guards its maps with its own mutex.
 */
#include "config/config_store.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace kova {

namespace {

const std::string kWriteSizeSection = "dynamicscript_detect";
const std::string kWriteSizeKey = "max_document_write_size";

std::string firstStoreKey(const std::string& section, const std::string& key) {
    std::string text = "<" + section + "><" + key + ">";
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string secondStoreKey(const std::string& section, const std::string& key) {
    return "kova." + section + "." + key;
}

bool convert(const std::string& text, std::string* out) {
    *out = text;
    return true;
}

// The whole text must be one 32-bit integer.
bool convert(const std::string& text, int32_t* out) {
    // strtoll would skip leading white space and read empty text as 0 without an error, so both
    // are refused first.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // "12abc" stops at the a, so end does not point at the terminator; "2147483648" fits a long
    // long but is one above INT32_MAX. Both are refused.
    if (errno || *end || value < INT32_MIN || value > INT32_MAX)
        return false;
    *out = static_cast<int32_t>(value);
    return true;
}

// Must stay below the section and key strings: initialisation within a source file runs in order
// of definition, and this call reads both. Later changes to either store do not alter it.
const int32_t loadedMaxDocumentWriteSize = ConfigStore::getMaxDocumentWriteSize();

}  // namespace

EngineSettings& EngineSettings::instance() {
    static EngineSettings settings;
    return settings;
}

ConfigStore& ConfigStore::first() {
    static ConfigStore store;
    return store;
}

ConfigStore& ConfigStore::second() {
    static ConfigStore store;
    return store;
}

// The key is stored as given, so one meant for getStringV1 must already be lower-case. A typed
// value cached earlier for the key stays in force.
void ConfigStore::setRaw(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    raw_[key] = value;
}

std::string ConfigStore::getStringV1(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string lowered = key;
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    auto it = raw_.find(lowered);
    return it == raw_.end() ? std::string() : it->second;
}

template <typename T>
T ConfigStore::getTyped(const std::string& key, const T& fallback) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto cached = typed_.find(key);
    if (cached != typed_.end()) {
        // A key is cached under the type that first read it successfully; reading it as another
        // type gives the fallback.
        const T* value = std::get_if<T>(&cached->second);
        return value ? *value : fallback;
    }
    auto raw = raw_.find(key);
    T value;
    // A missing or unconvertible value is not cached, so a later setRaw can still supply one.
    if (raw == raw_.end() || !convert(raw->second, &value))
        return fallback;
    typed_.emplace(key, value);
    return value;
}

std::string ConfigStore::getTypedString(const std::string& key, const std::string& fallback) {
    return getTyped<std::string>(key, fallback);
}

int32_t ConfigStore::getTypedInt(const std::string& key, int32_t fallback) { return getTyped<int32_t>(key, fallback); }

std::string ConfigStore::getString(const std::string& section, const std::string& key) {
    if (EngineSettings::instance().storeSelector == 2)
        return second().getTypedString(secondStoreKey(section, key), std::string());
    return first().getStringV1(firstStoreKey(section, key));
}

int32_t ConfigStore::getMaxDocumentWriteSize() {
    if (EngineSettings::instance().storeSelector == 2)
        return second().getTypedInt(secondStoreKey(kWriteSizeSection, kWriteSizeKey), kDefaultMaxDocumentWriteSize);
    const std::string text = first().getStringV1(firstStoreKey(kWriteSizeSection, kWriteSizeKey));
    return text.empty() ? kDefaultMaxDocumentWriteSize : std::atoi(text.c_str());
}

int32_t maxDocumentWriteSize() { return loadedMaxDocumentWriteSize; }

}  // namespace kova
