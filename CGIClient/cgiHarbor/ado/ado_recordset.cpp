/*
 * Wraps an ADO recordset so that callers mostly see return values rather than thrown ComErrors.
 * Opening, sorting and field access keep the failure through SetError, while moves, end tests and
 * the record count report it through InternalThrowADOException and go on with a fallback value. A
 * failed move sets failed_, which makes IsEOF and IsBOF answer true until OpenFile succeeds, so a
 * loop that runs to the end stops. The typed getters share GetFieldValue and differ in how they
 * convert what it read.
 */
#include "ado/ado_recordset.h"

#include <cstring>

#include "ado/ado_exception.h"
#include "ado/field_conversion.h"
#include "com/text_format.h"
#include "net/fen_sock_addr_storage.h"
#include "os/utf8_conversion.h"

namespace ADOHelper {
namespace {

constexpr const char* kSourceFile = "CADORecordSet";
constexpr size_t kErrorTextUnits = 1024;
constexpr size_t kGuidLength = 36;
constexpr size_t kAddressHexLength = 32;
constexpr size_t kMappedPrefixLength = 7;  // "::ffff:"

uint8_t hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return static_cast<uint8_t>(c - u'0');
    if (c >= u'A' && c <= u'F')
        return static_cast<uint8_t>(c - u'A' + 10);
    if (c >= u'a' && c <= u'f')
        return static_cast<uint8_t>(c - u'a' + 10);
    return 0;
}

// Runs one navigation call of the recordset; a failure is reported, not rethrown, and gives fallback.
template <class Result, class Call>
Result navigation(Call call, Result fallback, const char* function, int line) {
    // Result comes from the fallback argument; the moves return nothing themselves, so their
    // lambdas return true and a false here means the call threw.
    try {
        return call();
    } catch (const ComError& error) {
        InternalThrowADOException(error, true, nullptr, nullptr, function, kSourceFile, line, false);
        return fallback;
    }
}

}  // namespace

bool CADORecordset::OpenFile(const std::u16string& path) {
    // Close also drops the object, so an open recordset is replaced by a new one, while an object
    // held but not open is used again.
    if (IsOpened())
        Close();
    try {
        if (!recordset_)
            recordset_ = ADO::Recordset::create();
        HRESULT hr = recordset_->Open(path, u"Provider=MSPersist;", ADO::adOpenForwardOnly, ADO::adLockOptimistic,
                                      ADO::adCmdFile);
        if (hr == S_OK)
            failed_ = false;  // a new recordset starts with moves allowed
        return hr == S_OK;
    } catch (const ComError& error) {
        SetError(error);
        return false;
    }
}

void CADORecordset::Close() {
    if (recordset_ && recordset_->State() != ADO::adStateClosed) {
        try {
            recordset_->Close();
        } catch (const ComError&) {
        }
    }
    recordset_.reset();
}

bool CADORecordset::IsOpened() {
    try {
        return recordset_ && recordset_->State() != ADO::adStateClosed;
    } catch (const ComError& error) {
        // The last argument asks for a rethrow, so this call ends in a CADOException and the
        // return below it is not reached from here.
        InternalThrowADOException(error, true, nullptr, nullptr, "ADOHelper::CADORecordset::IsOpened", kSourceFile,
                                  165, true);
    }
    return false;
}

bool CADORecordset::IsEOF() {
    if (failed_ || !IsOpened())
        return true;
    // A failed query counts as the end, so a reading loop stops instead of repeating the error,
    // but failed_ stays unset.
    return navigation([&] { return recordset_->EndOfFile(); }, true, "ADOHelper::CADORecordset::IsEOF", 272);
}

bool CADORecordset::IsBOF() {
    if (failed_ || !IsOpened())
        return true;
    return navigation([&] { return recordset_->BeginningOfFile(); }, true, "ADOHelper::CADORecordset::IsBOF", 247);
}

void CADORecordset::MoveFirst() {
    // Both ends at once means no rows, or an earlier failed move. At the end alone there are rows
    // to go back to, so the move goes ahead.
    if (IsBOF() && IsEOF())
        return;
    if (!navigation([&] { recordset_->MoveFirst(); return true; }, false, "ADOHelper::CADORecordset::MoveFirst", 463))
        failed_ = true;
}

void CADORecordset::MoveNext() {
    if (IsEOF())
        return;
    if (!navigation([&] { recordset_->MoveNext(); return true; }, false, "ADOHelper::CADORecordset::MoveNext", 491))
        failed_ = true;
}

void CADORecordset::Move(int32_t count) {
    // Only the direction of travel is tested, and zero counts as backward: with rows present,
    // Move(-1) from past the last one is allowed, since IsBOF is false there.
    if (count > 0 ? IsEOF() : IsBOF())
        return;
    auto move = [&] {
        recordset_->Move(count, Variant::missing());
        return true;
    };
    if (!navigation(move, false, "ADOHelper::CADORecordset::Move", 449))
        failed_ = true;
}

int32_t CADORecordset::GetRecordCount() {
    if (!IsOpened())
        return 0;
    return navigation([&] { return recordset_->RecordCount(); }, int32_t{0}, "ADOHelper::CADORecordset::GetRecordCount",
                      289);
}

bool CADORecordset::SetSort(const std::u16string& criteria) {
    if (!IsOpened())
        return false;
    try {
        recordset_->PutSort(criteria);
        return true;
    } catch (const ComError& error) {
        SetError(error);
        return false;
    }
}

Variant CADORecordset::readField(const std::u16string& name) {
    // Throwing here sends a missing recordset down the same path as a failed read, ending in the
    // caller's SetError.
    if (!recordset_)
        throw ComError(E_POINTER);
    return recordset_->GetFieldValue(name);
}

bool CADORecordset::GetFieldValue(const std::u16string& name, Variant& value) {
    try {
        value = readField(name);
        return true;
    } catch (const ComError& error) {
        SetError(error);
        return false;
    }
}

bool CADORecordset::GetFieldValue(const std::u16string& name, CADOVariant& value) {
    Variant read;
    // read is a Variant, so this picks the other overload, and value is written only after that
    // succeeds.
    if (!GetFieldValue(name, read))
        return false;
    value = read;
    return true;
}

// defaultValue goes to the conversion, not to a failed read: if the field cannot be read, value
// keeps its old content and the result is false.
template <class T, class Convert>
bool CADORecordset::readConverted(const std::u16string& name, T& value, T defaultValue, Convert convert) {
    Variant read;
    if (!GetFieldValue(name, read))
        return false;
    value = convert(read, defaultValue);
    return true;
}

bool CADORecordset::GetFieldLong(const std::u16string& name, int32_t& value, int32_t defaultValue) {
    return readConverted(name, value, defaultValue, FieldAsLong);
}

bool CADORecordset::GetFieldInt(const std::u16string& name, int32_t& value, int32_t defaultValue) {
    return readConverted(name, value, defaultValue, FieldAsInt);
}

bool CADORecordset::GetFieldDWord(const std::u16string& name, uint32_t& value, uint32_t defaultValue) {
    return readConverted(name, value, defaultValue, FieldAsDWord);
}

bool CADORecordset::GetFieldString(const std::u16string& name, std::u16string& value,
                                   const std::u16string& defaultValue) {
    Variant read;
    return GetFieldValue(name, read) && FieldAsString(read, value, defaultValue);
}

bool CADORecordset::GetFieldGuid(const std::u16string& name, std::u16string& value) {
    std::u16string text;
    if (!GetFieldString(name, text, u""))
        return false;
    value = NormalizeGuid(text);
    return true;
}

bool CADORecordset::GetFieldTime(const std::u16string& name, int32_t& time) {
    CADOVariant read;
    // False also when the field was read but holds a type that GetAbsoluteTime does not take.
    return GetFieldValue(name, read) && read.GetAbsoluteTime(time);
}

bool CADORecordset::SetFieldValue(const std::u16string& name, uint32_t value) {
    try {
        if (!recordset_)
            throw ComError(E_POINTER);
        recordset_->PutFieldValue(name, Variant::of<uint32_t>(VT_UI4, value));
        return true;
    } catch (const ComError& error) {
        SetError(error);
        return false;
    }
}

void CADORecordset::SetError(const ComError& error) {
    // Casting to 32 bits before widening stops sign extension: E_FAIL prints as 80004005, not
    // ffffffff80004005 where long has 64 bits.
    lastErrorText_ = formatUtf16(kErrorTextUnits,
                                 "CADORecordset Error\n\tCode = %08lx\n\tCode meaning = %s\n\tSource = %s\n\tDescription = %s\n",
                                 static_cast<unsigned long>(static_cast<uint32_t>(error.Error())),
                                 OS::utf8FromWide(error.ErrorMessage()).c_str(),
                                 OS::utf8FromWide(error.Source()).c_str(),
                                 OS::utf8FromWide(error.Description()).c_str());
    lastErrorCode_ = error.Error();
}

std::u16string CADORecordset::NormalizeGuid(const std::u16string& text) {
    // A 38-character braced GUID loses both braces, as 36 characters are taken from the second on.
    // The empty test must come first because front and back need a character.
    bool braced = !text.empty() && text.front() == u'{' && text.back() == u'}';
    std::u16string guid = braced ? text.substr(1, kGuidLength) : text.substr(0, kGuidLength);
    for (char16_t& c : guid)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return guid;
}

uint8_t CADORecordset::HexToByte(char16_t high, char16_t low) {
    // The digits 7 and F give 7 * 16 + 15 = 127.
    return static_cast<uint8_t>(hexValue(high) * 16 + hexValue(low));
}

int CADORecordset::GetAddressFromHex(const std::u16string& hexText, std::u16string& text, uint32_t* ipv4,
                                     uint8_t (*address)[16]) {
    uint8_t bytes[16] = {};
    if (hexText.size() == kAddressHexLength)
        for (size_t i = 0; i < sizeof bytes; ++i)
            bytes[i] = HexToByte(hexText[2 * i], hexText[2 * i + 1]);
    uint32_t words[4];
    // Copies the bytes in their written order, so they stay in network order whatever the
    // machine's byte order. Twenty zeros followed by FFFFC0A80001 stand for 192.168.0.1.
    std::memcpy(words, bytes, sizeof words);
    CFenSockAddrStorage storage(words[0], words[1], words[2], words[3]);
    text = storage.ToWString();
    if (!storage.IsIPv4() && text.find(u'.') != std::u16string::npos)
        text.erase(0, kMappedPrefixLength);
    if (ipv4) {
        *ipv4 = 0;
        if (storage.IsIPv4())
            storage.GetIPv4Address(*ipv4);
    }
    if (address)
        storage.GetIPv6Address(*address);
    return 1;
}

}  // namespace ADOHelper
