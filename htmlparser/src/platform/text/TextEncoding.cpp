/*
 * Resolves names to canonical pointers through the encoding registry, and converts text by making
 * a new codec for each call. Comparisons throughout use those pointers, not the characters, so
 * each special name is first looked up in the registry itself. Several functions ask
 * noEncodingNameResolvedYet first and take a plain default while nothing has been resolved. The
 * named encodings and cached names are filled on first use or together by initializeStatics.
 */
#include "platform/text/TextEncoding.h"

#include <cstdint>

#include "platform/StaticObject.h"
#include "platform/Vector.h"
#include "platform/text/EncodingRegistry.h"

namespace {
// Longer inputs cannot be held by a String or NarrowString.
constexpr size_t kMaximumConversionLength = UINT32_MAX / 4;

// Canonical names looked up once; null when not registered.
struct CachedName {
    const char* lookupName;
    bool looked;
    const char* canonical;

    // A failed lookup is remembered too, so a name registered after the first call still reads as
    // null.
    const char* get() {
        if (!looked) {
            canonical = canonicalTextEncodingName(lookupName);
            looked = true;
        }
        return canonical;
    }
};
CachedName shiftJISX0213Name = {"Shift_JIS_X0213-2000", false, nullptr};
CachedName eucJPName = {"EUC-JP", false, nullptr};
CachedName windows949Name = {"windows-949", false, nullptr};

const char* const kJapaneseNames[] = {
    "x-mac-japanese", "cp932", "JIS_X0201", "JIS_X0208-1983", "JIS_X0208-1990", "JIS_X0212-1990", "JIS_C6226-1978",
    "Shift_JIS_X0213-2000", "ISO-2022-JP", "ISO-2022-JP-2", "ISO-2022-JP-1", "ISO-2022-JP-3", "EUC-JP", "Shift_JIS",
};
typedef Vector<const char*> JapaneseNameSet;
JapaneseNameSet* japaneseNames = nullptr;

const JapaneseNameSet& japaneseNameSet() {
    JapaneseNameSet& names = staticObject(japaneseNames);
    // If none of the names was registered the set stays empty, and the next call tries them all
    // again.
    if (names.isEmpty()) {
        for (const char* name : kJapaneseNames) {
            if (const char* canonical = canonicalTextEncodingName(name))
                names.append(canonical);
        }
    }
    return names;
}
}  // namespace

// The order matters: computeBackslash reads name_, which is initialized first because it is
// declared first.
TextEncoding::TextEncoding(const char* name) : name_(canonicalTextEncodingName(name)), backslash_(computeBackslash()) {}

TextEncoding::TextEncoding(const String& name)
    : name_(canonicalTextEncodingName(name.characters(), name.length())), backslash_(computeBackslash()) {}

Utf16Unit TextEncoding::computeBackslash() const {
    if (noEncodingNameResolvedYet() || !name_)
        return '\\';
    const char* shiftJIS = shiftJISX0213Name.get();
    const char* eucJP = eucJPName.get();
    // Both sides are canonical pointers, so identity is enough. The null tests keep an
    // unregistered name from taking part; a match yields U+00A5, the yen sign.
    return (shiftJIS && name_ == shiftJIS) || (eucJP && name_ == eucJP) ? 0x00A5 : '\\';
}

const char* TextEncoding::domName() const {
    if (noEncodingNameResolvedYet() || !name_)
        return name_;
    const char* windows949 = windows949Name.get();
    // Only the name shown outside changes; name_ stays windows-949, so conversion still uses that
    // codec.
    return windows949 && name_ == windows949 ? "EUC-KR" : name_;
}

String TextEncoding::decode(const char* bytes, size_t length, bool stopOnError, bool& sawError) const {
    if (!name_ || length > kMaximumConversionLength)
        return String();
    OwningTextCodec codec = newTextCodec(*this);
    if (!codec)
        return String();
    // Flush is true because the codec lives for this call only. Nothing carries over, so an odd
    // last UTF-16 byte is not joined to the next call's input.
    return codec->decode(bytes, length, true, stopOnError, sawError);
}

String TextEncoding::decode(const char* bytes, size_t length) const {
    bool ignored = false;
    return decode(bytes, length, false, ignored);
}

NarrowString TextEncoding::encode(const Utf16Unit* characters, size_t length, UnencodableMode mode) const {
    if (!name_ || length > kMaximumConversionLength)
        return NarrowString();
    // Empty text gives an empty result without making a codec, even if the encoding has none. An
    // invalid encoding has already returned null above.
    if (!length)
        return NarrowString("", 0);
    OwningTextCodec codec = newTextCodec(*this);
    if (!codec)
        return NarrowString();
    return codec->encode(characters, length, mode);
}

bool TextEncoding::isNonByteBasedEncoding() const {
    if (!name_)
        return false;
    if (*this == UTF16LittleEndianEncoding() || *this == UTF16BigEndianEncoding())
        return true;
    if (noEncodingNameResolvedYet())
        return false;
    const TextEncoding* utf32[] = {&UTF32BigEndianEncoding(), &UTF32LittleEndianEncoding()};
    for (const TextEncoding* encoding : utf32) {
        // A UTF-32 encoding that is not registered has a null name and is passed over.
        if (encoding->name_ && *this == *encoding)
            return true;
    }
    return false;
}

const TextEncoding& TextEncoding::closestByteBasedEquivalent() const {
    // The result may refer to this object itself, so it must not be kept longer than the object.
    return isNonByteBasedEncoding() ? UTF8Encoding() : *this;
}

const TextEncoding& TextEncoding::encodingForFormSubmission() const {
    if (isNonByteBasedEncoding())
        return UTF8Encoding();
    // UTF-7 is byte-based, so the test above lets it through; forms are sent as UTF-8 instead.
    if (!noEncodingNameResolvedYet() && name_ && *this == UTF7Encoding())
        return UTF8Encoding();
    return *this;
}

// Each holds static name pointers only, so it stays valid across library cycles.
#define NAMED_ENCODING(accessor, name)              \
    const TextEncoding& accessor() {                \
        static const TextEncoding encoding(name);   \
        return encoding;                            \
    }
// The first call fixes the result: a name that is not registered by then leaves that encoding
// invalid from then on. Punctuation is ignored in lookups, so "Latin-1" finds the alias "latin1".
NAMED_ENCODING(ASCIIEncoding, "ASCII")
NAMED_ENCODING(Latin1Encoding, "Latin-1")
NAMED_ENCODING(UTF16BigEndianEncoding, "UTF-16BE")
NAMED_ENCODING(UTF16LittleEndianEncoding, "UTF-16LE")
NAMED_ENCODING(UTF32BigEndianEncoding, "UTF-32BE")
NAMED_ENCODING(UTF32LittleEndianEncoding, "UTF-32LE")
NAMED_ENCODING(UTF7Encoding, "UTF-7")
NAMED_ENCODING(UTF8Encoding, "UTF-8")
NAMED_ENCODING(WindowsLatin1Encoding, "WinLatin-1")
#undef NAMED_ENCODING

bool isJapaneseEncoding(const char* canonicalName) {
    if (noEncodingNameResolvedYet() || !canonicalName)
        return false;
    const JapaneseNameSet& names = japaneseNameSet();
    for (const char* name : names) {
        // Compares pointers, so the caller must pass a name obtained from the registry, not an
        // equal string of its own.
        if (name == canonicalName)
            return true;
    }
    return false;
}

void TextEncoding::initializeStatics() {
    // While no name has been resolved this is skipped; the first encoding below that resolves then
    // fills both names through computeBackslash.
    if (!noEncodingNameResolvedYet()) {
        shiftJISX0213Name.get();
        eucJPName.get();
    }
    ASCIIEncoding();
    Latin1Encoding();
    UTF16BigEndianEncoding();
    UTF16LittleEndianEncoding();
    UTF32BigEndianEncoding();
    UTF32LittleEndianEncoding();
    UTF7Encoding();
    UTF8Encoding();
    WindowsLatin1Encoding();
    japaneseNameSet();
    windows949Name.get();
}
