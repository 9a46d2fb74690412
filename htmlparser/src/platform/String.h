// String: a handle to a StringData body, or no body at all (the null String). The null String and
// the empty String (the one empty body) differ, though both have length 0 and are empty.
#pragma once

#include <cstdarg>
#include <climits>

#include "platform/NarrowString.h"
#include "platform/StringData.h"
#include "platform/Vector.h"

class String {
public:
    String() = default;
    String(const char* bytes);  // widened, each byte 0 to 255
    // A length past the largest string gives the empty String.
    String(const char* bytes, size_t length);
    String(const Utf16Unit* characters);  // up to the first NUL unit
    String(const Utf16Unit* characters, size_t length);
    // Shares the body (adds a reference); null gives the null String.
    String(StringData* body) : body_(body) {
        if (body_)
            body_->ref();
    }
    String(const String& other) : String(other.body_) {}
    String(String&& other) noexcept : body_(other.body_) { other.body_ = nullptr; }
    ~String() {
        if (body_)
            body_->deref();
    }
    String& operator=(const String& other) {
        assignBody(other.body_);
        return *this;
    }
    String& operator=(String&& other) noexcept {
        if (this != &other) {
            StringData* old = body_;
            body_ = other.body_;
            other.body_ = nullptr;
            if (old)
                old->deref();
        }
        return *this;
    }

    // Takes over a body that already carries a reference for the new holder.
    static String adoptBody(StringData* body) {
        String result;
        result.body_ = body;
        return result;
    }
    static String adopt(Vector<Utf16Unit>& units) { return adoptBody(StringData::adopt(units)); }
    static String adopt(StringBuffer& buffer) { return adoptBody(StringData::adopt(buffer)); }

    StringData* impl() const { return body_; }
    bool isNull() const { return !body_; }
    bool isEmpty() const { return !body_ || !body_->length(); }
    unsigned length() const { return body_ ? body_->length() : 0; }
    const Utf16Unit* characters() const { return body_ ? body_->characters() : nullptr; }
    const Utf16Unit* charactersWithNullTermination();
    Utf16Unit operator[](unsigned index) const {
        return body_ && index < body_->length() ? (*body_)[index] : 0;
    }
    UChar32 characterStartingAt(unsigned index) const;
    void setStatic(bool isStatic) {
        if (body_)
            body_->setStatic(isStatic);
    }
    unsigned hash() const { return body_ ? body_->hash() : 0; }

    // Searching; -1 when not found or null.
    int find(const String& pattern, int start = 0, bool caseSensitive = true) const;
    int find(const char* asciiPattern, int start = 0, bool caseSensitive = true) const;
    int find(Utf16Unit unit, int start = 0) const;
    int reverseFind(const String& pattern, int start = -1, bool caseSensitive = true) const;
    bool contains(const String& pattern, bool caseSensitive = true) const { return find(pattern, 0, caseSensitive) != -1; }
    bool startsWith(const String& prefix, bool caseSensitive = true) const;
    bool endsWith(const String& suffix, bool caseSensitive = true) const;

    // Transformations; each gives the null String for the null String.
    String lower() const;
    String upper() const;
    String stripWhiteSpace() const;
    String simplifyWhiteSpace() const;
    String substring(unsigned start, unsigned length = UINT_MAX) const;
    String left(unsigned length) const { return substring(0, length); }
    String replace(Utf16Unit oldUnit, Utf16Unit newUnit) const;
    String replace(const String& pattern, const String& replacement) const;

    // Building: the handle switches to a new body; other holders keep the old one. A result past
    // the largest string is the empty String.
    void append(const String& other);
    void append(const Utf16Unit* characters, size_t length);
    void append(char asciiCharacter);
    void insert(const String& other, unsigned position);
    void insert(const Utf16Unit* characters, size_t length, unsigned position);
    void remove(unsigned position, int length = 1);
    void truncate(unsigned length);

    void split(const String& separator, bool allowEmptyEntries, Vector<String>& result) const;
    void split(Utf16Unit separator, Vector<String>& result) const;

    int toInt(bool* ok = nullptr) const;
    double toDouble(bool* ok = nullptr) const;
    static String number(int value);
    static String number(unsigned short value);
    static String number(double value);
    // printf-style, always in the "C" locale; the null String on a formatting error.
    static String format(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // windows-1252 bytes, '?' for what it cannot encode; empty (not null) for null or empty.
    NarrowString latin1() const;
    Vector<char> ascii() const;

private:
    void assignBody(StringData* body) {
        if (body)
            body->ref();
        StringData* old = body_;
        body_ = body;
        if (old)
            old->deref();
    }

    StringData* body_ = nullptr;
};

String operator+(const String& a, const String& b);
String operator+(const String& a, const char* b);
String operator+(const char* a, const String& b);

inline bool operator==(const String& a, const String& b) { return equal(a.impl(), b.impl()); }
inline bool operator!=(const String& a, const String& b) { return !(a == b); }
inline bool operator==(const String& a, const char* b) { return equal(a.impl(), b); }
inline bool operator!=(const String& a, const char* b) { return !(a == b); }
inline bool equalIgnoringCase(const String& a, const String& b) { return equalIgnoringCase(a.impl(), b.impl()); }
inline bool equalIgnoringCase(const String& a, const char* b) { return equalIgnoringCase(a.impl(), b); }

// Number parsing over code units (never the C locale).
int charactersToIntStrict(const Utf16Unit* characters, size_t length, bool* ok = nullptr, int base = 10);
int charactersToInt(const Utf16Unit* characters, size_t length, bool* ok = nullptr);
double charactersToDouble(const Utf16Unit* characters, size_t length, bool* ok = nullptr);
