/*
 * Converts text between a code page and UTF-16 in two calls, one that measures and one that
 * converts. The string versions share a helper that converts into a temporary zeroed buffer and
 * assigns the result only on success, so a failed conversion leaves the output string as it was.
 * The fixed-buffer version writes straight into the caller's memory after checking the size.
 */
#include "text/mbwc.h"

#include <cstring>
#include <new>
#include <vector>

#include "os/code_page.h"
#include "trace/debug_log.h"
#include "trace/trace_levels.h"

namespace MBWC {

namespace {

constexpr unsigned kErrorNotEnoughMemory = 8;

template <typename Unit>
bool zeroedBuffer(std::vector<Unit>& buffer, size_t units, unsigned* error) {
    try {
        buffer.assign(units, Unit());
        return true;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = kErrorNotEnoughMemory;
        return false;
    }
}

// Converts the whole text (terminator included) into a zeroed buffer of need + 1 units, then into out.
template <typename Unit, typename Convert>
int convertInto(int need, Convert convert, std::basic_string<Unit>& out, unsigned* error) {
    std::vector<Unit> buffer;
    if (!zeroedBuffer(buffer, static_cast<size_t>(need) + 1, error))
        return 0;
    unsigned failure = 0;
    // The length -1 takes in the terminator, so the count returned includes it: "abc" gives 4. A
    // need of 0 still leaves one unit, enough for the terminator of an empty text.
    int converted = convert(-1, buffer.data(), need + 1, &failure);
    if (converted == 0) {
        if (error)
            *error = failure;
        return 0;
    }
    // Assigning from a pointer stops at the first zero unit, so the terminator does not become
    // part of the string.
    out.assign(buffer.data());
    return converted;
}

}  // namespace

int MBToWC(const char* text, char16_t* buffer, int bufferUnits, unsigned codePage, unsigned flags) {
    int need = OS::multiByteToWideChar(codePage, flags, text, -1, nullptr, 0);
    if (need > bufferUnits) {
        DebugLog::TraceA(kTraceConversionFailure, "mbwc_MBWC", 18,
                         "[MBWC::MBToWC] MBWC error. Not enough buffer or wrong function was called. "
                         "pszMultiByteStr=%s, nWideCharLength=%d, CodePage=%d, dwFlags=%d",
                         text, bufferUnits, codePage, flags);
        return 0;
    }
    return OS::multiByteToWideChar(codePage, flags, text, -1, buffer, need);
}

int ToWString(const char* text, std::u16string& out, unsigned codePage, unsigned flags, unsigned* error) {
    if (!text)
        return 0;
    auto convert = [&](int length, char16_t* buffer, int units, unsigned* failure) {
        return OS::multiByteToWideChar(codePage, flags, text, length, buffer, units, failure);
    };
    // Measured without the terminator, unlike in ToString, which passes -1; the extra unit in
    // convertInto makes room for it. The measuring call reports no error, so only the converting
    // call's error reaches the caller.
    return convertInto(convert(static_cast<int>(std::strlen(text)), nullptr, 0, nullptr), convert, out, error);
}

int ToString(const char16_t* text, std::string& out, unsigned codePage, unsigned flags, unsigned* error) {
    if (!text)
        return 0;
    auto convert = [&](int length, char* buffer, int units, unsigned* failure) {
        return OS::wideCharToMultiByte(codePage, flags, text, length, buffer, units, failure);
    };
    return convertInto(convert(-1, nullptr, 0, nullptr), convert, out, error);
}

}  // namespace MBWC
