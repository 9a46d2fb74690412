// The text builder and the reads built with it: one copy, the largest string, the native memory
// budget and the work interruption.
#include <gtest/gtest.h>

#include <string>

#include "DomTestSupport.h"
#include "dom/NamedNodeMap.h"
#include "dom/StringBuilder.h"
#include "dom/Text.h"
#include "platform/NativeMemoryBudget.h"
#include "platform/WorkInterruption.h"

using namespace domtest;

namespace {

namespace budget = NativeMemoryBudget;

int exhaustions = 0;
void countExhaustion() { ++exhaustions; }
bool alwaysStop() { return true; }

String repeated(char unit, size_t count)
{
    std::u16string units(count, static_cast<char16_t>(unit));
    return String(reinterpret_cast<const Utf16Unit*>(units.data()), units.size());
}

std::string narrow(const String& text)
{
    std::string out;
    for (unsigned i = 0; i < text.length(); ++i)
        out.push_back(static_cast<char>(text[i]));
    return out;
}

// A counting exhaustion handler; the default limit unless a test sets one.
class TextBuildsTest : public HTMLDocumentTest {
protected:
    void SetUp() override
    {
        HTMLDocumentTest::SetUp();
        exhaustions = 0;
        budget::install({ nullptr, &countExhaustion });
    }
    void TearDown() override
    {
        WorkInterruption::install(nullptr);
        budget::install({});
        budget::setLimit(0);
        HTMLDocumentTest::TearDown();
    }
};

TEST_F(TextBuildsTest, OnePieceIsSharedAndMorePiecesAreJoinedInOrder)
{
    StringBuilder none;
    EXPECT_TRUE(none.toString().isNull());
    StringBuilder empty;
    empty.append(String(""));
    EXPECT_EQ(empty.toString().impl(), StringData::empty());

    const String piece("only piece");
    const uint64_t withPiece = budget::used();
    StringBuilder one;
    one.append(String(""));
    one.append(piece);
    EXPECT_EQ(one.toString().impl(), piece.impl());

    StringBuilder several;
    several.append(piece);
    several.append(' ');
    several.append(String("and more"));
    several.append(String());
    EXPECT_EQ(several.length(), 19u);
    EXPECT_EQ(narrow(several.toString()), "only piece and more");
    EXPECT_TRUE(several.toString().isNull());  // left empty
    EXPECT_EQ(budget::used(), withPiece);
}

// A measured read of several pieces takes one block of the text's length, which becomes the
// body: the body counts it once, the builder's count given back.
TEST_F(TextBuildsTest, AMeasuredReadTakesOneBlockOfItsLength)
{
    CountedPtr<Element> div = element(document.get(), "div");
    const String text = repeated('t', 3000);
    ExceptionCode ec = 0;
    for (int i = 0; i < 3; ++i)
        div->appendChild(document->createTextNode(text), ec);
    const uint64_t beforeRead = budget::used();
    const String read = div->textContent();
    ASSERT_EQ(read.length(), 9000u);
    EXPECT_NE(read.impl(), text.impl());
    EXPECT_EQ(budget::used(), beforeRead + sizeof(StringData) + 9000 * sizeof(Utf16Unit));
    EXPECT_EQ(div->firstChild()->textContent().impl(), text.impl());
}

// 2049 text children sharing one body of 2^20 units: past the largest string. The read answers at
// once, before anything is copied.
TEST_F(TextBuildsTest, ReadsPastTheLargestStringAnswerAtOnce)
{
    CountedPtr<Element> script = element(document.get(), "div");
    const String body = repeated('x', size_t(1) << 20);
    ExceptionCode ec = 0;
    for (int i = 0; i < 2049; ++i)
        script->appendChild(document->createTextNode(body), ec);
    budget::setLimit(budget::used() + 1000);  // any copy would be refused and reported
    EXPECT_TRUE(script->textContent().isNull());
    StringBuilder measured;
    measured.reserveMore(StringData::kMaxLength + 1);
    EXPECT_TRUE(measured.stopped());
    EXPECT_EQ(exhaustions, 0);
}

TEST_F(TextBuildsTest, ABlockTheBudgetRefusesStopsTheBuildAndIsReported)
{
    const String a = repeated('a', 400);
    const String b = repeated('b', 400);
    budget::setLimit(budget::used() + 1000);
    StringBuilder builder;
    builder.append(a);
    builder.append(b);
    EXPECT_TRUE(builder.stopped());
    EXPECT_EQ(exhaustions, 1);
    builder.append(String("more"));
    EXPECT_TRUE(builder.toString().isNull());

    // A run that cannot be joined stays as it is.
    CountedPtr<Element> div = element(document.get(), "div");
    ExceptionCode ec = 0;
    div->appendChild(document->createTextNode(repeated('c', 400)), ec);
    div->appendChild(document->createTextNode(repeated('d', 400)), ec);
    budget::setLimit(budget::used() + 1000);
    div->normalize();
    EXPECT_EQ(div->childNodeCount(), 2u);
    EXPECT_EQ(static_cast<Text*>(div->firstChild())->length(), 400u);
}

// Long pieces are copied in steps with a question between them, short ones ask once per stride.
TEST_F(TextBuildsTest, ATerminationRequestedStopsTheBuild)
{
    WorkInterruption::install(&alwaysStop);
    StringBuilder longPieces;
    longPieces.append(String("a"));
    longPieces.append(repeated('l', 3 << 20));
    EXPECT_TRUE(longPieces.stopped());
    EXPECT_TRUE(longPieces.toString().isNull());

    StringBuilder shortPieces;
    int appended = 0;
    for (; appended < 100000 && !shortPieces.stopped(); ++appended)
        shortPieces.append(String("s"));
    EXPECT_LE(appended, 4096);
    EXPECT_EQ(exhaustions, 0);
}

// Counted by their document; one adopted by another document moves its count there.
TEST_F(TextBuildsTest, NodesCountInTheBudgetWhileTheyLive)
{
    const String data("t");
    const uint64_t before = budget::used();
    {
        CountedPtr<Element> div = element(document.get(), "div");
        CountedPtr<Text> text = document->createTextNode(data);
        EXPECT_EQ(budget::used(), before + 2 * Document::nodeBudgetBytes);
        CountedPtr<Document> other = TestHTMLDocument::create();
        CountedPtr<Element> moved = element(other.get(), "span");
        const uint64_t withMoved = budget::used();
        ExceptionCode ec = 0;
        div->appendChild(moved, ec);
        ASSERT_EQ(moved->document(), document.get());
        EXPECT_EQ(budget::used(), withMoved);
        other = nullptr;
        EXPECT_EQ(budget::used(), withMoved);
    }
    EXPECT_EQ(budget::used(), before);
}

// An element's attribute records count at a fixed size each, in the map that holds them and in
// its clones, and are given back as they go.
TEST_F(TextBuildsTest, AttributeRecordsCountWithTheirElement)
{
    CountedPtr<Element> source = element(document.get(), "p");
    ExceptionCode ec = 0;
    const InternedString names[] = { "a", "b", "c", "d" };  // bodies of their own, made first
    source->setAttribute(names[0], "v", ec);
    const uint64_t withOne = budget::used();
    for (int i = 1; i < 4; ++i)
        source->setAttribute(names[i], "v", ec);
    EXPECT_EQ(budget::used(), withOne + 3 * NamedNodeMap::attributeBudgetBytes);
    source->removeAttribute("d");
    EXPECT_EQ(budget::used(), withOne + 2 * NamedNodeMap::attributeBudgetBytes);
    const uint64_t beforeClone = budget::used();
    {
        CountedPtr<Node> clone = source->cloneNode(false);
        EXPECT_GE(budget::used(), beforeClone + Document::nodeBudgetBytes + 3 * NamedNodeMap::attributeBudgetBytes);
    }
    EXPECT_EQ(budget::used(), beforeClone);
}

}  // namespace
