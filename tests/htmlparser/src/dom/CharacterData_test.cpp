/*
 * Exercises the character data nodes, Text, Comment and CDATASection, through a document made anew
 * for each test: edits by offset, null data, white space, splitting, length limits, names and
 * clones. Failures are reported through an ExceptionCode argument, and the tests also check that a
 * failed call leaves the node's data as it was.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DomTestSupport.h"
#include "dom/Comment.h"
#include "dom/Text.h"

using namespace domtest;

namespace {

class CharacterDataTest : public DomTest {
protected:
    void SetUp() override
    {
        DomTest::SetUp();
        document = Document::create(nullptr, false);
    }
    void TearDown() override
    {
        // Released before the base class tears down, the reverse of the order in SetUp.
        document = nullptr;
        DomTest::TearDown();
    }
    CountedPtr<Document> document;
};

// The edits run in order on one node, each starting from the result of the one before: hello,
// hello!, Jello!, Je, Jell.
TEST_F(CharacterDataTest, EditsAndTheirOffsetChecks)
{
    CountedPtr<Text> text = document->createTextNode("hello");
    ExceptionCode ec = 0;
    // An offset equal to the length is valid, one beyond it is not: 5 works on "hello", 7 fails on
    // "hello!". The huge count must be cut to what is left, because 2 + 4294967295 would wrap to 1
    // in 32 bits.
    struct Case {
        const char* label;
        std::function<void(ExceptionCode&)> edit;
        const char* expected;
        ExceptionCode code;
    } cases[] = {
        { "insert at the end", [&](ExceptionCode& c) { text->insertData(5, "!", c); }, "hello!", 0 },
        { "insert past the end", [&](ExceptionCode& c) { text->insertData(7, "?", c); }, "hello!", INDEX_SIZE_ERR },
        { "replace", [&](ExceptionCode& c) { text->replaceData(0, 1, "J", c); }, "Jello!", 0 },
        { "delete a huge count", [&](ExceptionCode& c) { text->deleteData(2, 4294967295u, c); }, "Je", 0 },
        { "delete past the end", [&](ExceptionCode& c) { text->deleteData(3, 1, c); }, "Je", INDEX_SIZE_ERR },
        { "append", [&](ExceptionCode&) { text->appendData("ll"); }, "Jell", 0 },
    };
    for (const Case& c : cases) {
        ExceptionCode code = 0;
        c.edit(code);
        EXPECT_EQ(code, c.code) << c.label;
        EXPECT_EQ(utf8(text->data()), c.expected) << c.label;
    }
    // At the end of the data the answer is an empty string; past the end it is a null string with
    // an error. Callers can tell the two apart by isNull().
    EXPECT_TRUE(text->substringData(4, 3, ec).isEmpty());
    EXPECT_FALSE(text->substringData(4, 3, ec).isNull());
    EXPECT_EQ(ec, 0);
    EXPECT_TRUE(text->substringData(5, 1, ec).isNull());
    EXPECT_EQ(ec, INDEX_SIZE_ERR);
    EXPECT_EQ(utf8(text->substringData(1, 2, ec)), "el");
}

// A null string is stored as an empty one, both on creation and in setData().
TEST_F(CharacterDataTest, DataIsNeverNull)
{
    CountedPtr<Comment> comment = document->createComment(String());
    EXPECT_FALSE(comment->data().isNull());
    CountedPtr<Text> text = document->createTextNode("x");
    text->setData(String());
    EXPECT_FALSE(text->data().isNull());
    EXPECT_TRUE(text->data().isEmpty());
    String same("same");
    text->setData(same);
    text->setData(String("same"));
    // Setting equal text keeps the string already stored, which the pointer comparison shows.
    EXPECT_EQ(text->data().impl(), same.impl());
}

// Empty data counts as white space, and so does a vertical tab, but a no-break space doesn't. That
// one is built from a zero-terminated array of units.
TEST_F(CharacterDataTest, ContainsOnlyWhitespace)
{
    const Utf16Unit noBreakSpace[] = { 0xA0, 0 };
    struct Case {
        String data;
        bool expected;
    } cases[] = {
        { String(""), true }, { String(" \t\n\r\x0b\x0c"), true }, { String(noBreakSpace), false }, { String(" a "), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(document->createTextNode(c.data)->containsOnlyWhitespace(), c.expected);
}

// The node keeps the units before the offset, and a new node with the rest goes in directly after
// it, here before the comment. Both ends are valid offsets: 0 leaves the first node empty, 3 of
// "abc" leaves the new one empty, and 4 fails without touching the data.
TEST_F(CharacterDataTest, SplitText)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> parent = document->createElement("p", ec);
    CountedPtr<Text> text = document->createTextNode("abc");
    parent->appendChild(text, ec);
    parent->appendChild(document->createComment("after"), ec);

    CountedPtr<Text> tail = text->splitText(0, ec);
    EXPECT_EQ(ec, 0);
    EXPECT_TRUE(text->data().isEmpty());
    EXPECT_EQ(utf8(tail->data()), "abc");
    EXPECT_EQ(text->nextSibling(), tail.get());
    EXPECT_EQ(tail->nextSibling()->nodeType(), Node::COMMENT_NODE);

    CountedPtr<Text> end = tail->splitText(3, ec);
    EXPECT_EQ(utf8(tail->data()), "abc");
    EXPECT_TRUE(end->data().isEmpty());
    EXPECT_EQ(tail->splitText(4, ec), nullptr);
    EXPECT_EQ(ec, INDEX_SIZE_ERR);
    EXPECT_EQ(utf8(tail->data()), "abc");

    // With no parent there is nowhere to insert the new node, yet the split still takes place and
    // the caller holds the tail.
    CountedPtr<Text> loose = document->createTextNode("xy");
    CountedPtr<Text> looseTail = loose->splitText(1, ec);
    EXPECT_EQ(looseTail->parentNode(), nullptr);
    EXPECT_EQ(utf8(loose->data()), "x");

    // The new node has the kind of the one that was split.
    CountedPtr<CDATASection> cdata = document->createCDATASection("cd", ec);
    EXPECT_EQ(cdata->splitText(1, ec)->nodeType(), Node::CDATA_SECTION_NODE);

    // A parent that refuses the new node answers null; the text stays whole, its tail not lost.
    CountedPtr<Text> refused = document->createTextNode("uv");
    // parserAddChild puts the text directly under the document, a place where the insertion made
    // by splitText is refused.
    document->parserAddChild(refused);
    EXPECT_EQ(refused->splitText(1, ec), nullptr);
    EXPECT_EQ(ec, HIERARCHY_REQUEST_ERR);
    EXPECT_EQ(utf8(refused->data()), "uv");
    EXPECT_EQ(refused->nextSibling(), nullptr);
}

// The count passed by reference says how many units are still to be taken, and each call lowers it
// by what it took: 100000 - 65536 = 34464, then 0. A caller can therefore repeat the call until it
// reaches 0. With 0 left the node is empty, even for a text of three units.
TEST_F(CharacterDataTest, CreateWithLengthLimitSplitsLongText)
{
    std::u16string units(100000, u'x');
    String text(units.data(), units.size());
    unsigned left = text.length();
    CountedPtr<Text> first = Text::createWithLengthLimit(document.get(), text, left, 65536);
    EXPECT_EQ(first->length(), 65536u);
    EXPECT_EQ(left, 34464u);
    CountedPtr<Text> second = Text::createWithLengthLimit(document.get(), text, left, 65536);
    EXPECT_EQ(second->length(), 34464u);
    EXPECT_EQ(left, 0u);
    CountedPtr<Text> nothingLeft = Text::createWithLengthLimit(document.get(), String("abc"), left, 65536);
    EXPECT_EQ(nothingLeft->length(), 0u);
    unsigned whole = 3;
    EXPECT_EQ(utf8(Text::createWithLengthLimit(document.get(), String("abc"), whole, 65536)->data()), "abc");
    EXPECT_EQ(whole, 0u);
}

// Text and comment names are the shared interned strings, so their pointers are compared. A CDATA
// section also answers true to isTextNode(), so only nodeType() tells it from plain text, and a
// clone must keep that type.
TEST_F(CharacterDataTest, NamesAndClones)
{
    ExceptionCode ec = 0;
    CountedPtr<Text> text = document->createTextNode("t");
    CountedPtr<Comment> comment = document->createComment("c");
    CountedPtr<CDATASection> cdata = document->createCDATASection("d", ec);
    EXPECT_EQ(text->nodeName().impl(), textInterned.impl());
    EXPECT_EQ(comment->nodeName().impl(), commentInterned.impl());
    EXPECT_EQ(utf8(cdata->nodeName()), "#cdata-section");
    EXPECT_TRUE(text->isTextNode());
    EXPECT_TRUE(cdata->isTextNode());
    EXPECT_FALSE(comment->isTextNode());
    EXPECT_TRUE(comment->isCommentNode());
    EXPECT_EQ(cdata->cloneNode(false)->nodeType(), Node::CDATA_SECTION_NODE);
    EXPECT_EQ(utf8(comment->cloneNode(true)->nodeValue()), "c");
}

}  // namespace
