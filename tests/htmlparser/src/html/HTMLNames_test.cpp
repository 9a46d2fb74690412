/*
 * Checks the tables of HTML tag and attribute names: how they share strings and records with names
 * built by hand, which tags they list, and that they can be taken down and made again. The set of
 * qualified names belongs to the whole process, so the tests compare its size with one taken
 * beforehand, not with a fixed number. The test that calls teardown calls init again before it
 * ends. The last test uses no fixture, because it runs start-up and shutdown itself.
 */
#include <gtest/gtest.h>

#include "htmlparser/src/dom/DomTestSupport.h"
#include "html/ElementFactory.h"
#include "html/HTMLDocument.h"
#include "html/HTMLElement.h"
#include "html/HTMLNames.h"

namespace {

using namespace domtest;

// A name that finds an existing record leaves this number alone; a new record raises it.
unsigned qualifiedNameCount()
{
    return processGlobalData()->qualifiedNames.size();
}

class HTMLNamesTest : public DomTest {};

TEST_F(HTMLNamesTest, InterningATableNameGivesTheConstantWithoutCounting)
{
    const QualifiedName& div = HTMLNames::divTag();
    int countBefore = div.record()->refCount;
    unsigned namesBefore = qualifiedNameCount();
    {
        // The block ends this name's life before the count is read again, so an unmatched release
        // would show as well as an unmatched reference.
        QualifiedName again(nullInterned, InternedString("div"), xhtmlNamespaceInterned);
        EXPECT_EQ(again, div);
        EXPECT_EQ(div.record()->refCount, countBefore);
    }
    EXPECT_EQ(div.record()->refCount, countBefore);
    EXPECT_EQ(qualifiedNameCount(), namesBefore);
    EXPECT_TRUE(div.prefix().isNull());
    EXPECT_EQ(div.namespaceURI(), xhtmlNamespaceInterned);
}

TEST_F(HTMLNamesTest, TagAndAttributeOfOneLocalNameShareTheString)
{
    // The two differ by namespace: the tag carries the XHTML one, the attribute none.
    EXPECT_NE(HTMLNames::titleTag(), HTMLNames::titleAttr());
    EXPECT_EQ(HTMLNames::titleTag().localName(), HTMLNames::titleAttr().localName());
    EXPECT_TRUE(HTMLNames::titleAttr().namespaceURI().isNull());
    EXPECT_TRUE(HTMLNames::titleTag().localName().impl()->isStatic());
}

TEST_F(HTMLNamesTest, ColonAndDashNamesKeepThemInTheLocalName)
{
    // The colon does not split the name into prefix and local name. The C++ identifier has an
    // underscore because it can hold neither a colon nor a dash.
    EXPECT_TRUE(HTMLNames::v_strokeTag().localName() == "v:stroke");
    EXPECT_TRUE(HTMLNames::v_strokeTag().prefix().isNull());
    EXPECT_TRUE(HTMLNames::accept_charsetAttr().localName() == "accept-charset");
    EXPECT_EQ(HTMLNames::starTag().localName(), starInterned);
}

TEST_F(HTMLNamesTest, KnownTagsRunFromAToVideo)
{
    uint64_t count = 0;
    const QualifiedName* const* tags = HTMLNameTables::getHTMLTags(count);
    ASSERT_EQ(count, 114u);
    EXPECT_EQ(*tags[0], HTMLNames::aTag());
    EXPECT_EQ(*tags[count - 1], HTMLNames::videoTag());
    bool strokeAfterBody = false;
    for (uint64_t i = 0; i < count; ++i) {
        // These four have constants of their own but are left out of the list of known tags.
        EXPECT_NE(*tags[i], HTMLNames::starTag());
        EXPECT_NE(*tags[i], HTMLNames::wbrTag());
        EXPECT_NE(*tags[i], HTMLNames::xmpTag());
        EXPECT_NE(*tags[i], HTMLNames::xmlTag());
        // Reads two entries past body, which needs at least two tags to follow it in the list.
        if (*tags[i] == HTMLNames::bodyTag())
            strokeAfterBody = *tags[i + 1] == HTMLNames::v_strokeTag() && *tags[i + 2] == HTMLNames::v_shapeTag();
    }
    EXPECT_TRUE(strokeAfterBody);
}

TEST_F(HTMLNamesTest, SecondInitChangesNothing)
{
    const QualifiedName* div = &HTMLNames::divTag();
    unsigned namesBefore = qualifiedNameCount();
    HTMLNameTables::init();
    // The address is compared, not just the value: references handed out before the second call
    // must stay good.
    EXPECT_EQ(&HTMLNames::divTag(), div);
    EXPECT_EQ(qualifiedNameCount(), namesBefore);
}

TEST_F(HTMLNamesTest, TeardownRemovesEveryNameAndKeepsTheInternedConstants)
{
    unsigned namesBefore = qualifiedNameCount();
    HTMLNameTables::teardown();
    // Each tag and each attribute has a record of its own, so the set shrinks by the sum of both
    // counts.
    EXPECT_EQ(qualifiedNameCount(), namesBefore - HTMLNames::tagCount - HTMLNames::attrCount);
    for (const InternedString* constant : { &starInterned, &keygenInterned, &xmlInterned }) {
        ASSERT_FALSE(constant->isNull());
        EXPECT_TRUE(constant->impl()->isStatic());
    }
    HTMLNameTables::init();
    EXPECT_EQ(qualifiedNameCount(), namesBefore);
}

// Start and stop twice, making factory elements named by the tables each time.
TEST(HTMLNamesCycles, TablesAreMadeAgainAfterTeardown)
{
    for (int cycle = 0; cycle < 2; ++cycle) {
        startUp();
        ElementFactory::init();
        {
            // The inner block releases the document and its elements before tearDown takes away
            // the names they use.
            CountedPtr<Document> document = HTMLDocument::create();
            CountedPtr<Element> div = document->createElement(HTMLNames::divTag(), false);
            EXPECT_EQ(static_cast<HTMLElement*>(div.get())->tagPriority(), 5);
            ExceptionCode ec = 0;
            div->setAttributeQName(HTMLNames::idAttr(), InternedString("x"), ec);
            document->appendChild(div, ec);
            EXPECT_EQ(div->tagQName(), HTMLNames::divTag());
        }
        tearDown();
    }
}

}  // namespace
