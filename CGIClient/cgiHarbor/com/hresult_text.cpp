/*
 * Finds a result's text by a linear search of a small table. ADO's own codes are not in it, so
 * ADO_E_NO_CURRENT_RECORD gives "Unknown error 0x800A0BCD".
 */
#include "com/hresult.h"

#include <cstdio>

namespace {

struct ResultText {
    HRESULT hr;
    const char16_t* text;
};

constexpr ResultText kTexts[] = {
    {S_OK, u"The operation completed successfully."},
    {S_FALSE, u"Incorrect function."},
    {E_FAIL, u"Unspecified error"},
    {E_POINTER, u"Invalid pointer"},
    {E_INVALIDARG, u"The parameter is incorrect."},
    {E_OUTOFMEMORY, u"Not enough storage is available to complete this operation."},
    {RPC_E_CHANGED_MODE, u"Cannot change thread mode after it is set."},
    {DISP_E_PARAMNOTFOUND, u"Parameter not found."},
};

}  // namespace

std::u16string hresultMessage(HRESULT hr) {
    for (const ResultText& entry : kTexts)
        if (entry.hr == hr)
            return entry.text;
    // The fallback takes 24 characters and a terminator, so 32 bytes hold it for any result.
    char unknown[32];
    std::snprintf(unknown, sizeof unknown, "Unknown error 0x%08X", static_cast<unsigned>(hr));
    return std::u16string(unknown, unknown + std::char_traits<char>::length(unknown));
}
