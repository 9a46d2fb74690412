/*
 * Formats and parses numbers through one process-wide "C" locale object. Formatting switches the
 * calling thread to it for a single call, while parsing hands it straight to the library function.
 */
#include "platform/CLocale.h"

#include <locale.h>
#include <stdio.h>
#include <stdlib.h>

namespace {
// Made once per process and never freed: it holds no library state.
locale_t cLocale() {
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

class ScopedCLocale {
public:
    ScopedCLocale() : previous_(cLocale() ? uselocale(cLocale()) : static_cast<locale_t>(0)) {}
    ~ScopedCLocale() {
        // previous_ is null when the locale could not be made: nothing was switched, so nothing is
        // put back.
        if (previous_)
            uselocale(previous_);
    }

private:
    locale_t previous_;
};
}  // namespace

int vsnprintfC(char* buffer, size_t size, const char* format, va_list arguments) {
    ScopedCLocale scope;
    return vsnprintf(buffer, size, format, arguments);
}

double strtodC(const char* text, char** end) {
    if (locale_t locale = cLocale())
        return strtod_l(text, end, locale);
    return strtod(text, end);
}
