/*
 * Pins the rules that string bodies keep: one shared body for every empty text, blocks taken over
 * on adoption, terminated copies, reference counts and surrogate pairs. Tests that hold a raw
 * StringData from a create function own a reference and must deref it themselves, while a String
 * gives its reference back when it goes. The empty body is shared by the whole process, so a test
 * that upsets its count could affect later ones.
 */
#include <gtest/gtest.h>

#include "os/heap.h"
#include "platform/InternedString.h"
#include "platform/String.h"

namespace {

StringData* emptyBody() {
    return StringData::empty();
}

TEST(StringData, NullAndEmptyDifferButBothAreEmpty) {
    String fromNull(static_cast<const char*>(nullptr));
    String fromEmpty("");
    EXPECT_TRUE(fromNull.isNull());
    EXPECT_FALSE(fromEmpty.isNull());
    for (const String* s : {&fromNull, &fromEmpty}) {
        EXPECT_EQ(s->length(), 0u);
        EXPECT_TRUE(s->isEmpty());
        // characters() is null for both, so only isNull() tells a null string from an empty one.
        EXPECT_EQ(s->characters(), nullptr);
    }
    EXPECT_EQ(fromEmpty.impl(), emptyBody());
    EXPECT_FALSE(fromNull == fromEmpty);
}

TEST(StringData, EveryZeroLengthCreationIsTheOneEmptyBody) {
    // Starts as a non-null value, to show that createUninitialized(0, ...) sets it to null.
    Utf16Unit* characters = reinterpret_cast<Utf16Unit*>(1);
    Vector<Utf16Unit> none;
    none.reserveCapacity(4);
    StringBuffer noBuffer;
    StringData* bodies[] = {
        StringData::create(u"x", 0),
        StringData::create("x", 0),
        StringData::create(static_cast<const char*>(nullptr)),
        StringData::createUninitialized(0, characters),
        StringData::adopt(none),
        StringData::adopt(noBuffer),
        StringData::createStrippingNullCharacters(u"\0\0\0", 3),
    };
    EXPECT_EQ(characters, nullptr);
    EXPECT_NE(none.data(), nullptr);  // an empty array keeps its block
    for (StringData* body : bodies) {
        EXPECT_EQ(body, emptyBody());
        // Gives back the reference that each creation returned.
        body->deref();
    }
}

// Where char is signed, a plain conversion would turn 0x80 into 0xFF80.
TEST(StringData, BytesWidenWithoutSignExtension) {
    const char bytes[] = {'A', '\x80', '\xFF'};
    String s(bytes, 3);
    ASSERT_EQ(s.length(), 3u);
    EXPECT_EQ(s[0], u'A');
    EXPECT_EQ(s[1], 0x0080);
    EXPECT_EQ(s[2], 0x00FF);
    EXPECT_EQ(s[3], 0);  // past the end
    EXPECT_EQ(String()[0], 0);
}

TEST(StringData, AdoptionTakesTheBlock) {
    Vector<Utf16Unit> units;
    units.append(u'h');
    units.append(u'i');
    const Utf16Unit* block = units.data();
    String adopted = String::adopt(units);
    // The same address shows that the units were not copied. The vector must then let go of the
    // block, or it would be freed twice.
    EXPECT_EQ(adopted.characters(), block);
    EXPECT_EQ(units.size(), 0u);
    EXPECT_EQ(units.capacity(), 0u);
    EXPECT_EQ(units.data(), nullptr);
    EXPECT_FALSE(adopted.impl()->bufferIsInline());

    StringBuffer buffer(2);
    buffer.characters[0] = u'o';
    buffer.characters[1] = u'k';
    String fromBuffer = String::adopt(buffer);
    EXPECT_EQ(fromBuffer, "ok");
    EXPECT_EQ(buffer.characters, nullptr);
    // Only the pointer is cleared. The length stays at 2, so it does not tell whether the buffer
    // still has its block.
    EXPECT_EQ(buffer.length, 2u);
}

TEST(StringData, StrippingNullCharacters) {
    String s = String::adoptBody(StringData::createStrippingNullCharacters(u"a\0b\0", 4));
    EXPECT_EQ(s, "ab");
}

TEST(StringData, CharactersWithNullTerminationSwitchesOnce) {
    String s("abc");
    String other = s;
    const Utf16Unit* first = s.charactersWithNullTermination();
    EXPECT_NE(s.impl(), other.impl());  // the other holder keeps the old body
    EXPECT_TRUE(s.impl()->hasTerminatingNull());
    EXPECT_EQ(first[3], 0);
    // The body now ends in a null, so asking again returns the same block.
    EXPECT_EQ(s.charactersWithNullTermination(), first);
    EXPECT_EQ(s, other);
    EXPECT_EQ(String().charactersWithNullTermination(), nullptr);
}

TEST(StringData, TerminatedCopyOfAnInternedBodyIsNotInterned) {
    InternedString name("terminatedCopySource");
    StringData* copy = StringData::createWithTerminatingNull(name.impl());
    EXPECT_FALSE(copy->inInternedTable());
    EXPECT_EQ(copy->flags(), uint64_t(StringData::HasTerminatingNull));
    // The hash depends on the text alone, so the copy can take it over. The interned flag belongs
    // to the body that is in the table, and the copy is not.
    EXPECT_EQ(copy->existingHash(), name.impl()->existingHash());
    copy->deref();
}

TEST(StringData, StaticBodiesAreNotCounted) {
    StringData* body = StringData::create("static");
    body->setStatic(true);
    // On a counted body with one reference this would free it. While the body is static, neither
    // deref nor ref changes the count, so it is still 1 afterwards.
    body->deref();
    body->ref();
    EXPECT_EQ(body->refCount(), 1);
    body->setStatic(false);
    body->ref();
    EXPECT_EQ(body->refCount(), 2);
    body->deref();
    body->deref();  // freed: AddressSanitizer reports a leak otherwise
}

TEST(StringData, CharacterStartingAt) {
    // A pair is joined as 0x10000 + (lead - 0xD800) * 0x400 + (trail - 0xDC00): for D83D DE00 that
    // is 0x10000 + 0xF400 + 0x200 = 0x1F600. Half a pair gives 0.
    struct Case {
        const char16_t* text;
        unsigned index;
        UChar32 expected;
    } cases[] = {
        {u"a", 0, u'a'},
        {u"\xD83D\xDE00", 0, 0x1F600},
        {u"\xD83D\xDE00", 1, 0},  // lone trail
        {u"x\xD83D", 1, 0},       // lead at the last index
        {u"\xD83Dx", 0, 0},       // lead followed by a non-trail
        {u"\xDBFF\xDFFF", 0, 0x10FFFF},
    };
    for (const Case& c : cases) {
        String s(c.text);
        EXPECT_EQ(s.characterStartingAt(c.index), c.expected) << c.index;
    }
    // An index past the end gives 0 as well.
    EXPECT_EQ(String("a").characterStartingAt(5), 0);
}

TEST(StringData, ReleasingTheEmptyBodyPastItsCountKeepsIt) {
    StringData* empty = emptyBody();
    {
        // Only a takes a counted reference, but all three strings release one when the block ends,
        // because the static mark is gone by then. The shared empty body must survive these two
        // extra releases and still be handed out.
        String a("");
        a.impl()->setStatic(true);
        String b("");  // not counted while static, released counted below
        String c("");
        a.impl()->setStatic(false);
    }
    String again("");
    EXPECT_EQ(again.impl(), empty);
    EXPECT_GE(empty->refCount(), 1);
    EXPECT_EQ(again.length(), 0u);
}

}  // namespace
