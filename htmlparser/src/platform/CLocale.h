// Formatting and parsing of numbers in the "C" locale, whatever locale the process has set.
#pragma once

#include <cstdarg>
#include <cstddef>

// vsnprintf in the "C" locale.
int vsnprintfC(char* buffer, size_t size, const char* format, va_list arguments);
// strtod in the "C" locale.
double strtodC(const char* text, char** end);
