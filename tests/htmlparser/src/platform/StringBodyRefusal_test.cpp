// Every road that makes a string body, with each of its allocations refused in turn: the road
// throws std::bad_alloc and leaves what it was given as it was, or, once nothing it asks for is
// refused, gives its whole result. A refused block is never a shorter or empty text.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <new>
#include <string>

#include "dom/ProcessGlobalData.h"
#include "os/heap.h"
#include "platform/InternedString.h"
#include "platform/NarrowString.h"
#include "platform/String.h"
#include "platform/text/TextCodecLatin1.h"
#include "platform/text/TextCodecUTF16.h"
#include "platform/text/TextCodecUserDefined.h"

namespace {

// Keeps the low byte of each unit, which is enough because the texts here are ASCII.
std::string narrow(const String& text)
{
    std::string out;
    for (unsigned i = 0; i < text.length(); ++i)
        out += static_cast<char>(text[i]);
    return out;
}

// Decodes the whole input in one call. The true marks the end of the input, so the codec does not
// wait for more bytes.
String decoded(TextCodec&& codec, const char* bytes, size_t length)
{
    bool sawError = false;
    return codec.decode(bytes, length, true, false, sawError);
}

// The one text that many roads read. Its double spaces at both ends and in the middle give
// stripWhiteSpace and simplifyWhiteSpace something to change.
const String& source()
{
    static const String text("  Some  Text of a page  ");
    return text;
}

// The text after change; a change that throws leaves the text as it was.
std::string changedInPlace(const char* initial, const std::function<void(String&)>& change)
{
    // Made outside the try, so a refusal here goes straight to the caller. Only a refusal within
    // the change itself leads to the check that the text is untouched.
    String text(initial);
    try {
        change(text);
    } catch (const std::bad_alloc&) {
        EXPECT_EQ(narrow(text), initial) << "a refused change leaves the text";
        throw;
    }
    return narrow(text);
}

// One way to make a text. make runs the road from start to end and returns the result, to be
// compared with whole. It runs once for each allocation refused and once more, so it must build
// afresh whatever it changes.
struct Road {
    const char* name;
    std::function<std::string()> make;
    std::string whole;
};

const Road kRoads[] = {
    { "copy of units", [] { return narrow(String(source().characters(), source().length())); },
      "  Some  Text of a page  " },
    { "copy of bytes", [] { return narrow(String("bytes of a page")); }, "bytes of a page" },
    { "lower", [] { return narrow(source().lower()); }, "  some  text of a page  " },
    { "upper", [] { return narrow(source().upper()); }, "  SOME  TEXT OF A PAGE  " },
    { "stripWhiteSpace", [] { return narrow(source().stripWhiteSpace()); }, "Some  Text of a page" },
    { "simplifyWhiteSpace", [] { return narrow(source().simplifyWhiteSpace()); }, "Some Text of a page" },
    { "substring", [] { return narrow(source().substring(2, 9)); }, "Some  Tex" },
    { "replace a unit", [] { return narrow(source().replace(u' ', u'_')); }, "__Some__Text_of_a_page__" },
    { "replace a text", [] { return narrow(source().replace(String("a"), String("one"))); },
      "  Some  Text of one ponege  " },
    { "append", [] { return changedInPlace("head ", [](String& text) { text.append(source()); }); },
      "head   Some  Text of a page  " },
    { "insert", [] { return changedInPlace("[]", [](String& text) { text.insert(String("in"), 1); }); }, "[in]" },
    { "remove", [] { return changedInPlace("a[cut]b", [](String& text) { text.remove(1, 5); }); }, "ab" },
    { "truncate", [] { return changedInPlace("keep, cut", [](String& text) { text.truncate(4); }); }, "keep" },
    { "joined", [] { return narrow(String("a ") + source()); }, "a   Some  Text of a page  " },
    { "null termination", [] {
         // substring(2, 4) is "Some", so units[4] is the unit just past the text. The "|" is added
         // only if that unit is the terminating null.
         String text = source().substring(2, 4);
         const Utf16Unit* units = text.charactersWithNullTermination();
         return narrow(String(units)) + (units[4] ? "" : "|");
     }, "Some|" },
    { "null units stripped", [] {
         return narrow(String::adoptBody(StringData::createStrippingNullCharacters(u"a\0b\0c", 5)));
     }, "abc" },
    { "adopted units", [] {
         Vector<Utf16Unit> units;
         if (!units.tryReserveCapacity(2))  // a vector that cannot grow is fatal; this one asks first
             throw std::bad_alloc();
         // The reserved capacity of 2 covers both appends, so neither allocates.
         units.uncheckedAppend(u'o');
         units.uncheckedAppend(u'k');
         // The exception is passed on after the check, because the test itself has to see that the
         // road threw.
         try {
             return narrow(String::adopt(units));
         } catch (const std::bad_alloc&) {
             EXPECT_EQ(units.size(), 2u) << "the units stay with the vector";
             throw;
         }
     }, "ok" },
    { "adopted buffer", [] {
         StringBuffer buffer(2);
         buffer.characters[0] = u'o';
         buffer.characters[1] = u'k';
         try {
             return narrow(String::adopt(buffer));
         } catch (const std::bad_alloc&) {
             EXPECT_NE(buffer.characters, nullptr) << "the block stays with the buffer";
             throw;
         }
     }, "ok" },
    { "interned", [] { return narrow(InternedString("a name interned once").string()); }, "a name interned once" },
    { "latin-1 decode", [] { return narrow(decoded(TextCodecLatin1(), "latin text", 10)); }, "latin text" },
    { "user-defined decode", [] { return narrow(decoded(TextCodecUserDefined(), "user text", 9)); }, "user text" },
    { "UTF-16 decode", [] { return narrow(decoded(TextCodecUTF16(true), "u\0t\0f\0", 6)); }, "utf" },
    { "UTF-16 decode of a held byte", [] {
         // The codec reads little-endian pairs. The held 'u' and the next call's first '\0' make
         // U+0075, and "t\0" makes the second unit, so the text is "ut".
         TextCodecUTF16 codec(true);
         bool sawError = false;
         codec.decode("u", 1, false, false, sawError);  // holds its one byte for the next call
         try {
             return narrow(codec.decode("\0t\0", 3, true, false, sawError));
         } catch (const std::bad_alloc&) {
             // Turns the failure off so that the retry cannot be refused. The same bytes then give
             // "ut" only if the refused call left the held byte in place.
             OS::setHeapFailureOnThisThread(-1);
             EXPECT_EQ(narrow(codec.decode("\0t\0", 3, true, false, sawError)), "ut") << "the held byte stays";
             throw;
         }
     }, "ut" },
    { "narrow bytes", [] {
         NarrowString bytes("narrow bytes");
         return std::string(bytes.data(), bytes.length());
     }, "narrow bytes" },
};

class StringBodyRefusal : public ::testing::TestWithParam<Road> {};

TEST_P(StringBodyRefusal, ThrowsOrGivesTheWholeText)
{
    const Road& road = GetParam();
    // The process-wide record (the empty body, the interned table) is made at start-up, before
    // any page can fill the heap.
    ASSERT_NE(processGlobalData(), nullptr);
    // This first call also makes the static text inside source(), before a failure is armed, so
    // its allocations are not among those refused.
    const std::string before = narrow(source());
    int refusals = 0;
    // Each pass lets skip allocations through and refuses the next one. A road with three
    // allocations is refused at skip 0, 1 and 2 and completes at skip 3, which ends the loop. The
    // bound of 100 stops a road that never completes.
    for (int skip = 0; skip < 100; ++skip) {
        OS::setHeapFailureOnThisThread(skip, false);
        bool threw = false;
        std::string made;
        try {
            made = road.make();
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        // The failure disarms itself when it strikes. If it is still armed, the road finished
        // before reaching the allocation chosen.
        const bool refused = !OS::heapFailureArmedOnThisThread();
        // Disarmed before the checks, so that they run with allocation working as usual.
        OS::setHeapFailureOnThisThread(-1);
        // Whether or not the road was refused, the text it read from must be unchanged.
        ASSERT_EQ(narrow(source()), before);
        if (!refused) {
            EXPECT_FALSE(threw);
            EXPECT_EQ(made, road.whole);
            break;
        }
        ++refusals;
        EXPECT_TRUE(threw) << "allocation " << skip << " refused, and the road gave \"" << made << "\"";
    }
    // A road with no allocation would complete on the first pass without any refusal tried, so
    // that counts as a failure.
    EXPECT_GT(refusals, 0) << "the road allocates";
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, StringBodyRefusal, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "latin-1 decode" becomes "latin_1_decode". Road names must still
                             // differ after this change.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
