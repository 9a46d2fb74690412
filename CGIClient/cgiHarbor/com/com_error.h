// The COM error object that a failing call raises: its result and its error information.
#pragma once

#include <string>

#include "com/hresult.h"

class ComError {
public:
    explicit ComError(HRESULT hr, std::u16string source = {}, std::u16string description = {})
        : hr_(hr), source_(std::move(source)), description_(std::move(description)) {}

    HRESULT Error() const { return hr_; }
    // The system's text for the result.
    std::u16string ErrorMessage() const { return hresultMessage(hr_); }
    const std::u16string& Source() const { return source_; }
    const std::u16string& Description() const { return description_; }

private:
    HRESULT hr_;
    std::u16string source_;
    std::u16string description_;
};
