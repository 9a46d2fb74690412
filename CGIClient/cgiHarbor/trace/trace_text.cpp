/*
 * Finds or blanks the characters that would split a field, with one shared test so that both
 * functions agree.
 */
#include "trace/trace_text.h"

namespace {

bool breaksField(char c) { return c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool IsSingleField(const std::string& text) {
    for (char c : text)
        if (breaksField(c))
            return false;
    return true;
}

std::string TraceSafe(const std::string& text) {
    std::string safe = text;
    for (char& c : safe)
        if (breaksField(c))
            c = ' ';
    return safe;
}
