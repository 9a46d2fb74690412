// COM result codes the database layer meets, with the system's text for each.
#pragma once

#include <cstdint>
#include <string>

using HRESULT = int32_t;

constexpr HRESULT hresultOf(uint32_t bits) { return static_cast<HRESULT>(bits); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = hresultOf(0x80004005);
constexpr HRESULT E_POINTER = hresultOf(0x80004003);
constexpr HRESULT E_INVALIDARG = hresultOf(0x80070057);
constexpr HRESULT E_OUTOFMEMORY = hresultOf(0x8007000E);
constexpr HRESULT RPC_E_CHANGED_MODE = hresultOf(0x80010106);
constexpr HRESULT DISP_E_PARAMNOTFOUND = hresultOf(0x80020004);
// ADO's own errors: the facility of automation (0x800A) with the ADO error number.
constexpr HRESULT ADO_E_OPENING_FILE = hresultOf(0x800A0BBA);          // 3002
constexpr HRESULT ADO_E_NO_CURRENT_RECORD = hresultOf(0x800A0BCD);     // 3021
constexpr HRESULT ADO_E_FEATURE_NOT_AVAILABLE = hresultOf(0x800A0CB3); // 3251
constexpr HRESULT ADO_E_ITEM_NOT_FOUND = hresultOf(0x800A0CC1);        // 3265
constexpr HRESULT ADO_E_OBJECT_CLOSED = hresultOf(0x800A0E78);         // 3704
constexpr HRESULT ADO_E_OBJECT_OPEN = hresultOf(0x800A0E79);           // 3705
constexpr HRESULT ADO_E_PROVIDER_NOT_FOUND = hresultOf(0x800A0E7A);    // 3706

inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }

// The system's message for a result, or "Unknown error 0x%08X" for one it does not know.
std::u16string hresultMessage(HRESULT hr);
