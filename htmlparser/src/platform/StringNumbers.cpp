// Number parsing and formatting of strings, independent of the process locale.
#include <cstdio>

#include "platform/ASCIICType.h"
#include "platform/CLocale.h"
#include "platform/String.h"

namespace {
// Counts the terminating NUL, so texts of up to 255 characters avoid the heap.
constexpr size_t kStackBufferSize = 256;

// Returns false so that the int parsers can write "return fail(ok)" and hand back 0; ok may be
// null.
bool fail(bool* ok) {
    if (ok)
        *ok = false;
    return false;
}
}  // namespace

// Accepts white space, one optional sign, at least one digit of the base and white space again.
// Anything else, or a value outside int, gives 0 with *ok false.
int charactersToIntStrict(const Utf16Unit* characters, size_t length, bool* ok, int base) {
    size_t i = 0;
    while (i < length && isASCIIWhitespace(characters[i]))
        ++i;
    if (i == length)
        return fail(ok);
    bool negative = false;
    if (characters[i] == '-') {
        negative = true;
        ++i;
    } else if (characters[i] == '+') {
        ++i;
    }
    if (i == length || asciiDigitValue(characters[i]) >= base)
        return fail(ok);
    const unsigned limit = 2147483647u;
    const unsigned limitOverBase = limit / base;
    // In base 10 limitOverBase is 214748364 and the last digit may be 7, or 8 after a minus, so
    // "-2147483648" passes and "2147483648" fails.
    const unsigned lastDigitLimit = limit % base + (negative ? 1 : 0);
    unsigned value = 0;
    for (; i < length; ++i) {
        int digit = asciiDigitValue(characters[i]);
        if (digit >= base)
            break;
        // Tested before the multiplication, so value cannot wrap.
        if (value > limitOverBase || (value == limitOverBase && static_cast<unsigned>(digit) > lastDigitLimit))
            return fail(ok);
        value = value * base + digit;
    }
    while (i < length && isASCIIWhitespace(characters[i]))
        ++i;
    if (i != length)
        return fail(ok);
    if (ok)
        *ok = true;
    // Negated as unsigned, because 2147483648 has no positive int to negate.
    return negative ? static_cast<int>(0u - value) : static_cast<int>(value);
}

// Measures the longest prefix of white space, sign and decimal digits and leaves the rest to the
// strict parser: "12px" gives 12, while "px" leaves an empty prefix and fails.
int charactersToInt(const Utf16Unit* characters, size_t length, bool* ok) {
    size_t end = 0;
    while (end < length && isASCIIWhitespace(characters[end]))
        ++end;
    if (end < length && (characters[end] == '-' || characters[end] == '+'))
        ++end;
    while (end < length && isASCIIDigit(characters[end]))
        ++end;
    return charactersToIntStrict(characters, end, ok, 10);
}

double charactersToDouble(const Utf16Unit* characters, size_t length, bool* ok) {
    if (!length) {
        fail(ok);
        return 0;
    }
    char stackBuffer[kStackBufferSize];
    Vector<char> heapBuffer;
    char* bytes = stackBuffer;
    if (length + 1 > kStackBufferSize) {
        heapBuffer.grow(length + 1);
        bytes = heapBuffer.data();
    }
    // Units from 127 on become '?', which no number contains, so parsing stops there and the byte
    // count still equals length.
    for (size_t i = 0; i < length; ++i)
        bytes[i] = characters[i] < 127 ? static_cast<char>(characters[i]) : '?';
    bytes[length] = '\0';
    char* end;
    double value = strtodC(bytes, &end);
    // Success needs the whole text consumed. Otherwise the value of the leading part is still
    // returned: "1.5x" gives 1.5 with *ok false.
    if (ok)
        *ok = end == bytes + length;
    return value;
}

int StringData::toInt(bool* ok) const {
    return charactersToInt(characters_, length_, ok);
}

int String::toInt(bool* ok) const {
    if (!impl()) {
        fail(ok);
        return 0;
    }
    return impl()->toInt(ok);
}

double String::toDouble(bool* ok) const {
    return charactersToDouble(characters(), length(), ok);
}

String String::number(int value) {
    return format("%d", value);
}

String String::number(unsigned short value) {
    return format("%hu", value);
}

// Six significant digits: 0.1234567 becomes "0.123457".
String String::number(double value) {
    return format("%.6lg", value);
}

// Formats twice, first into no buffer to learn the length, then into one of the right size. A
// negative length, meaning a formatting error, leaves the result default-constructed.
String String::format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // The measuring call uses up its argument list, so it works on a copy and the original stays
    // fresh for the second call.
    va_list measuring;
    va_copy(measuring, arguments);
    int length = vsnprintfC(nullptr, 0, format, measuring);
    va_end(measuring);
    String result;
    if (length == 0) {
        result = String("");
    } else if (length > 0) {
        char stackBuffer[kStackBufferSize];
        Vector<char> heapBuffer;
        char* bytes = stackBuffer;
        if (static_cast<size_t>(length) + 1 > kStackBufferSize) {
            heapBuffer.grow(static_cast<size_t>(length) + 1);
            bytes = heapBuffer.data();
        }
        vsnprintfC(bytes, static_cast<size_t>(length) + 1, format, arguments);
        result = String(bytes, static_cast<unsigned>(length));
    }
    va_end(arguments);
    return result;
}
