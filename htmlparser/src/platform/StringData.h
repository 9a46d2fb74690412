// StringData: the reference-counted body of UTF-16 code units behind String. The text of a body
// never changes once it is filled; operations that give other text return a new body.
// Every operation that returns a body returns it with one reference for the caller.
// A block the heap refuses is a std::bad_alloc, never a shorter or empty text; what the caller
// handed over (units, a buffer) stays with it then.
// Bodies have no lock: a body is used by one thread at a time.
#pragma once

#include <climits>
#include <cstdint>

#include "platform/UnicodeTypes.h"
#include "platform/Vector.h"

class StringData;

// A heap block of code units that a body can take over.
struct StringBuffer {
    StringBuffer() = default;
    // A zero-filled block of length units; no block for 0 or past the largest string.
    explicit StringBuffer(size_t length);
    ~StringBuffer();
    StringBuffer(const StringBuffer&) = delete;
    StringBuffer& operator=(const StringBuffer&) = delete;

    unsigned length = 0;
    Utf16Unit* characters = nullptr;
};

class StringData {
public:
    enum Flag : uint64_t { HasTerminatingNull = 1, InInternedTable = 2 };

    // The largest string, in code units: every position fits an int and every block 32 bits.
    // Lengths are taken wide and checked against it before they are narrowed; past it a body
    // that would be made is the empty one.
    static constexpr size_t kMaxLength = 0x7FFFFFE0;

    // The empty body; only the process-wide record makes one.
    StringData();
    ~StringData();
    StringData(const StringData&) = delete;
    StringData& operator=(const StringData&) = delete;

    // A body of length units for the caller to fill; for 0 the empty body, and characters null.
    static StringData* createUninitialized(size_t length, Utf16Unit*& characters);
    static StringData* create(const Utf16Unit* characters, size_t length);
    static StringData* create(const char* bytes, size_t length);
    static StringData* create(const char* bytes);
    // The empty body, leaving the units, past the largest string.
    static StringData* adopt(Vector<Utf16Unit>& units);
    static StringData* adopt(StringBuffer& buffer);
    static StringData* createStrippingNullCharacters(const Utf16Unit* characters, unsigned length);
    static StringData* createWithTerminatingNull(StringData* source);
    // For the interned table only: a body flagged InInternedTable with the given hash.
    static StringData* createWithHash(const char* bytes, unsigned length, unsigned hash);
    static StringData* createWithHash(const Utf16Unit* characters, unsigned length, unsigned hash);
    // The one empty body, without a reference.
    static StringData* empty();

    void ref() {
        if (!isStatic_)
            ++refCount_;
    }
    void deref() {
        if (isStatic_)
            return;
        if (refCount_ == 1)
            destroy();
        else
            --refCount_;
    }
    int refCount() const { return refCount_; }
    bool isStatic() const { return isStatic_; }
    void setStatic(bool isStatic) { isStatic_ = isStatic; }

    unsigned length() const { return length_; }
    const Utf16Unit* characters() const { return characters_; }
    Utf16Unit operator[](unsigned index) const { return characters_[index]; }
    // The cached hash, computed on first use.
    unsigned hash() {
        if (!hash_)
            computeHash();
        return hash_;
    }
    unsigned existingHash() const { return hash_; }
    bool hasTerminatingNull() const { return flags_ & HasTerminatingNull; }
    bool inInternedTable() const { return flags_ & InInternedTable; }
    void setInInternedTable(bool inTable) {
        flags_ = inTable ? (flags_ | InInternedTable) : (flags_ & ~uint64_t(InInternedTable));
    }
    uint64_t flags() const { return flags_; }
    bool bufferIsInline() const { return bufferIsInline_; }

    // Every body but the empty one counts in the native memory budget from its birth to its
    // death, past the limit if it must. A body counted past the limit may be shown to the engine
    // once the count is back within it.
    bool mayBeShown();

    // The code point at index: a joined surrogate pair, or 0 for a lone surrogate.
    UChar32 characterStartingAt(unsigned index) const;

    // Searching (-1 when not found).
    int find(StringData* pattern, int start = 0, bool caseSensitive = true);
    int find(const char* asciiPattern, int start = 0, bool caseSensitive = true);
    int find(Utf16Unit unit, int start = 0);
    int reverseFind(StringData* pattern, int start = -1, bool caseSensitive = true);
    bool endsWith(StringData* suffix, bool caseSensitive = true);
    bool containsOnlyWhitespace() const;
    bool isLower() const;

    // Transformations.
    StringData* lower();
    StringData* upper();
    StringData* stripWhiteSpace();
    StringData* simplifyWhiteSpace();
    StringData* substring(unsigned start, unsigned length = UINT_MAX);
    StringData* replace(Utf16Unit oldUnit, Utf16Unit newUnit);
    StringData* replace(StringData* pattern, StringData* replacement);
    // length + 1 bytes: printable ASCII kept, NUL kept, '?' for the rest, a NUL at the end.
    Vector<char> ascii() const;

    int toInt(bool* ok = nullptr) const;

private:
    StringData(unsigned length, Utf16Unit* characters, bool bufferIsInline);
    static StringData* createOwned(Utf16Unit* block, unsigned length);
    template <typename Unit>
    static StringData* createInternedCopy(const Unit* source, unsigned length, unsigned hash);
    void destroy();
    void computeHash();
    uint64_t budgetBytes() const;

    int32_t refCount_ = 1;
    bool isStatic_ = false;
    unsigned length_ = 0;
    Utf16Unit* characters_ = nullptr;
    unsigned hash_ = 0;
    uint64_t flags_ = 0;
    bool bufferIsInline_ = false;
    bool countsInBudget_ = false;
    bool budgetPassedLimit_ = false;
};

static_assert(sizeof(StringData) + StringData::kMaxLength * sizeof(Utf16Unit) <= UINT32_MAX, "a body's block fits 32 bits");
static_assert(StringData::kMaxLength <= INT32_MAX, "a position fits an int");

bool equal(const StringData* a, const StringData* b);
bool equal(const StringData* a, const char* bytes);
bool equalIgnoringCase(const StringData* a, const StringData* b);
bool equalIgnoringCase(const StringData* a, const char* bytes);
// Difference of the first pair of ASCII-folded units that differ; 0 when none differ.
int compareIgnoringASCIICase(const Utf16Unit* a, const Utf16Unit* b, unsigned length);
