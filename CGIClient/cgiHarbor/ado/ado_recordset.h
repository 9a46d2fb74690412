// The database layer's recordset: opens a persisted recordset file, moves through its rows and
// reads and writes fields by name with typed conversions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ado/ado_variant.h"
#include "ado/recordset.h"
#include "com/com_error.h"

namespace ADOHelper {

class CADORecordset {
public:
    CADORecordset() = default;
    virtual ~CADORecordset() { Close(); }
    CADORecordset(const CADORecordset&) = delete;
    CADORecordset& operator=(const CADORecordset&) = delete;

    // True when the file was opened; a failure is kept as the last error.
    bool OpenFile(const std::u16string& path);
    void Close();
    // Raises CADOException when the recordset cannot tell its state.
    bool IsOpened();
    // Both are true once a move has failed, and while nothing is open.
    bool IsEOF();
    bool IsBOF();
    void MoveFirst();
    void MoveNext();
    void Move(int32_t count);
    int32_t GetRecordCount();
    bool SetSort(const std::u16string& criteria);

    // Field accessors: false, outputs untouched and the error kept when the field cannot be read.
    bool GetFieldValue(const std::u16string& name, Variant& value);
    bool GetFieldValue(const std::u16string& name, CADOVariant& value);
    bool GetFieldLong(const std::u16string& name, int32_t& value, int32_t defaultValue);
    bool GetFieldInt(const std::u16string& name, int32_t& value, int32_t defaultValue);
    bool GetFieldDWord(const std::u16string& name, uint32_t& value, uint32_t defaultValue);
    bool GetFieldString(const std::u16string& name, std::u16string& value, const std::u16string& defaultValue);
    bool GetFieldGuid(const std::u16string& name, std::u16string& value);
    bool GetFieldTime(const std::u16string& name, int32_t& time);
    bool SetFieldValue(const std::u16string& name, uint32_t value);

    void SetError(const ComError& error);
    const std::u16string& GetLastErrorText() const { return lastErrorText_; }
    HRESULT GetLastErrorCode() const { return lastErrorCode_; }

    // A GUID text without braces, at most 36 characters, A to Z in lower case.
    virtual std::u16string NormalizeGuid(const std::u16string& text);
    // Two hex digits as a byte; a character that is not a hex digit counts 0.
    virtual uint8_t HexToByte(char16_t high, char16_t low);
    // 32 hex digits of a 16-byte address (IPv4 in its mapped form) as text, the IPv4 address in
    // network byte order (0 for IPv6) and the 16-byte form; other lengths stand for all zeros.
    virtual int GetAddressFromHex(const std::u16string& hexText, std::u16string& text, uint32_t* ipv4 = nullptr,
                                  uint8_t (*address)[16] = nullptr);

private:
    Variant readField(const std::u16string& name);
    template <class T, class Convert>
    bool readConverted(const std::u16string& name, T& value, T defaultValue, Convert convert);

    std::shared_ptr<ADO::Recordset> recordset_;
    bool failed_ = false;
    std::u16string lastErrorText_;
    HRESULT lastErrorCode_ = S_OK;
};

}  // namespace ADOHelper
