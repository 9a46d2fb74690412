// The exception of the message buffer, over the program's return-value and exception bases.
#pragma once

#include <cstdint>
#include <string>

namespace OS {

// A code, a type and a message.
class CReturnValueObj {
public:
    virtual ~CReturnValueObj() = default;
    virtual void SetCode(int32_t code) { code_ = code; }
    virtual void SetType(int32_t type) { type_ = type; }
    // Null gives the empty message.
    virtual void SetMessage(const char16_t* message) { message_ = message ? message : u""; }
    virtual int32_t GetCode() const { return code_; }
    virtual int32_t GetType() const { return type_; }
    virtual std::u16string GetMessage() const { return message_; }

private:
    int32_t code_ = 0;
    int32_t type_ = 0;
    std::u16string message_;
};

// Adds where it was thrown: the source file's name and the line.
class CException : public CReturnValueObj {
public:
    CException(std::u16string sourceFile, int32_t line)
        : sourceFile_(std::move(sourceFile)), line_(line) {}
    virtual int32_t GetErrorCode() const { return GetCode(); }
    // "message, (code), [file|line]", or the message alone when no source file is known.
    virtual std::u16string GetFullText() const;

private:
    std::u16string sourceFile_;
    int32_t line_;
};

}  // namespace OS

// Thrown by the message buffer; the code is the kind.
class CIPCMsgBufferException : public OS::CException {
public:
    enum Kind : int32_t { kOutOfRange = 0, kInvalidBuffer = 1, kNotOwner = 2 };

    CIPCMsgBufferException(Kind kind, int32_t line);
    // "Out of range", "Invalid buffer", "Not owner", or empty for another code.
    virtual std::u16string GetKindText() const;
};
