/*
 * Covers the string hash, interned strings and the table behind them. Interning turns equal
 * characters into one shared body, so names can be compared by pointer. The tests check which body
 * ends up in the table, how references are counted and when an entry leaves. Those on
 * InternedStringTable use a table of their own, so that its size and key count can be predicted
 * exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "dom/ProcessGlobalData.h"
#include "os/heap.h"
#include "platform/InternedString.h"
#include "platform/StringHasher.h"

namespace {

TEST(StringHasher, KnownVectorsAndWidenedBytes) {
    EXPECT_EQ(StringHasher::hash(static_cast<const Utf16Unit*>(nullptr), 0), 0x04ec889eu);
    EXPECT_EQ(StringHasher::hash(u"abc", 3), 0xcc946882u);
    EXPECT_EQ(StringHasher::hash(""), 0x04ec889eu);
    EXPECT_EQ(StringHasher::hash("abc"), 0xcc946882u);
    const char bytes[] = "\x80\xFFz";
    const Utf16Unit units[] = {0x80, 0xFF, u'z'};
    // Bytes must widen as unsigned values: 0x80 becomes the unit 0x0080 and not 0xFF80. Otherwise
    // the same name would hash differently as bytes and as units.
    EXPECT_EQ(StringHasher::hash(bytes), StringHasher::hash(units, 3));
    EXPECT_EQ(String("abc").hash(), 0xcc946882u);
    EXPECT_EQ(String("").impl()->existingHash(), 0x04ec889eu);  // set when the empty body is made
}

TEST(InternedString, SameCharactersGiveTheSameBody) {
    InternedString fromBytes("sameBodyName");
    InternedString fromUnits(u"sameBodyName", 12);
    InternedString fromTerminatedUnits(u"sameBodyName");
    String body("sameBodyName");
    InternedString fromBody(body);
    EXPECT_EQ(fromBytes.impl(), fromUnits.impl());
    EXPECT_EQ(fromBytes.impl(), fromTerminatedUnits.impl());
    EXPECT_EQ(fromBytes.impl(), fromBody.impl());
    EXPECT_NE(body.impl(), fromBody.impl());  // the table already had an entry
    EXPECT_TRUE(fromBytes.impl()->inInternedTable());
    EXPECT_TRUE(fromBytes == fromBody);
    EXPECT_TRUE(fromBytes == "sameBodyName");
    EXPECT_FALSE(fromBytes == "sameBody");
}

TEST(InternedString, AnInsertedBodyBecomesTheEntry) {
    String body("insertedItself");
    InternedString interned(body);
    EXPECT_EQ(interned.impl(), body.impl());
    EXPECT_TRUE(body.impl()->inInternedTable());
    // The two references are |body| and |interned|. The table holds none of its own, which is why
    // an entry can disappear with its last user.
    EXPECT_EQ(body.impl()->refCount(), 2);
    InternedString again(interned.impl());  // already interned: no lookup, one more reference
    EXPECT_EQ(again.impl(), body.impl());
    EXPECT_EQ(body.impl()->refCount(), 3);
}

TEST(InternedString, NullAndEmpty) {
    EXPECT_TRUE(InternedString(static_cast<const char*>(nullptr)).isNull());
    // A null pointer gives a null string whatever length comes with it.
    EXPECT_TRUE(InternedString(static_cast<const Utf16Unit*>(nullptr), 3).isNull());
    EXPECT_TRUE(InternedString(static_cast<StringData*>(nullptr)).isNull());
    InternedString emptyBytes("");
    InternedString zeroUnits(u"x", 0);
    // Without a length the text ends at the first NUL, so the "x" is not seen and the result is
    // the shared empty body.
    InternedString leadingNul(u"\0x");
    EXPECT_EQ(emptyBytes.impl(), StringData::empty());
    EXPECT_EQ(zeroUnits.impl(), StringData::empty());
    EXPECT_EQ(leadingNul.impl(), StringData::empty());
    EXPECT_FALSE(emptyBytes.impl()->inInternedTable());
    // Pins how the comparison with a C string treats a name without characters: it equals a null
    // pointer, as a null name does, but not "".
    EXPECT_FALSE(emptyBytes == "");
    EXPECT_TRUE(emptyBytes == static_cast<const char*>(nullptr));
    EXPECT_TRUE(InternedString() == static_cast<const char*>(nullptr));
}

TEST(InternedString, ReleasedNamesLeaveTheTable) {
    InternedStringTable& table = processGlobalData()->internedStrings;
    // This table belongs to the whole process and may already hold names, so the test compares
    // against the count at its start.
    int keys = table.keyCount();
    StringData* first;
    {
        InternedString name("shortLivedName");
        first = name.impl();
        EXPECT_EQ(table.keyCount(), keys + 1);
    }
    EXPECT_EQ(table.keyCount(), keys);
    InternedString again("shortLivedName");
    EXPECT_EQ(table.keyCount(), keys + 1);
    EXPECT_TRUE(again.impl()->inInternedTable());
    (void)first;  // may be reused by the allocator, so only the count tells
}

std::string nameNumber(int i) {
    return "growthName" + std::to_string(i);
}

// A table doubles when twice its keys reach its size, and halves when six times its keys fall
// below it. The gap between both limits keeps a few additions and removals from resizing it back
// and forth.
TEST(InternedStringTable, GrowsAtHalfAndShrinksBelowASixth) {
    InternedStringTable table;
    EXPECT_EQ(table.tableSize(), 0);
    Vector<String> bodies;
    for (int i = 0; i < 31; ++i) {
        std::string name = nameNumber(i);
        // add() returns a body with a reference for the caller, and adoptBody() takes that over
        // without counting again. |bodies| keeps the strings alive, since remove() is given the
        // body itself.
        bodies.append(String::adoptBody(table.add(name.c_str(), static_cast<unsigned>(name.size()))));
    }
    // 31 keys still fit, as 31 * 2 = 62 is below 64.
    EXPECT_EQ(table.tableSize(), 64);
    std::string name = nameNumber(31);
    bodies.append(String::adoptBody(table.add(name.c_str(), static_cast<unsigned>(name.size()))));
    EXPECT_EQ(table.tableSize(), 128);  // 32 * 2 >= 64
    EXPECT_EQ(table.keyCount(), 32);

    // Ten removals leave 22 keys, and 22 * 6 = 132 is not below 128, so the size holds.
    for (int i = 31; i >= 22; --i) {
        table.remove(bodies[i].impl());
        EXPECT_EQ(table.tableSize(), 128) << i;
    }
    table.remove(bodies[21].impl());  // leaves 21: 21 * 6 < 128
    EXPECT_EQ(table.tableSize(), 64);
    // Shrinking moves the remaining keys into a new table, which leaves the deleted marks behind.
    EXPECT_EQ(table.deletedCount(), 0);
    for (int i = 20; i >= 0; --i)
        table.remove(bodies[i].impl());
    EXPECT_EQ(table.tableSize(), 64);  // never below 64
    EXPECT_EQ(table.keyCount(), 0);
}

TEST(InternedStringTable, ManyDeletedSlotsRebuildAtTheSameSize) {
    InternedStringTable table;
    String keeper = String::adoptBody(table.add("keeper", 6));
    // At most two keys are present at a time, so the table has no reason to grow. Only the marks
    // left by removed names pile up, and a rebuild at the same size has to clear them.
    for (int i = 0; i < 40; ++i) {
        std::string name = nameNumber(i);
        String body = String::adoptBody(table.add(name.c_str(), static_cast<unsigned>(name.size())));
        table.remove(body.impl());
        EXPECT_EQ(table.tableSize(), 64);
    }
    // Forty names were removed, so a count below 32 shows that marks were cleared on the way.
    EXPECT_LT(table.deletedCount(), 32);
    EXPECT_EQ(table.keyCount(), 1);
    // Finding the same body again shows that the rebuild carried the live key over.
    String found = String::adoptBody(table.add("keeper", 6));
    EXPECT_EQ(found.impl(), keeper.impl());
    table.remove(keeper.impl());
}

TEST(InternedStringTable, FilledWhileNoRebuildCouldBeHadGrowsOnceTheHeapGives) {
    Vector<String> bodies;
    for (int i = 0; i < 64; ++i)
        bodies.append(String(nameNumber(i).c_str()));
    InternedStringTable table;  // after the bodies, which outlive it
    int added = 0;
    // The first add makes the 64 slots while memory can still be had. The temporary String drops
    // the reference that add() returned; |bodies| keeps its own.
    String::adoptBody(table.add(bodies[added++].impl()));
    EXPECT_EQ(table.tableSize(), 64);
    OS::setHeapFailureOnThisThread(0);  // every rebuild refused; the bodies need no memory
    try {
        // Refused growth does not fail an add as long as a spare slot is left, so the table fills
        // far beyond half. |added| rises only after an add has returned, so the one that throws is
        // not counted.
        while (added < 64) {
            String::adoptBody(table.add(bodies[added].impl()));
            ++added;
        }
    } catch (const std::bad_alloc&) {
    }
    // Allocation is allowed again before the checks, which may need memory themselves, as the next
    // add does.
    OS::setHeapFailureOnThisThread(-1);
    EXPECT_EQ(added, 63) << "one slot stays empty";
    EXPECT_EQ(table.tableSize(), 64);
    // The refused body now goes in: the failed attempt left the table usable, and growth makes
    // room for all 64 keys.
    String entry = String::adoptBody(table.add(bodies[added].impl()));
    EXPECT_EQ(entry.impl(), bodies[added].impl());
    EXPECT_GT(table.tableSize(), 64);
    EXPECT_EQ(table.keyCount(), 64);
}

TEST(InternedStringTable, RemovingTakesOnlyThatBody) {
    InternedStringTable table;
    String entry = String::adoptBody(table.add("twin", 4));
    String lookalike("twin");
    // |lookalike| has the same characters but a body of its own. Removal goes by identity, so the
    // entry stays until its own body is passed.
    table.remove(lookalike.impl());
    EXPECT_EQ(table.keyCount(), 1);
    table.remove(entry.impl());
    EXPECT_EQ(table.keyCount(), 0);
}

TEST(InternedString, ConstantsLiveBetweenInitAndDestroyStatics) {
    // The second cycle shows that the constants can be set up again after they were destroyed.
    for (int cycle = 0; cycle < 2; ++cycle) {
        InternedString::init();
        EXPECT_TRUE(nullInterned.isNull());
        EXPECT_EQ(emptyInterned.impl(), StringData::empty());
        EXPECT_TRUE(textInterned == "#text");
        EXPECT_TRUE(xmlnsNamespaceInterned == "http://www.w3.org/2000/xmlns/");
        // Both names stand for the same address, so interning gives them one body.
        EXPECT_EQ(xhtmlNamespaceInterned.impl(), htmlNamespaceInterned.impl());
        EXPECT_TRUE(textInterned.impl()->isStatic());
        EXPECT_TRUE(StringData::empty()->isStatic());
        // Interning the same characters later finds the constant's body instead of making a second
        // one.
        EXPECT_EQ(InternedString("#text").impl(), textInterned.impl());
        StringData* text = textInterned.impl();
        int count = text->refCount();
        { String copy = textInterned; }
        EXPECT_EQ(text->refCount(), count);  // static: never counted
        InternedString::destroyStatics();
        EXPECT_TRUE(textInterned.isNull());
        // The empty body can still be asked for after the constants are gone, but it is no longer
        // marked static.
        EXPECT_FALSE(StringData::empty()->isStatic());
    }
}

}  // namespace
