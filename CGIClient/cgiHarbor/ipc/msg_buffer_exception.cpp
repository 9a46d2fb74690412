/*
 * Keeps the kind of a buffer failure as the exception's code and turns code, message and place
 * into text.
 */
#include "ipc/msg_buffer_exception.h"

namespace {

std::u16string decimal(int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

constexpr int32_t kBufferExceptionType = 4;

}  // namespace

namespace OS {

std::u16string CException::GetFullText() const {
    if (sourceFile_.empty())
        return GetMessage();
    return GetMessage() + u", (" + decimal(GetCode()) + u"), [" + sourceFile_ + u"|" + decimal(line_) +
           u"]";
}

}  // namespace OS

CIPCMsgBufferException::CIPCMsgBufferException(Kind kind, int32_t line)
    : OS::CException(u"util_ipc_msg_buffer.cpp", line) {
    // GetKindText reads this code back, so a later SetCode changes the kind text too.
    SetCode(kind);
    SetType(kBufferExceptionType);
}

std::u16string CIPCMsgBufferException::GetKindText() const {
    switch (GetCode()) {
    case kOutOfRange:
        return u"Out of range";
    case kInvalidBuffer:
        return u"Invalid buffer";
    case kNotOwner:
        return u"Not owner";
    default:
        return u"";
    }
}
