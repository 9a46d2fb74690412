/*
 * Implements the native side of an emulated object: a request comes in through dispatch, goes to a
 * virtual handler by access kind, and is either answered with heap text or declined. The base
 * class declines everything, so a plain node only carries its names and its parent, while the
 * subclasses chosen by the factory answer a few names. Parents are held as raw pointers, so a
 * parent must outlive any call made on its children.
 */
#include "activex/generic_object.h"

#include <v8.h>

#include <cstring>
#include <new>

#include "engine/engine_runtime.h"
#include "events/text_conversions.h"

namespace kova {

GenericObject::GenericObject(const std::string& name, const char* parentName)
    : parent_(nullptr), name_(name.data(), name.size()), parentName_(parentName ? parentName : "") {
    account();
}

// The parent's name is copied here, so renaming the parent later leaves this object's fullName
// unchanged.
GenericObject::GenericObject(const std::string& name, GenericObject* parent)
    : parent_(parent), name_(name.data(), name.size()), parentName_(parent ? parent->name() : CountedString()) {
    account();
}

// The engine learns of the object's size only on its own thread; the same holds for the release.
void GenericObject::account() {
    if (v8::Isolate* isolate = EngineRuntime::isolateOfThisThread()) {
        accountedSize_ = static_cast<int32_t>(sizeof(*this));
        isolate->AdjustAmountOfExternalAllocatedMemory(accountedSize_);
    }
}

GenericObject::~GenericObject() {
    // Gives back exactly what account() added; an object made off the engine thread has size 0 and
    // skips this.
    if (accountedSize_)
        if (v8::Isolate* isolate = EngineRuntime::isolateOfThisThread())
            isolate->AdjustAmountOfExternalAllocatedMemory(-accountedSize_);
}

int GenericObject::dispatch(const char* name, int accessKind, const std::vector<std::string>& args, GenericValue* out) {
    switch (accessKind) {
    case kCall: return callMethod(name, args, out);
    case kGet: return getProperty(name, args, out);
    case kSet: return setProperty(name, args, out);
    default: return kNotHandled;
    }
}

bool GenericObject::isHookEnabled(const char*) { return true; }
int GenericObject::getProperty(const char*, const std::vector<std::string>&, GenericValue*) { return kNotHandled; }
int GenericObject::setProperty(const char*, const std::vector<std::string>&, GenericValue*) { return kNotHandled; }
int GenericObject::callMethod(const char*, const std::vector<std::string>&, GenericValue*) { return kNotHandled; }

const char* GenericObject::fullName() {
    fullName_ = parentName_.empty() ? name_ : parentName_ + "." + name_;
    return fullName_.c_str();
}

// Copies the terminator too. The text must come from new[] because takeAnswer in
// v8_generic_object.cpp frees it with delete[].
void GenericObject::answerText(const std::string& text, GenericValue* out) {
    out->kind = 0;
    out->text = new char[text.size() + 1];
    std::memcpy(out->text, text.c_str(), text.size() + 1);
}

// The two special classes ignore parentName, so their fullName is the program id alone.
std::unique_ptr<GenericObject> GenericObject::create(const std::string& programId, const char* parentName) {
    if (equalIgnoringCaseC(programId.c_str(), "Scripting.FileSystemObject"))
        return std::make_unique<FileSystemObject>(programId, static_cast<const char*>(nullptr));
    if (equalIgnoringCaseC(programId.c_str(), "_global"))
        return std::make_unique<GlobalObjectHook>(programId, static_cast<const char*>(nullptr));
    return std::make_unique<GenericObject>(programId, parentName);
}

int FileSystemObject::getProperty(const char* name, const std::vector<std::string>&, GenericValue* out) {
    if (!equalIgnoringCaseC(name, "root"))
        return kNotHandled;
    answerText("c:\\abc", out);
    return kHandled;
}

int FileSystemObject::callMethod(const char* name, const std::vector<std::string>& args, GenericValue* out) {
    if (!equalIgnoringCaseC(name, "GetBaseName"))
        return kNotHandled;
    if (args.size() != 1)
        return kWrongArgumentCount;
    const size_t slash = args[0].rfind('\\');
    answerText(slash == std::string::npos ? args[0] : args[0].substr(0, slash), out);
    return kHandled;
}

// Asking about a marker changes the flag. The uninstall marker turns it off yet answers true, so
// that the getter goes on and can answer the marker itself.
bool GlobalObjectHook::isHookEnabled(const char* name) {
    if (equalIgnoringCaseC(name, "_INSTALL_GLOBAL_HOOK_"))
        return hookEnabled_ = true;
    if (equalIgnoringCaseC(name, "_UNINSTALL_GLOBAL_HOOK_")) {
        hookEnabled_ = false;
        return true;
    }
    return hookEnabled_;
}

}  // namespace kova
