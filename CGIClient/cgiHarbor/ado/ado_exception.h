// Exceptions of the database layer and the report every database failure makes.
#pragma once

#include <exception>
#include <string>

#include "com/com_error.h"

namespace ADOHelper {

class CException : public std::exception {
public:
    CException(HRESULT code, std::u16string message) : code_(code), message_(std::move(message)) {}
    // what() stays the default "Unknown exception"; the text is in GetErrorMessage.
    const char* what() const noexcept override { return "Unknown exception"; }
    virtual HRESULT GetErrorCode() const { return code_; }
    virtual const std::u16string& GetErrorMessage() const { return message_; }

private:
    HRESULT code_;
    std::u16string message_;
};

class CADOException : public CException {
public:
    using CException::CException;
};

// Traces the failure, writes it to the event log (not for E_FAIL unless reportGenericFailure)
// and, when rethrow is set, throws CADOException with the failure's description text.
// info, parameterDump, function and sourceFile may be null.
void InternalThrowADOException(const ComError& error, bool reportGenericFailure, const char16_t* info,
                               const char16_t* parameterDump, const char* function, const char* sourceFile, int line,
                               bool rethrow);

// Writes one entry under the database server's event source; dropped when vxnotify is missing.
// Reports are serialised by one lock.
void ReportADOErrorEvent(const std::u16string& text, int eventType, unsigned code);

}  // namespace ADOHelper
