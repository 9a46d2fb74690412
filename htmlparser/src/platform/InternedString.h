// InternedString: a String whose body is the interned table's one body for its characters, so
// two InternedStrings are equal exactly when they hold the same body. The table and the
// constants have no lock: one thread at a time.
#pragma once

#include "platform/String.h"

class InternedString {
public:
    InternedString() = default;
    InternedString(const char* bytes) : string_(String::adoptBody(add(bytes))) {}
    InternedString(const Utf16Unit* characters) : string_(String::adoptBody(add(characters))) {}
    InternedString(const Utf16Unit* characters, unsigned length) : string_(String::adoptBody(add(characters, length))) {}
    InternedString(StringData* body) : string_(String::adoptBody(add(body))) {}
    InternedString(const String& string) : InternedString(string.impl()) {}

    // Each returns the entry with one reference for the caller; null for null input, the empty
    // body for no characters; a std::bad_alloc when the heap cannot give the entry.
    static StringData* add(StringData* body);
    static StringData* add(const char* bytes);
    static StringData* add(const Utf16Unit* characters);
    static StringData* add(const Utf16Unit* characters, unsigned length);
    // Called when an interned body is destroyed; nothing when it is not in the table (or the
    // table is already gone).
    static void remove(StringData* body);

    // Creates the constants below and marks them static; again after destroyStatics.
    static void init();
    // Makes the constants counted again and releases them.
    static void destroyStatics();

    const String& string() const { return string_; }
    operator const String&() const { return string_; }
    StringData* impl() const { return string_.impl(); }
    bool isNull() const { return string_.isNull(); }
    bool isEmpty() const { return string_.isEmpty(); }
    unsigned length() const { return string_.length(); }
    const Utf16Unit* characters() const { return string_.characters(); }
    Utf16Unit operator[](unsigned index) const { return string_[index]; }
    InternedString lower() const { return InternedString(string_.lower()); }

private:
    String string_;
};

inline bool operator==(const InternedString& a, const InternedString& b) { return a.impl() == b.impl(); }
inline bool operator!=(const InternedString& a, const InternedString& b) { return a.impl() != b.impl(); }
// A null or empty body equals only a null pointer.
bool operator==(const InternedString& a, const char* bytes);
inline bool operator!=(const InternedString& a, const char* bytes) { return !(a == bytes); }
inline bool operator==(const InternedString& a, const String& b) { return equal(a.impl(), b.impl()); }
inline bool operator!=(const InternedString& a, const String& b) { return !(a == b); }

// The constants, alive and static from InternedString::init to InternedString::destroyStatics.
extern InternedString nullInterned;
extern InternedString emptyInterned;
extern InternedString textInterned;
extern InternedString commentInterned;
extern InternedString starInterned;
extern InternedString keygenInterned;
extern InternedString xhtmlNamespaceInterned;
extern InternedString htmlNamespaceInterned;  // the same body as xhtmlNamespaceInterned
extern InternedString xmlnsNamespaceInterned;
extern InternedString xmlnsInterned;
extern InternedString xmlInterned;
extern InternedString positionInterned;
