#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DomTestSupport.h"
#include "dom/EntityReference.h"
#include "dom/EqualElementSearch.h"
#include "dom/Text.h"

using namespace domtest;

namespace {

// A document whose root holds, in order: a twin pair of a elements (attribute t, text x), a b
// element holding an entity reference and a chain of three c elements.
class EqualElementSearchTest : public DomTest {
protected:
    void SetUp() override
    {
        DomTest::SetUp();
        document = Document::create(nullptr, false);
        root = make("r");
        document->parserAddChild(root);
        firstTwin = addTwin(root.get());
        secondTwin = addTwin(root.get());
        withEntity = make("b");
        withEntity->parserAddChild(EntityReference::create(document.get(), "amp"));
        root->parserAddChild(withEntity);
        chainTop = make("c");
        root->parserAddChild(chainTop);
        chainMiddle = chainTop->parserAddChild(make("c"));
        chainBottom = chainMiddle->parserAddChild(make("c"));
    }
    void TearDown() override
    {
        root = withEntity = chainTop = nullptr;
        document = nullptr;
        DomTest::TearDown();
    }
    CountedPtr<Element> make(const char* name)
    {
        return Element::create(QualifiedName(nullInterned, InternedString(name), nullInterned), document.get());
    }
    Element* addTwin(ContainerNode* parent)
    {
        CountedPtr<Element> twin = make("a");
        twin->setAttribute("t", "1", ec);
        twin->parserAddChild(document->createTextNode("x"));
        parent->parserAddChild(twin);
        return twin.get();
    }

    ExceptionCode ec = 0;
    CountedPtr<Document> document;
    CountedPtr<Element> root, withEntity, chainTop;
    Element* firstTwin = nullptr;
    Element* secondTwin = nullptr;
    ContainerNode* chainMiddle = nullptr;
    ContainerNode* chainBottom = nullptr;
};

TEST_F(EqualElementSearchTest, FindsTheFirstEqualElementOfTheTree)
{
    auto copyOf = [](Node* node) { return CountedPtr<Element>(static_cast<Element*>(node->cloneNode(true).get())); };
    const struct {
        const char* name;
        std::function<CountedPtr<Element>()> target;
        std::function<Element*()> found;  // null: the target itself
    } cases[] = {
        { "second twin", [&] { return secondTwin; }, [&] { return firstTwin; } },
        { "first twin", [&] { return firstTwin; }, nullptr },
        { "copy of a twin", [&] { return copyOf(secondTwin); }, [&] { return firstTwin; } },
        { "other value",
          [&] {
              CountedPtr<Element> copy = copyOf(firstTwin);
              copy->setAttribute("t", "2", ec);
              return copy;
          },
          [] { return nullptr; } },
        { "other entity (same shape)",
          [&] {
              CountedPtr<Element> other = make("b");
              other->parserAddChild(EntityReference::create(document.get(), "lt"));
              return other;
          },
          [] { return nullptr; } },
        { "copy of the entity", [&] { return copyOf(withEntity.get()); }, [&] { return withEntity.get(); } },
        { "middle of the chain", [&] { return static_cast<Element*>(chainMiddle); }, nullptr },
        { "lone c", [&] { return make("c"); }, [&] { return static_cast<Element*>(chainBottom); } },
        { "other tag", [&] { return make("d"); }, [] { return nullptr; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountedPtr<Element> target = c.target();
        Element* expected = c.found ? c.found() : target.get();
        EXPECT_EQ(firstEqualElement(document.get(), target.get()), expected);
    }
}

// An element in the tree of another document is searched for in the one given.
TEST_F(EqualElementSearchTest, AnElementOutsideTheTreeIsComparedWithEveryElement)
{
    CountedPtr<Document> other = Document::create(nullptr, false);
    CountedPtr<Element> otherRoot = Element::create(QualifiedName(nullInterned, InternedString("r"), nullInterned), other.get());
    other->parserAddChild(otherRoot);
    CountedPtr<Element> twin = Element::create(QualifiedName(nullInterned, InternedString("a"), nullInterned), other.get());
    twin->setAttribute("t", "1", ec);
    twin->parserAddChild(other->createTextNode("x"));
    otherRoot->parserAddChild(twin);
    EXPECT_EQ(firstEqualElement(document.get(), twin.get()), firstTwin);
    EXPECT_EQ(firstEqualElement(other.get(), twin.get()), twin.get());
    EXPECT_EQ(firstEqualElement(other.get(), secondTwin), twin.get());
}

// isEqualNode meets each attribute with the first attribute of the other element that has its
// local name and namespace: an element whose "a" and p:a="1" both meet p:a="1" is equal to one
// whose own "a" differs, with maps searched in turn and indexed ones, on the element or below it;
// asked on the element whose "a" differs, it is not, and that element, in the tree, is equal to
// no element, not even to itself.
TEST_F(EqualElementSearchTest, AttributesSharingALocalNameMeetTheFirstOfTheOther)
{
    auto spread = [&](Element* e, unsigned count, const char* last) {
        e->setAttributeNS("", "p:a", "1", ec);
        for (unsigned i = 1; i + 1 < count; ++i)
            e->setAttribute(("n" + std::to_string(i)).c_str(), "v", ec);
        e->setAttribute("a", last, ec);
    };
    const struct {
        unsigned count;
        bool below;
        const char* inTreeLast;
        const char* ownLast;
        bool found;
    } cases[] = {
        { 2, false, "2", "1", true },  { 11, false, "2", "1", true }, { 2, true, "2", "1", true },
        { 11, true, "2", "1", true },  { 2, false, "1", "2", false }, { 11, true, "1", "2", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.below ? " below" : "") + " own " + c.ownLast);
        CountedPtr<Element> inTree = make("s");
        spread(inTree.get(), c.count, c.inTreeLast);
        CountedPtr<Element> own = make("s");
        spread(own.get(), c.count, c.ownLast);
        CountedPtr<Element> placed = inTree;
        CountedPtr<Element> target = own;
        if (c.below) {
            placed = make("h");
            placed->parserAddChild(inTree);
            target = make("h");
            target->parserAddChild(own);
        }
        root->parserAddChild(placed);
        EXPECT_EQ(target->isEqualNode(placed.get()), c.found);
        EXPECT_EQ(firstEqualElement(document.get(), target.get()), c.found ? placed.get() : nullptr);
        const bool equalToItself = std::string(c.inTreeLast) == "1";
        EXPECT_EQ(firstEqualElement(document.get(), placed.get()), equalToItself ? placed.get() : nullptr);
        root->removeChild(placed.get(), ec);
    }
}

}  // namespace
