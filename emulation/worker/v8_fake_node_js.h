// The emulated Node.js file system of contexts without a document: require's module over the
// pattern pack, its descriptor table, and the class translation through host slot 7.
#pragma once

#include <v8.h>

#include <memory>
#include <sstream>
#include <string>

namespace kova {

class V8FakeNodeJS {
public:
    // Arrays longer than this are refused by kova_class2js (undefined, no host call).
    static constexpr uint32_t kMaxClassBytes = 64u << 20;

    static int open_sync(const std::string& path, const std::string& mode);
    static std::unique_ptr<std::string> read_sync(int descriptor, int length);
    static bool exists_sync(const std::string& path, std::string* content);
    static uint32_t filelength_sync(const std::string& path);
    static std::string read_file_sync(const std::string& path, const std::string& option);
    static std::unique_ptr<std::ostringstream> class_to_js(const std::string& className, const char* bytes,
                                                           uint32_t length);

    // Script globals of the context without a document.
    static void require(const v8::FunctionCallbackInfo<v8::Value>& info);
    static void classToJs(const v8::FunctionCallbackInfo<v8::Value>& info);

    // The clear of a context without a document: module and descriptors are forgotten.
    static void reset();
};

}  // namespace kova
