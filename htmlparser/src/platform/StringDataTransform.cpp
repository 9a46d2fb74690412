// Transformations of bodies; each returns a body with one reference for the caller.
#include <cstring>

#include "platform/ASCIICType.h"
#include "platform/StringData.h"

namespace {
// Takes a new reference on an existing body, so a transformation that changes nothing can return
// it without copying and the caller still has one reference to release.
StringData* sameBody(StringData* body) {
    body->ref();
    return body;
}

// Folds unit by unit, so the copy has exactly the length of the source; fold is a template
// argument, fixed at compile time for lower() and upper().
template <UChar32 (*fold)(UChar32)>
StringData* foldedCopy(const Utf16Unit* source, unsigned length) {
    Utf16Unit* characters;
    StringData* body = StringData::createUninitialized(length, characters);
    for (unsigned i = 0; i < length; ++i)
        characters[i] = static_cast<Utf16Unit>(fold(source[i]));
    return body;
}

// Each run of white space between two other units as one space; out null counts the units only.
unsigned simplifiedUnits(const Utf16Unit* source, unsigned length, Utf16Unit* out) {
    unsigned count = 0;
    bool pendingSpace = false;
    for (unsigned i = 0; i < length; ++i) {
        Utf16Unit unit = source[i];
        if (isASCIIWhitespace(unit)) {
            pendingSpace = count != 0;
            continue;
        }
        if (pendingSpace && out)
            out[count] = ' ';
        count += pendingSpace;
        pendingSpace = false;
        if (out)
            out[count] = unit;
        ++count;
    }
    return count;
}
}  // namespace

StringData* StringData::lower() {
    return foldedCopy<toASCIILower>(characters_, length_);
}

StringData* StringData::upper() {
    return foldedCopy<toASCIIUpper>(characters_, length_);
}

// The second loop stops at start, so a text of white space alone ends with start equal to end and
// asks create for zero units.
StringData* StringData::stripWhiteSpace() {
    unsigned start = 0;
    unsigned end = length_;
    while (start < end && isASCIIWhitespace(characters_[start]))
        ++start;
    while (end > start && isASCIIWhitespace(characters_[end - 1]))
        --end;
    return create(characters_ + start, end - start);
}

StringData* StringData::simplifyWhiteSpace() {
    Utf16Unit* characters;
    // The first pass measures and the second fills; both run the same function, so the size always
    // fits what is written.
    StringData* body = createUninitialized(simplifiedUnits(characters_, length_, nullptr), characters);
    // Null stands for the empty text here as in the pattern replace, and there is nothing to fill
    // in.
    if (characters)
        simplifiedUnits(characters_, length_, characters);
    return body;
}

StringData* StringData::substring(unsigned start, unsigned length) {
    if (start >= length_)
        return sameBody(empty());
    // Compares with the remainder instead of adding start and length, a sum that could wrap. With
    // length_ 5 and start 2, a length of 4294967295 becomes 3.
    if (length > length_ - start)
        length = length_ - start;
    if (!start && length == length_)
        return sameBody(this);
    return create(characters_ + start, length);
}

StringData* StringData::replace(Utf16Unit oldUnit, Utf16Unit newUnit) {
    // Equal units are treated like a unit that does not occur, so both cases share this body.
    int first = oldUnit == newUnit ? -1 : find(oldUnit, 0);
    if (first < 0)
        return sameBody(this);
    Utf16Unit* characters;
    StringData* body = createUninitialized(length_, characters);
    for (unsigned i = 0; i < length_; ++i)
        characters[i] = characters_[i] == oldUnit ? newUnit : characters_[i];
    return body;
}

StringData* StringData::replace(StringData* pattern, StringData* replacement) {
    // An empty pattern must stop here: both loops below advance by patternLength and would not
    // move on.
    if (!pattern || !replacement || !pattern->length_)
        return sameBody(this);
    unsigned patternLength = pattern->length_;
    size_t count = 0;
    // Counts matches that do not overlap, since each search resumes behind the previous match:
    // "aa" occurs once in "aaa".
    for (int at = find(pattern, 0); at >= 0; at = find(pattern, at + patternLength))
        ++count;
    if (!count)
        return sameBody(this);
    // For "a-b-c" with "-" replaced by "+++" this is 5 + 2 * 3 - 2 * 1 = 9. A result above
    // kMaxLength yields the empty text, not the original.
    size_t newLength = length_ + count * replacement->length_ - count * patternLength;
    if (newLength > kMaxLength)
        return sameBody(empty());
    Utf16Unit* characters;
    StringData* body = createUninitialized(newLength, characters);
    if (!characters)
        return body;  // the empty text
    unsigned from = 0;
    Utf16Unit* out = characters;
    // Repeats the counting search exactly, so the writes add up to newLength. from is the end of
    // the last match; each round copies the piece before the match, then the replacement.
    for (int at = find(pattern, 0); at >= 0; at = find(pattern, at + patternLength)) {
        unsigned piece = static_cast<unsigned>(at) - from;
        std::memcpy(out, characters_ + from, piece * sizeof(Utf16Unit));
        out += piece;
        if (replacement->length_)
            std::memcpy(out, replacement->characters_, replacement->length_ * sizeof(Utf16Unit));
        out += replacement->length_;
        from = static_cast<unsigned>(at) + patternLength;
    }
    // The tail behind the last match, "c" in the example above.
    std::memcpy(out, characters_ + from, (length_ - from) * sizeof(Utf16Unit));
    return body;
}

// Units 32 to 126 and NUL are kept, all others, tabs included, become '?'. As embedded NULs
// survive, the text's length is size() - 1 and not what strlen finds.
Vector<char> StringData::ascii() const {
    Vector<char> bytes;
    // uncheckedAppend never grows the vector, so the whole size including the terminator is
    // reserved first.
    bytes.reserveCapacity(size_t(length_) + 1);
    for (unsigned i = 0; i < length_; ++i) {
        Utf16Unit unit = characters_[i];
        bytes.uncheckedAppend(!unit ? '\0' : (unit >= 32 && unit <= 126) ? static_cast<char>(unit) : '?');
    }
    bytes.uncheckedAppend('\0');
    return bytes;
}
