// The eight-slot host callback table and the calls every report site makes through it.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "lumo64.h"

namespace kova {

class HostEvents {
public:
    static constexpr int kSlotCount = 8;

    // -17 type outside 0..7, -18 null callback, else 0.
    static int registerEvent(int type, LumoEventCallback callback, intptr_t hostValue);
    static int unregisterEvent(int type);

    // The slot's callback, or null; an empty slot other than 6 logs "not subscribed" (level 4).
    static LumoEventCallback getCallback(int type);

    static void log(int level, const std::u16string& text, const char* sourceFile, int line);
    static bool logRegistered();
    // Slot 0 with the current worker's behavior root; nothing without a current worker.
    static void reportBehavior(const char* name, const char* objectName, std::vector<std::string>* args);
    static int reportScriptText(const char* text);
    static void reportEvaluationEnd();
    static void forwardEvent4(const char16_t* text, uint32_t length, std::u16string* decoded);
    // Slot 7; false when the slot is empty.
    static bool translateClass(const char* bytes, uint32_t length, std::ostringstream* script);
};

// Widens narrow literal text one byte per unit.
std::u16string widen(const std::string& text);

// Builds a log message as a stream; the line goes out when the object is destroyed.
class LogLine {
public:
    LogLine(int level, const char* sourceFile, int line)
        : enabled_(HostEvents::logRegistered()), level_(level), file_(sourceFile), line_(line) {}
    ~LogLine() {
        if (enabled_)
            HostEvents::log(level_, widen(stream_.str()), file_, line_);
    }
    LogLine(const LogLine&) = delete;
    LogLine& operator=(const LogLine&) = delete;

    template <typename T>
    LogLine& operator<<(const T& value) {
        if (enabled_)
            stream_ << value;
        return *this;
    }

private:
    std::ostringstream stream_;
    const bool enabled_;
    const int level_;
    const char* const file_;
    const int line_;
};

}  // namespace kova

#define KOVA_LOG(level, file) ::kova::LogLine((level), (file), __LINE__)
