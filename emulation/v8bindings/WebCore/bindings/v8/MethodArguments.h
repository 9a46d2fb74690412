// The arguments a bound method sees: missing ones read as undefined, and an argument declared with
// an interface type that is not an instance of that interface's template reads as undefined too.
#pragma once

#include <v8.h>

#include <vector>

namespace WebCore {

class MethodArguments {
public:
    explicit MethodArguments(const v8::FunctionCallbackInfo<v8::Value>& info) : info_(info) {}

    int length() const { return info_.Length(); }
    v8::Local<v8::Value> operator[](int index) const {
        if (index < 0 || index >= info_.Length())
            return v8::Undefined(info_.GetIsolate());
        if (static_cast<size_t>(index) < replaced_.size() && replaced_[index])
            return v8::Undefined(info_.GetIsolate());
        return info_[index];
    }
    // Marks an argument that failed its interface check.
    void replaceWithUndefined(int index) {
        if (static_cast<size_t>(index) >= replaced_.size())
            replaced_.resize(index + 1, false);
        replaced_[index] = true;
    }

private:
    const v8::FunctionCallbackInfo<v8::Value>& info_;
    std::vector<bool> replaced_;
};

}  // namespace WebCore
