// Named settings by section and key, in two stores chosen by the engine settings' selector.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace kova {

// The store selector: 1 from the start; 2 selects the second store and the format-2 pattern state.
class EngineSettings {
public:
    static EngineSettings& instance();
    int32_t storeSelector = 1;
};

class ConfigStore {
public:
    static constexpr int32_t kDefaultMaxDocumentWriteSize = 10000000;

    // First store: keys "<section><key>", lower-cased.
    static ConfigStore& first();
    // Second store: keys "kova.section.key", case kept.
    static ConfigStore& second();

    static std::string getString(const std::string& section, const std::string& key);
    static int32_t getMaxDocumentWriteSize();

    void setRaw(const std::string& key, const std::string& value);
    std::string getStringV1(const std::string& key);
    std::string getTypedString(const std::string& key, const std::string& fallback);
    int32_t getTypedInt(const std::string& key, int32_t fallback);

private:
    using Typed = std::variant<std::string, int32_t, bool, uint64_t>;
    template <typename T>
    T getTyped(const std::string& key, const T& fallback);

    std::mutex mutex_;
    std::map<std::string, std::string> raw_;
    std::map<std::string, Typed> typed_;
};

// The document.write size limit, read once while the library loads.
int32_t maxDocumentWriteSize();

}  // namespace kova
