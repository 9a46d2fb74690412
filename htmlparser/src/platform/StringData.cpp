/*
 * Makes, accounts for and destroys the bodies behind String. A body holds its units either in the
 * same heap block, right after its fields, or in a separate block it has taken over, and the
 * destructor uses bufferIsInline_ to tell which. Construction with units charges the memory budget
 * and destruction gives the same amount back, while the shared empty body stays outside the budget
 * and is recognised by its null characters. Functions that take over a block give up their own
 * hold on it only after the body exists, so a failed allocation neither leaks nor frees it twice.
 */
#include "platform/StringData.h"

#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "dom/ProcessGlobalData.h"
#include "platform/InternedString.h"
#include "platform/NativeMemoryBudget.h"
#include "platform/StringHasher.h"

namespace {
// Code units copied, bytes widened to the unit of the same value (never sign-extended).
template <typename Unit>
void copyUnits(Utf16Unit* to, const Unit* from, size_t length) {
    // The cast goes through the unsigned type of the same width, so byte 0xE9 becomes 0x00E9.
    for (size_t i = 0; i < length; ++i)
        to[i] = static_cast<std::make_unsigned_t<Unit>>(from[i]);
}

// A block the heap must give: its refusal is the failure it is, never a shorter text.
void* requiredBlock(void* block) {
    if (!block)
        throw std::bad_alloc();
    return block;
}

// A block of units on its way to a body, freed if the body cannot be had.
struct BlockRelease {
    void operator()(Utf16Unit* block) const { heapFree(block); }
};
using PendingBlock = std::unique_ptr<Utf16Unit[], BlockRelease>;

PendingBlock unitBlock(size_t units) {
    return PendingBlock(static_cast<Utf16Unit*>(requiredBlock(heapMalloc(units * sizeof(Utf16Unit)))));
}

// Adds the reference that callers expect of a returned body, so they can release it like any
// other.
StringData* emptyWithReference() {
    StringData* body = StringData::empty();
    body->ref();
    return body;
}

template <typename Unit>
StringData* createCopy(const Unit* source, size_t length) {
    if (!source || !length)
        return emptyWithReference();
    Utf16Unit* characters;
    StringData* body = StringData::createUninitialized(length, characters);
    // A length past kMaxLength also comes back as the empty body with characters null, and the
    // copy must then be skipped.
    if (characters)
        copyUnits(characters, source, length);
    return body;
}

}  // namespace

StringBuffer::StringBuffer(size_t count) {
    // Leaves length 0 and no block, which adopt turns into the empty body.
    if (!count || count > StringData::kMaxLength)
        return;
    characters = static_cast<Utf16Unit*>(requiredBlock(heapCalloc(count, sizeof(Utf16Unit))));
    length = static_cast<unsigned>(count);
}

StringBuffer::~StringBuffer() {
    heapFree(characters);
}

// The hash is filled in at once, and characters_ stays null, the mark by which destroy spares this
// body.
StringData::StringData() : hash_(StringHasher::hash(static_cast<const Utf16Unit*>(nullptr), 0)) {}

// Every body but the empty one counts from here until it dies; none is refused.
StringData::StringData(unsigned length, Utf16Unit* characters, bool bufferIsInline)
    : length_(length), characters_(characters), bufferIsInline_(bufferIsInline), countsInBudget_(true) {
    // A refusal is only remembered in the flag; the bytes are counted all the same, so the
    // destructor gives them back either way.
    budgetPassedLimit_ = !NativeMemoryBudget::require(budgetBytes());
}

StringData::~StringData() {
    if (countsInBudget_)
        NativeMemoryBudget::giveBack(budgetBytes());
    // The body leaves the table while its units and hash can still be read; freeing the units
    // first would leave the table holding a body with dead text.
    if (inInternedTable())
        InternedString::remove(this);
    if (!bufferIsInline_)
        heapFree(characters_);
}

void StringData::destroy() {
    // The empty body belongs to the process-wide record and goes only with it, even when a holder
    // made while it was static releases it later.
    if (!characters_)
        return;
    // Bodies are built by placement new in a heap block, so the destructor and the free are
    // separate steps. Inline units go with this block.
    this->~StringData();
    heapFree(this);
}

void StringData::computeHash() {
    hash_ = StringHasher::hash(characters_, length_);
}

// Must give the same number at birth and death, which holds because length_ is not changed in
// between. The extra unit of a terminated copy is not counted.
uint64_t StringData::budgetBytes() const {
    return sizeof(StringData) + uint64_t(length_) * sizeof(Utf16Unit);
}

// Once the flag is cleared it stays cleared, even if the count later passes the limit again.
bool StringData::mayBeShown() {
    if (budgetPassedLimit_ && NativeMemoryBudget::withinLimit())
        budgetPassedLimit_ = false;
    return !budgetPassedLimit_;
}

StringData* StringData::empty() {
    return &processGlobalData()->emptyString;
}

StringData* StringData::createUninitialized(size_t length, Utf16Unit*& characters) {
    // Cleared before anything else, so a caller can test characters to learn whether it got a body
    // to fill or the empty one.
    characters = nullptr;
    if (!length || length > kMaxLength)
        return emptyWithReference();
    void* block = requiredBlock(heapMalloc(sizeof(StringData) + length * sizeof(Utf16Unit)));
    Utf16Unit* inlineCharacters = reinterpret_cast<Utf16Unit*>(static_cast<char*>(block) + sizeof(StringData));
    StringData* body = new (block) StringData(static_cast<unsigned>(length), inlineCharacters, true);
    characters = inlineCharacters;
    return body;
}

StringData* StringData::create(const Utf16Unit* source, size_t length) {
    return createCopy(source, length);
}

StringData* StringData::create(const char* bytes, size_t length) {
    return createCopy(bytes, length);
}

StringData* StringData::create(const char* bytes) {
    return create(bytes, bytes ? std::strlen(bytes) : 0);
}

// The block must come from the heap that heapFree serves, as the destructor frees it there. If the
// fields cannot be allocated, the block still belongs to the caller.
StringData* StringData::createOwned(Utf16Unit* block, unsigned length) {
    void* fields = requiredBlock(heapMalloc(sizeof(StringData)));
    return new (fields) StringData(length, block, false);
}

StringData* StringData::adopt(Vector<Utf16Unit>& units) {
    if (units.isEmpty() || units.size() > kMaxLength)
        return emptyWithReference();
    StringData* body = createOwned(units.data(), static_cast<unsigned>(units.size()));
    // Let go only now: had createOwned thrown, the vector would still own its units.
    units.releaseBuffer();
    return body;
}

StringData* StringData::adopt(StringBuffer& buffer) {
    if (!buffer.length || !buffer.characters)
        return emptyWithReference();
    StringData* body = createOwned(buffer.characters, buffer.length);
    // Without this the buffer's destructor would free the units the body now owns.
    buffer.characters = nullptr;
    return body;
}

StringData* StringData::createStrippingNullCharacters(const Utf16Unit* source, unsigned length) {
    if (!source)
        return emptyWithReference();
    unsigned kept = 0;
    // Counting first allows one block of the exact size: units a, 0, b give 2. If none are kept,
    // characters is null and the second loop writes nothing.
    for (unsigned i = 0; i < length; ++i)
        kept += source[i] != 0;
    Utf16Unit* characters;
    StringData* body = createUninitialized(kept, characters);
    for (unsigned i = 0; i < length; ++i) {
        if (source[i])
            *characters++ = source[i];
    }
    return body;
}

StringData* StringData::createWithTerminatingNull(StringData* source) {
    unsigned length = source->length_;
    // Widened before the addition, so the extra unit is added in size_t. The terminator lies
    // outside the body's length.
    PendingBlock block = unitBlock(size_t(length) + 1);
    if (length)
        std::memcpy(block.get(), source->characters_, length * sizeof(Utf16Unit));
    block[length] = 0;
    StringData* body = createOwned(block.get(), length);
    block.release();
    body->hash_ = source->hash_;
    // The source's flags are not carried over: a copy marked as interned would take itself out of
    // the table on its death without ever having been entered.
    body->flags_ = HasTerminatingNull;
    return body;
}

template <typename Unit>
StringData* StringData::createInternedCopy(const Unit* source, unsigned length, unsigned hash) {
    PendingBlock block = unitBlock(length);
    copyUnits(block.get(), source, length);
    StringData* body = createOwned(block.get(), length);
    block.release();
    // The given hash must be the one for these units, since hash() computes only when the stored
    // value is 0.
    body->hash_ = hash;
    body->flags_ = InInternedTable;
    return body;
}

StringData* StringData::createWithHash(const char* bytes, unsigned length, unsigned hash) {
    return createInternedCopy(bytes, length, hash);
}

StringData* StringData::createWithHash(const Utf16Unit* characters, unsigned length, unsigned hash) {
    return createInternedCopy(characters, length, hash);
}

// The index must be below the length; it is not checked here. The pair D83D DE00 gives 0x10000 +
// 0x3D * 1024 + 0x200, which is 0x1F600.
UChar32 StringData::characterStartingAt(unsigned index) const {
    Utf16Unit unit = characters_[index];
    if (unit < 0xD800 || unit > 0xDFFF)
        return unit;
    if (unit <= 0xDBFF && index + 1 < length_) {
        Utf16Unit trail = characters_[index + 1];
        if (trail >= 0xDC00 && trail <= 0xDFFF)
            return 0x10000 + (UChar32(unit) - 0xD800) * 1024 + (trail - 0xDC00);
    }
    return 0;
}
