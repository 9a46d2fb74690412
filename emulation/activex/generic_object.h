// Native objects behind emulated ActiveX and COM objects: named nodes that answer property reads,
// writes and method calls with a text value, or decline.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/CountedContainers.h"

namespace kova {

// A handler's answer: kind 0 (text) is the only kind; the caller owns and frees text.
struct GenericValue {
    int32_t kind = 0;
    char* text = nullptr;
};

enum GenericResult { kHandled = 0, kNotHandled = 1, kWrongArgumentCount = 2 };
enum AccessKind { kCall = 0, kGet = 1, kSet = 2 };

class GenericObject {
public:
    // Made by the factory: no parent object; parentName may be null.
    GenericObject(const std::string& name, const char* parentName);
    // A child created by a property read of parent.
    GenericObject(const std::string& name, GenericObject* parent);
    virtual ~GenericObject();
    GenericObject(const GenericObject&) = delete;
    GenericObject& operator=(const GenericObject&) = delete;

    // Routes by access kind; any other kind is not handled.
    int dispatch(const char* name, int accessKind, const std::vector<std::string>& args, GenericValue* out);
    virtual bool isHookEnabled(const char* name);
    virtual int getProperty(const char* name, const std::vector<std::string>& args, GenericValue* out);
    virtual int setProperty(const char* name, const std::vector<std::string>& args, GenericValue* out);
    virtual int callMethod(const char* name, const std::vector<std::string>& args, GenericValue* out);

    // Parent name, '.', name, or the name alone without a parent name; valid until the next call.
    const char* fullName();
    // The names are a script's texts of any length: they count in the native memory budget.
    const CountedString& name() const { return name_; }
    void setName(const std::string& name) { name_.assign(name.data(), name.size()); }
    const CountedString& parentName() const { return parentName_; }
    GenericObject* parent() const { return parent_; }

    // The factory: "Scripting.FileSystemObject" and "_global" (any letter case) get their own
    // classes.
    static std::unique_ptr<GenericObject> create(const std::string& programId, const char* parentName);

protected:
    static void answerText(const std::string& text, GenericValue* out);

private:
    void account();

    GenericObject* const parent_;
    int32_t accountedSize_ = 0;
    CountedString name_;
    CountedString parentName_;
    CountedString fullName_;
};

class FileSystemObject : public GenericObject {
public:
    using GenericObject::GenericObject;
    int getProperty(const char* name, const std::vector<std::string>& args, GenericValue* out) override;
    int callMethod(const char* name, const std::vector<std::string>& args, GenericValue* out) override;
};

class GlobalObjectHook : public GenericObject {
public:
    using GenericObject::GenericObject;
    // The marker reads switch hooking on and off and answer true; other names answer the flag.
    bool isHookEnabled(const char* name) override;

private:
    bool hookEnabled_ = false;
};

}  // namespace kova
