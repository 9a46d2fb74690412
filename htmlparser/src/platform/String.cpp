/*
 * Implements the String handle over shared bodies whose text does not change. Searches go to the
 * body, with a fixed answer when there is none, and transformations wrap the body that the body's
 * own operation returns. Edits such as append, insert and remove build the whole new text first,
 * through spliced, and only then switch this handle to it, so other holders of the old body see no
 * change and a failed allocation leaves the handle as it was. A pointer taken from characters()
 * before an edit may dangle afterwards, as the old body can lose its last holder.
 */
#include "platform/String.h"

#include <cstring>

#include "platform/text/TextCodecLatin1.h"

namespace {
// The text must be non-null and end in a zero unit; the constructor that calls this checks for
// null first.
size_t unitCount(const Utf16Unit* characters) {
    size_t length = 0;
    while (characters[length])
        ++length;
    return length;
}

// StringData::empty() carries no reference, so this goes through the constructor that adds one;
// adoptBody would take a reference nobody gave.
String emptyString() {
    return String(StringData::empty());
}

// A new body of a's units with `removed` of them from position on (position at most a's length)
// giving way to b's units. Made in one block, so a refusal leaves nothing half done.
String spliced(const String& a, unsigned position, unsigned removed, const Utf16Unit* b, size_t bLength) {
    // Comparing against the room left, rather than adding the two lengths, keeps a huge bLength
    // from wrapping round and passing the check.
    const size_t keptLength = a.length() - removed;
    if (bLength > StringData::kMaxLength - keptLength)
        return emptyString();
    // Stays null when the result has no units, as when remove takes out the whole text; the result
    // is then the empty body and there is nothing to copy.
    Utf16Unit* characters;
    String result = String::adoptBody(StringData::createUninitialized(keptLength + bLength, characters));
    if (characters) {
        const Utf16Unit* aUnits = a.characters();
        // For "abcdef" with position 1, removed 2 and b "XY", the kept length is 4 and after is 3:
        // "a", "XY" and "def" give "aXYdef". The units at b may belong to a itself, because a's
        // body is only read here and lives until the caller assigns the result.
        const size_t after = a.length() - position - removed;
        if (position)
            std::memcpy(characters, aUnits, position * sizeof(Utf16Unit));
        if (bLength)
            std::memcpy(characters + position, b, bLength * sizeof(Utf16Unit));
        if (after)
            std::memcpy(characters + position + bLength, aUnits + position + removed, after * sizeof(Utf16Unit));
    }
    return result;
}

// The operation must return a body that carries one reference for the caller; adoptBody takes that
// reference over without adding another.
template <typename Operation>
String transformed(const String& string, Operation operation) {
    return string.isNull() ? String() : String::adoptBody(operation(string.impl()));
}
}  // namespace

String::String(const char* bytes) : body_(bytes ? StringData::create(bytes) : nullptr) {}

String::String(const char* bytes, size_t length) : body_(bytes ? StringData::create(bytes, length) : nullptr) {}

String::String(const Utf16Unit* characters)
    : body_(characters ? StringData::create(characters, unitCount(characters)) : nullptr) {}

String::String(const Utf16Unit* characters, size_t length)
    : body_(characters ? StringData::create(characters, length) : nullptr) {}

// A body without a terminator is swapped for a terminated copy in this handle only, so a second
// call copies nothing. The pointer lasts as long as that body does, and pointers into the earlier
// body may no longer be valid.
const Utf16Unit* String::charactersWithNullTermination() {
    if (!body_)
        return nullptr;
    if (!body_->hasTerminatingNull())
        *this = adoptBody(StringData::createWithTerminatingNull(body_));
    return body_->characters();
}

// Gives 0 past the end, for a lone surrogate and for a NUL unit alike, so 0 alone does not tell
// the caller that the text has ended.
UChar32 String::characterStartingAt(unsigned index) const {
    return body_ && index < body_->length() ? body_->characterStartingAt(index) : 0;
}

int String::find(const String& pattern, int start, bool caseSensitive) const {
    return body_ ? body_->find(pattern.impl(), start, caseSensitive) : -1;
}

int String::find(const char* asciiPattern, int start, bool caseSensitive) const {
    return body_ ? body_->find(asciiPattern, start, caseSensitive) : -1;
}

int String::find(Utf16Unit unit, int start) const {
    return body_ ? body_->find(unit, start) : -1;
}

int String::reverseFind(const String& pattern, int start, bool caseSensitive) const {
    return body_ ? body_->reverseFind(pattern.impl(), start, caseSensitive) : -1;
}

// A backward search from 0 can test just the window at 0, so this costs one comparison. An empty
// prefix matches any non-null String; a null prefix matches none.
bool String::startsWith(const String& prefix, bool caseSensitive) const {
    return body_ && prefix.impl() && prefix.length() <= length() &&
           body_->reverseFind(prefix.impl(), 0, caseSensitive) == 0;
}

bool String::endsWith(const String& suffix, bool caseSensitive) const {
    return body_ && body_->endsWith(suffix.impl(), caseSensitive);
}

String String::lower() const {
    return transformed(*this, [](StringData* body) { return body->lower(); });
}

String String::upper() const {
    return transformed(*this, [](StringData* body) { return body->upper(); });
}

String String::stripWhiteSpace() const {
    return transformed(*this, [](StringData* body) { return body->stripWhiteSpace(); });
}

String String::simplifyWhiteSpace() const {
    return transformed(*this, [](StringData* body) { return body->simplifyWhiteSpace(); });
}

String String::substring(unsigned start, unsigned length) const {
    return transformed(*this, [=](StringData* body) { return body->substring(start, length); });
}

String String::replace(Utf16Unit oldUnit, Utf16Unit newUnit) const {
    return transformed(*this, [=](StringData* body) { return body->replace(oldUnit, newUnit); });
}

String String::replace(const String& pattern, const String& replacement) const {
    return transformed(*this, [&](StringData* body) { return body->replace(pattern.impl(), replacement.impl()); });
}

// Appending to a null handle shares the other body instead of copying it, so null plus empty
// becomes empty, while appending null changes nothing.
void String::append(const String& other) {
    if (other.isNull())
        return;
    if (!body_) {
        *this = other;
        return;
    }
    if (other.length())
        *this = spliced(*this, length(), 0, other.characters(), other.length());
}

void String::append(const Utf16Unit* characters, size_t length) {
    if (!body_) {
        // A non-null pointer with length 0 still turns a null handle into the empty String.
        if (characters)
            *this = String(characters, length);
        return;
    }
    if (characters && length)
        *this = spliced(*this, this->length(), 0, characters, length);
}

void String::append(char asciiCharacter) {
    // The cast keeps a byte above 127 from being sign-extended: 0xE9 becomes unit 0x00E9, not
    // 0xFFE9.
    Utf16Unit unit = static_cast<unsigned char>(asciiCharacter);
    append(&unit, 1);
}

void String::insert(const String& other, unsigned position) {
    if (other.isNull())
        return;
    // Inserting an empty String has one effect: a null handle becomes empty.
    if (other.isEmpty()) {
        if (!body_)
            *this = other;
        return;
    }
    insert(other.characters(), other.length(), position);
}

void String::insert(const Utf16Unit* characters, size_t length, unsigned position) {
    // A position at or past the end appends, which also keeps spliced within its precondition.
    if (!body_ || position >= this->length()) {
        append(characters, length);
        return;
    }
    if (characters && length)
        *this = spliced(*this, position, 0, characters, length);
}

void String::remove(unsigned position, int length) {
    if (length <= 0 || !body_ || position >= this->length())
        return;
    unsigned count = static_cast<unsigned>(length);
    // Clamping against the units left avoids adding position and count: remove(3, 10) on "hello"
    // has 2 units left and gives "hel".
    if (count > this->length() - position)
        count = this->length() - position;
    *this = spliced(*this, position, count, nullptr, 0);
}

void String::truncate(unsigned length) {
    if (body_ && length < body_->length())
        *this = substring(0, length);
}

// Splitting "a,,b" at "," gives "a" and "b", or "a", "" and "b" when empty entries are allowed. A
// null or empty separator never enters the loop, so the whole text is handled as one last entry.
void String::split(const String& separator, bool allowEmptyEntries, Vector<String>& result) const {
    result.clear();
    unsigned start = 0;
    int end;
    unsigned separatorLength = separator.length();
    while (separatorLength && (end = find(separator, static_cast<int>(start))) != -1) {
        if (allowEmptyEntries || static_cast<unsigned>(end) > start)
            result.append(substring(start, static_cast<unsigned>(end) - start));
        start = static_cast<unsigned>(end) + separatorLength;
    }
    // With "a," start ends at 2, the full length, so the empty tail is added just when empty
    // entries are allowed.
    if (allowEmptyEntries || start != length())
        result.append(substring(start));
}

void String::split(Utf16Unit separator, Vector<String>& result) const {
    // The array has no terminator, so the length is passed; this also lets a NUL unit serve as the
    // separator.
    Utf16Unit units[1] = {separator};
    split(String(units, 1), false, result);
}

Vector<char> String::ascii() const {
    if (body_)
        return body_->ascii();
    // Even the null String gives one NUL byte, so the data can be read as a C string.
    Vector<char> nul;
    nul.append('\0');
    return nul;
}

NarrowString String::latin1() const {
    if (isEmpty())
        return NarrowString("", 0);
    return TextCodecLatin1().encode(characters(), length(), ReplaceWithQuestionMark);
}

namespace {
// When one side is empty the other's body is shared without a copy. When both are, the result is
// b, so empty plus null is null and null plus empty is empty.
String joined(const String& a, const String& b) {
    if (!a.isEmpty() && !b.isEmpty())
        return spliced(a, a.length(), 0, b.characters(), b.length());
    return a.isEmpty() ? b : a;
}
}  // namespace

String operator+(const String& a, const String& b) {
    return joined(a, b);
}

String operator+(const String& a, const char* b) {
    return joined(a, String(b));
}

String operator+(const char* a, const String& b) {
    return joined(String(a), b);
}
