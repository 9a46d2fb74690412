// Searching and comparison of bodies.
#include <cstring>

#include "platform/ASCIICType.h"
#include "platform/StringData.h"

namespace {
// The search templates take one of these two policies. Its fold and equalRuns must agree: runs
// that compare equal must have equal folded sums, or the sum test would skip real matches.
struct CaseSensitive {
    static UChar32 fold(Utf16Unit unit) { return unit; }
    static bool equalRuns(const Utf16Unit* a, const Utf16Unit* b, unsigned length) {
        return !std::memcmp(a, b, length * sizeof(Utf16Unit));
    }
};
struct IgnoringCase {
    static UChar32 fold(Utf16Unit unit) { return toASCIILower(unit); }
    static bool equalRuns(const Utf16Unit* a, const Utf16Unit* b, unsigned length) {
        return !compareIgnoringASCIICase(a, b, length);
    }
};

// The sum may wrap, which does no harm: unsigned arithmetic wraps the same way for the pattern and
// for the rolling window.
template <typename Folding>
unsigned runSum(const Utf16Unit* units, unsigned length) {
    unsigned sum = 0;
    for (unsigned i = 0; i < length; ++i)
        sum += Folding::fold(units[i]);
    return sum;
}

// First window at or after start (forward) or at or before it (backward) whose units match;
// a rolling sum of the window skips most comparisons.
template <typename Folding>
int searchForward(const Utf16Unit* text, unsigned textLength, const Utf16Unit* pattern, unsigned patternLength, unsigned start) {
    // The length test comes first because the subtraction would wrap for a pattern longer than the
    // text.
    if (patternLength > textLength || start > textLength - patternLength)
        return -1;
    unsigned patternSum = runSum<Folding>(pattern, patternLength);
    unsigned windowSum = runSum<Folding>(text + start, patternLength);
    unsigned last = textLength - patternLength;
    for (unsigned i = start;; ++i) {
        // Equal sums are only a hint, as they ignore order. Looking for "cab" in "abcab", the
        // windows "abc", "bca" and "cab" all sum to 294, and the unit comparison rejects the first
        // two before index 2 is returned.
        if (windowSum == patternSum && Folding::equalRuns(text + i, pattern, patternLength))
            return static_cast<int>(i);
        // Leaving before the window rolls matters: at the last position text[i + patternLength] is
        // already past the end.
        if (i == last)
            return -1;
        windowSum += Folding::fold(text[i + patternLength]);
        windowSum -= Folding::fold(text[i]);
    }
}

// No text length is passed, so the caller must make sure that start plus patternLength stays
// within the text; reverseFind does this by clamping.
template <typename Folding>
int searchBackward(const Utf16Unit* text, const Utf16Unit* pattern, unsigned patternLength, unsigned start) {
    unsigned patternSum = runSum<Folding>(pattern, patternLength);
    unsigned windowSum = runSum<Folding>(text + start, patternLength);
    for (unsigned i = start;; --i) {
        if (windowSum == patternSum && Folding::equalRuns(text + i, pattern, patternLength))
            return static_cast<int>(i);
        // Tested before the step down, since i is unsigned and would wrap below 0.
        if (!i)
            return -1;
        // The unit in front of the window enters and the window's last unit leaves.
        windowSum += Folding::fold(text[i - 1]);
        windowSum -= Folding::fold(text[i - 1 + patternLength]);
    }
}

// A negative start counts once from the end; -1 when it then lies outside 0..length.
bool resolveStart(int& start, unsigned length) {
    if (start < 0)
        start += static_cast<int>(length);
    return start >= 0 && static_cast<unsigned>(start) <= length;
}
}  // namespace

int StringData::find(StringData* pattern, int start, bool caseSensitive) {
    if (!pattern || !resolveStart(start, length_))
        return -1;
    unsigned patternLength = pattern->length_;
    // An empty pattern is found at the resolved start, without a search.
    if (!patternLength)
        return start;
    return caseSensitive
        ? searchForward<CaseSensitive>(characters_, length_, pattern->characters_, patternLength, start)
        : searchForward<IgnoringCase>(characters_, length_, pattern->characters_, patternLength, start);
}

// Differs from the search for a body: an empty pattern is not found, and a negative start fails
// instead of counting from the end.
int StringData::find(const char* asciiPattern, int start, bool caseSensitive) {
    if (!asciiPattern || !*asciiPattern || start < 0)
        return -1;
    size_t patternLength = std::strlen(asciiPattern);
    // Keeps the subtraction below from wrapping; a start beyond last then simply skips the loop.
    if (patternLength > length_)
        return -1;
    unsigned last = length_ - static_cast<unsigned>(patternLength);
    for (unsigned i = static_cast<unsigned>(start); i <= last; ++i) {
        size_t j = 0;
        while (j < patternLength) {
            UChar32 textUnit = characters_[i + j];
            // Bytes compare by their value from 0 to 255, matching how create widens them.
            UChar32 patternUnit = static_cast<unsigned char>(asciiPattern[j]);
            if (caseSensitive ? textUnit != patternUnit : toASCIILower(textUnit) != toASCIILower(patternUnit))
                break;
            ++j;
        }
        if (j == patternLength)
            return static_cast<int>(i);
    }
    return -1;
}

int StringData::find(Utf16Unit unit, int start) {
    if (start < 0)
        return -1;
    for (unsigned i = static_cast<unsigned>(start); i < length_; ++i) {
        if (characters_[i] == unit)
            return static_cast<int>(i);
    }
    return -1;
}

int StringData::reverseFind(StringData* pattern, int start, bool caseSensitive) {
    if (!pattern || !resolveStart(start, length_))
        return -1;
    unsigned patternLength = pattern->length_;
    if (patternLength > length_)
        return -1;
    unsigned from = static_cast<unsigned>(start);
    // The last window that fits may begin before start. For "lo" in "hello", the default -1
    // resolves to 4 and is lowered to 3, where the match is.
    if (from > length_ - patternLength)
        from = length_ - patternLength;
    if (!patternLength)
        return static_cast<int>(from);
    return caseSensitive ? searchBackward<CaseSensitive>(characters_, pattern->characters_, patternLength, from)
                         : searchBackward<IgnoringCase>(characters_, pattern->characters_, patternLength, from);
}

bool StringData::endsWith(StringData* suffix, bool caseSensitive) {
    if (!suffix || suffix->length_ > length_)
        return false;
    int start = static_cast<int>(length_ - suffix->length_);
    // The search begins at the only position that counts, but on a mismatch it goes on towards the
    // front, so an earlier match must be told apart by its index. An empty suffix is found at the
    // length and gives true.
    return reverseFind(suffix, start, caseSensitive) == start;
}

// An empty body counts as whitespace only, as no unit fails the test.
bool StringData::containsOnlyWhitespace() const {
    for (unsigned i = 0; i < length_; ++i) {
        if (!isASCIIWhitespace(characters_[i]))
            return false;
    }
    return true;
}

// Also true for an empty body; one unit that fails the test makes the whole answer false.
bool StringData::isLower() const {
    for (unsigned i = 0; i < length_; ++i) {
        if (!isASCIILower(characters_[i]))
            return false;
    }
    return true;
}

// Both runs must hold at least length units. "Abc" against "abD" first differs at index 2 and
// gives 99 - 100, so -1.
int compareIgnoringASCIICase(const Utf16Unit* a, const Utf16Unit* b, unsigned length) {
    for (unsigned i = 0; i < length; ++i) {
        UChar32 difference = toASCIILower(a[i]) - toASCIILower(b[i]);
        if (difference)
            return difference;
    }
    return 0;
}

bool equal(const StringData* a, const StringData* b) {
    // Covers two null pointers as well; past this test a null equals nothing, not even the empty
    // body.
    if (a == b)
        return true;
    if (!a || !b || a->length() != b->length())
        return false;
    // A body of length 0 may have null characters, which must not reach memcmp, so equal lengths
    // of 0 settle it first.
    return !a->length() || !std::memcmp(a->characters(), b->characters(), a->length() * sizeof(Utf16Unit));
}

bool equalIgnoringCase(const StringData* a, const StringData* b) {
    if (a == b)
        return true;
    if (!a || !b || a->length() != b->length())
        return false;
    return !compareIgnoringASCIICase(a->characters(), b->characters(), a->length());
}

namespace {
// Walks both texts together instead of measuring the bytes first. Null equals only null.
template <typename Folding>
bool equalToBytes(const StringData* body, const char* bytes) {
    if (!body)
        return !bytes;
    if (!bytes)
        return false;
    unsigned length = body->length();
    for (unsigned i = 0; i < length; ++i) {
        unsigned char byte = static_cast<unsigned char>(bytes[i]);
        // Stopping at the terminator keeps the loop from reading beyond a shorter byte string. It
        // also means a body with a NUL unit in it never equals a byte string.
        if (!byte || Folding::fold((*body)[i]) != Folding::fold(byte))
            return false;
    }
    // The bytes must end where the body does: "ab" against "abc" passes the loop and fails here.
    return !bytes[length];
}
}  // namespace

bool equal(const StringData* a, const char* bytes) {
    return equalToBytes<CaseSensitive>(a, bytes);
}

bool equalIgnoringCase(const StringData* a, const char* bytes) {
    return equalToBytes<IgnoringCase>(a, bytes);
}
