/*
 * Checks that equal triples of prefix, local name and namespace lead to one counted record in a
 * process-wide set, and that the record leaves the set with its last holder. The set may already
 * hold other names, so tests read its size before and after a scope and compare the difference.
 * Further tests cover permanent names, the printed form and matching without the prefix.
 */
#include <gtest/gtest.h>

#include "DomTestSupport.h"
#include "dom/QualifiedNameSet.h"

using namespace domtest;

namespace {

class QualifiedNameTest : public DomTest {};

unsigned setSize()
{
    return processGlobalData()->qualifiedNames.size();
}

TEST_F(QualifiedNameTest, SameTripleSharesOneRecordThatTheLastReleaseFrees)
{
    unsigned before = setSize();
    {
        QualifiedName first(nullInterned, InternedString("shared"), InternedString("urn:a"));
        QualifiedName second(nullInterned, InternedString("shared"), InternedString("urn:a"));
        EXPECT_EQ(first.record(), second.record());
        EXPECT_EQ(first.record()->refCount, 2);
        EXPECT_EQ(setSize(), before + 1);
        // Copying a name adds a reference to the record it already has, taking the count from 2 to
        // 3.
        QualifiedName copy = first;
        EXPECT_EQ(copy.record()->refCount, 3);
    }
    EXPECT_EQ(setSize(), before);
    QualifiedNameSet::Components key = { nullptr, InternedString("shared").impl(), InternedString("urn:a").impl() };
    EXPECT_EQ(processGlobalData()->qualifiedNames.find(key), nullptr);
}

TEST_F(QualifiedNameTest, EmptyAndNullNamespaceAreTheSameRecord)
{
    // An empty namespace is turned into null when the name is made, so both constructions reach
    // one record and the namespace reads back as null.
    QualifiedName withEmpty(nullInterned, InternedString("a"), emptyInterned);
    QualifiedName withNull(nullInterned, InternedString("a"), nullInterned);
    EXPECT_EQ(withEmpty, withNull);
    EXPECT_TRUE(withEmpty.namespaceURI().isNull());
}

TEST_F(QualifiedNameTest, PermanentNameIsNeitherCountedNorFreed)
{
    QualifiedName name(nullInterned, InternedString("lasting"), nullInterned);
    name.setPermanent(true);
    // Each pass finds the existing record and releases it again; while the name is permanent
    // neither step changes the count, which stays at 1.
    for (int i = 0; i < 3; ++i) {
        QualifiedName again(nullInterned, InternedString("lasting"), nullInterned);
        EXPECT_EQ(again.record(), name.record());
    }
    EXPECT_EQ(name.record()->refCount, 1);
    // Counting is switched on again before the name goes out of scope, so its release can free the
    // record and later tests find the set as it was.
    name.setPermanent(false);
}

TEST_F(QualifiedNameTest, ToStringForms)
{
    struct Case {
        const char* prefix;
        const char* local;
        const char* expected;
    } cases[] = {
        { nullptr, "div", "div" },
        { "v", "shape", "v:shape" },
        { "", "x", ":x" },
    };
    for (const Case& c : cases) {
        // Null and empty prefixes differ: null prints the local name alone, while an empty one
        // still prints its colon, giving ":x".
        InternedString prefix = c.prefix ? InternedString(c.prefix) : nullInterned;
        QualifiedName name(prefix, InternedString(c.local), xhtmlNamespaceInterned);
        EXPECT_EQ(utf8(name.toString()), c.expected);
    }
}

TEST_F(QualifiedNameTest, MatchesIgnoresThePrefix)
{
    QualifiedName plain(nullInterned, InternedString("shape"), InternedString("urn:v"));
    QualifiedName prefixed(InternedString("v"), InternedString("shape"), InternedString("urn:v"));
    QualifiedName otherNamespace(nullInterned, InternedString("shape"), nullInterned);
    // Equality includes the prefix, so these two are different records; matches() looks at local
    // name and namespace alone.
    EXPECT_NE(plain, prefixed);
    EXPECT_TRUE(plain.matches(prefixed));
    EXPECT_FALSE(plain.matches(otherNamespace));
}

TEST_F(QualifiedNameTest, AnyNameHasTheStarNamespace)
{
    const QualifiedName& any = anyQualifiedName();
    EXPECT_TRUE(any.prefix().isNull());
    EXPECT_EQ(any.localName(), starInterned);
    EXPECT_EQ(any.namespaceURI(), starInterned);
    EXPECT_FALSE(any.namespaceURI().isNull());
}

TEST_F(QualifiedNameTest, ManyNamesGrowAndShrinkTheSet)
{
    unsigned before = setSize();
    {
        std::vector<QualifiedName> names;
        for (int i = 0; i < 500; ++i)
            names.emplace_back(nullInterned, InternedString(String::number(i)), nullInterned);
        EXPECT_EQ(setSize(), before + 500);
        // The decimal strings are all different, hence 500 new records. Looking each one up again
        // shows that growing the set lost none of them.
        for (int i = 0; i < 500; ++i) {
            QualifiedName again(nullInterned, InternedString(String::number(i)), nullInterned);
            EXPECT_EQ(again, names[i]);
        }
    }
    EXPECT_EQ(setSize(), before);
}

// The any-name and the atoms are made again after a teardown.
TEST(QualifiedNameCycles, ReinitialisationAfterTeardownWorks)
{
    for (int cycle = 0; cycle < 2; ++cycle) {
        // No fixture is used here, because the test runs start-up and teardown itself.
        startUp();
        EXPECT_EQ(anyQualifiedName().localName(), starInterned);
        EXPECT_TRUE(XmlNamespaceAtom::value().isNull());
        EXPECT_TRUE(HTMLNames::idAttr().localName() == "id");
        tearDown();
    }
}

}  // namespace
