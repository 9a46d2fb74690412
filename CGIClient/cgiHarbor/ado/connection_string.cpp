/*
 * Splits a connection string into a map of keys and values in one left-to-right scan. A single
 * index travels through the text: the parser cuts out a key, then either hands the index to the
 * quoted reader or cuts an unquoted value at the next semicolon, and goes on from there. Pairs
 * gather in a local map that replaces the caller's only once the whole text has parsed, so a
 * failure leaves the caller's map as it was.
 */
#include "ado/connection_string.h"

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string trimmed(const std::u16string& text) {
    size_t first = 0, last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::u16string folded(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return text;
}

void skipBlanks(const std::u16string& text, size_t& i) {
    while (i < text.size() && isBlank(text[i]))
        ++i;
}

// A quoted value starting at text[i] (the quote); leaves i after the closing quote.
bool readQuoted(const std::u16string& text, size_t& i, std::u16string& value) {
    // The opening character decides what closes the value, so the other kind of quote is plain
    // text inside it.
    char16_t quote = text[i++];
    for (; i < text.size(); ++i) {
        if (text[i] != quote) {
            value += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == quote) {
            // One quote of the pair is kept and the extra step passes its twin: 'it''s' reads as
            // it's.
            value += quote;
            ++i;
        } else {
            ++i;
            return true;
        }
    }
    return false;
}

}  // namespace

bool parseConnectionString(const std::u16string& text, std::map<std::u16string, std::u16string>& pairs) {
    std::map<std::u16string, std::u16string> result;
    size_t i = 0;
    while (i < text.size()) {
        skipBlanks(text, i);
        if (i < text.size() && text[i] == u';') {
            ++i;
            continue;
        }
        if (i >= text.size())
            break;
        size_t equals = text.find(u'=', i);
        // In "a;b=1" the semicolon at 1 comes before the equals sign at 3, so "a" has no value.
        // With no semicolon left, find gives npos, the largest size_t, which is never less than
        // equals.
        if (equals == std::u16string::npos || text.find(u';', i) < equals)
            return false;
        std::u16string key = folded(trimmed(text.substr(i, equals - i)));
        if (key.empty())
            return false;
        i = equals + 1;
        skipBlanks(text, i);
        std::u16string value;
        if (i < text.size() && (text[i] == u'\'' || text[i] == u'"')) {
            if (!readQuoted(text, i, value))
                return false;
            skipBlanks(text, i);
            if (i < text.size() && text[i] != u';')
                return false;
        } else {
            size_t end = text.find(u';', i);
            if (end == std::u16string::npos)
                end = text.size();
            value = trimmed(text.substr(i, end - i));
            // Stops on the semicolon, not past it; the head of the loop consumes it, as it does
            // the spare ones in ";;".
            i = end;
        }
        result[key] = value;
    }
    pairs = std::move(result);
    return true;
}
