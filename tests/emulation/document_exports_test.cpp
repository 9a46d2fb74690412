// The document and DOM-walking exports on parsed pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "css/StyleSheetList.h"
#include "dom/Document.h"
#include "emulation/support/recorder.h"
#include "engine/library_state.h"
#include "html/HTMLAnchorElement.h"
#include "html/HTMLFormElement.h"
#include "lumo64.h"

namespace {

using lumotest::Recorder;

// Packs three bytes into a 24-bit number and writes it as four six-bit digits. A short last group
// is filled with zero bits and its missing digits become '='. For "A", n is 0x410000, the first
// two digits are both 16, and the result is "QQ==".
std::string base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The casts to unsigned char matter: a plain char of 0x80 or more may be negative, and its
        // sign bits would then overwrite the other bytes of the group.
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16 |
                           (i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0) |
                           (i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0);
        out += digits[n >> 18 & 63];
        out += digits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? digits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

// Widens byte by byte without decoding, so it suits ASCII text only.
std::u16string wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Base64 has no quote character, so any markup can sit in the attribute, even the result of
// another objectTag call. That is how a nested payload is built.
std::u16string objectTag(const std::string& markup) {
    return wide("<object data=\"data:text/html;base64," + base64(markup) + "\"></object>");
}

// Gives each test its own cycle of the parser library. Tests work on opaque handles as a host
// does, and turn to documentOf or elementOf where they need state that the exports don't show or
// set.
class DocumentExports : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on a
    // library that did not start.
    void SetUp() override { ASSERT_EQ(InitializeParser(), 0); }
    void TearDown() override { FinalizeParser(); }

    LumoDocument* create(const std::u16string& html, const char* url = nullptr) {
        LumoDocument* document = CreateDocument(html.c_str(), static_cast<int>(html.size()), url);
        EXPECT_NE(document, nullptr);
        return document;
    }
    // The lambda captures nothing, so that it converts to a plain function pointer; the vector
    // travels through the user argument instead. Each call walks the document again and so sees
    // nodes added by later parsing.
    static std::vector<LumoNode*> tagged(LumoDocument* document, const char* tag) {
        std::vector<LumoNode*> nodes;
        IterateTagList(document, tag, [](LumoNode* node, void* user) { static_cast<std::vector<LumoNode*>*>(user)->push_back(node); },
                       &nodes);
        return nodes;
    }
    // What a handle stands for in the library.
    static Document* documentOf(LumoDocument* document) { return kova::registeredDocument(document); }
    // The cast is unchecked: the caller must name the class that belongs to the node's tag.
    template <typename Element>
    static Element* elementOf(LumoNode* node) {
        return static_cast<Element*>(kova::library().documents->held(node));
    }
    // A null handle gets a name of its own, so the step table can expect "no such node" as a plain
    // string.
    static std::u16string name(LumoNode* node) {
        std::u16string text;
        if (!node)
            return u"(null)";
        GetNodeName(node, &text);
        return text;
    }
    // Keeps only the low byte of each unit, so it is meant for ASCII text, mostly for comparisons
    // and failure messages.
    static std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

    // As a member, the recorder is made before SetUp and destroyed after TearDown, so it spans the
    // whole library cycle.
    Recorder recorder;
};

// A length of -1 means text up to its terminator. A null pointer is accepted only with length 0,
// as an empty piece; with 3, 4 or -1 it is refused, by null from CreateDocument and by -1 from
// IncParseDocument.
TEST_F(DocumentExports, TextPointersAndLengths) {
    EXPECT_NE(CreateDocument(nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(CreateDocument(nullptr, 3, nullptr), nullptr);
    EXPECT_EQ(CreateDocument(nullptr, -1, nullptr), nullptr);
    LumoDocument* document = CreateDocument(u"<p>one</p>", -1, nullptr);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(IncParseDocument(nullptr, 4, document), -1);
    EXPECT_EQ(IncParseDocument(nullptr, 0, document), 0);
    // The b element is never closed, yet it is found below: an element joins the tree at its start
    // tag.
    EXPECT_EQ(IncParseDocument(u"<i>two</i><b>", -1, document), 0);
    EXPECT_EQ(tagged(document, "i").size(), 1u);
    EXPECT_EQ(tagged(document, "b").size(), 1u);
    EXPECT_TRUE(recorder.hasLog("[LUMO][ExportAPI] IncParseDocument"));
}

// Once released, the handle must be answered with failure by each export tried here: null from
// GetRootNode, -1 from the others, a second release included.
TEST_F(DocumentExports, ReleasedDocumentIsNotHeld) {
    LumoDocument* document = create(u"<a href=x>a</a><object></object>");
    std::u16string out = u"kept";
    std::vector<int32_t> indexes;
    std::vector<std::string> contents;
    EXPECT_EQ(ReleaseDocument(document), 0);
    EXPECT_EQ(ReleaseDocument(document), -1);
    EXPECT_EQ(GetRootNode(document), nullptr);
    EXPECT_EQ(IncParseDocument(u"x", -1, document), -1);
    EXPECT_EQ(SetReferrer(document, "r"), -1);
    EXPECT_EQ(IterateTagList(document, "a", [](LumoNode*, void*) {}, nullptr), -1);
    EXPECT_EQ(IterateScriptElement(document, [](LumoScriptElement*, void*) {}, nullptr), -1);
    EXPECT_EQ(GetClickATagElementsIndex(document, &indexes), -1);
    EXPECT_EQ(GetSubmitFormTagElementsIndex(document, &indexes), -1);
    EXPECT_EQ(ExtractBase64Contents(document, &contents), -1);
    EXPECT_EQ(GetOnloadScript(document, &out), -1);
    // The output text is emptied even though the call failed, so a caller never reads the stale
    // "kept".
    EXPECT_EQ(out, u"");
}

TEST_F(DocumentExports, NextNodeStepsOnDocumentElementAndText) {
    // The parse stays open, so no html element is made around the div.
    LumoDocument* document = create(u"<div><p>x</p><i></i></div>");
    LumoNode* root = GetRootNode(document);
    // The document's handle doubles as its root node's handle, so either may be passed where a
    // node is wanted.
    ASSERT_EQ(root, reinterpret_cast<LumoNode*>(document));
    LumoNode* p = tagged(document, "p").at(0);
    LumoNode* text = GetNextNode(p, 5);
    struct Case {
        LumoNode* node;
        unsigned step;
        std::u16string expected;
    };
    // Step 0 gives the parent, 1 and 2 the previous and next node in document order, 4 the next
    // sibling and 5 the first child. The text x is the last child of its paragraph, so step 4
    // finds nothing, while step 2 climbs out and reaches the i element.
    const Case cases[] = {
        { root, 0, u"(null)" }, { root, 1, u"(null)" }, { root, 2, u"DIV" },  { root, 3, u"(null)" },
        { root, 4, u"(null)" }, { root, 5, u"DIV" },   { root, 6, u"(null)" },
        { p, 0, u"DIV" },       { p, 1, u"DIV" },       { p, 2, u"#text" },   { p, 3, u"(null)" },
        { p, 4, u"I" },         { p, 5, u"#text" },     { p, 6, u"(null)" },
        { text, 0, u"P" },      { text, 1, u"P" },      { text, 2, u"I" },    { text, 3, u"(null)" },
        { text, 4, u"(null)" }, { text, 5, u"(null)" }, { text, 6, u"(null)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(name(GetNextNode(c.node, c.step)), c.expected) << narrow(name(c.node)) << " step " << c.step;
    EXPECT_EQ(GetNextNode(nullptr, 0), nullptr);
    EXPECT_EQ(GetNodeType(root), 9);
    EXPECT_EQ(GetNodeType(p), 1);
    EXPECT_EQ(GetNodeType(text), 3);
    EXPECT_GE(GetNodePosition(p), 0);
    EXPECT_EQ(GetNodePosition(text), -1);
}

// The codes tell two failures apart: -14 for an attribute that is present but has no text, -1 for
// one that is missing or for a node that can't have any. Names match by exact case, so "ID" does
// not find "id".
TEST_F(DocumentExports, AttributesAndContent) {
    LumoDocument* document = create(u"<p id=\"A\" title=\"\">text<b>bold</b></p><i><b>x</b></i>");
    LumoNode* p = tagged(document, "p").at(0);
    LumoNode* text = GetNextNode(p, 5);
    struct Case {
        LumoNode* node;
        const char* attr;
        int code;
        std::u16string value;
    };
    const Case cases[] = {
        { p, "id", 0, u"A" },     { p, "ID", -1, u"" },      { p, "title", -14, u"" },
        { p, "lang", -1, u"" },   { text, "id", -1, u"" },   { nullptr, "id", -1, u"" },
    };
    for (const Case& c : cases) {
        // Starting from "old" shows that a failed call empties the output instead of leaving it
        // alone.
        std::u16string out = u"old";
        EXPECT_EQ(GetNodeAttr(c.node, c.attr, &out), c.code) << c.attr;
        EXPECT_EQ(out, c.value) << c.attr;
    }
    // The count includes title, although reading its value fails with -14.
    EXPECT_EQ(GetNodeAttrCount(p), 2);
    EXPECT_EQ(GetNodeAttrCount(text), 0);
    std::u16string out;
    // Only a first child that is text counts as content: the bold text after it is left out, and a
    // node without children fails.
    EXPECT_EQ(GetNodeContent(p, &out), 0);
    EXPECT_EQ(out, u"text");
    EXPECT_EQ(GetNodeContent(tagged(document, "i").at(0), &out), -1);  // first child is an element
    EXPECT_EQ(GetNodeContent(text, &out), -1);
}

TEST_F(DocumentExports, ScriptElements) {
    LumoDocument* document = create(u"<script>  run()  </script><script src=\"s.js\"></script>", "http://h.example/d/");
    std::vector<LumoScriptElement*> scripts;
    // A missing callback has its own code, -7, unlike the -1 given for a document that is not
    // held.
    ASSERT_EQ(IterateScriptElement(document, nullptr, nullptr), -7);
    ASSERT_EQ(IterateScriptElement(
                  document,
                  [](LumoScriptElement* element, void* user) { static_cast<std::vector<LumoScriptElement*>*>(user)->push_back(element); },
                  &scripts),
              0);
    ASSERT_EQ(scripts.size(), 2u);
    std::u16string out = u"old";
    // GetText trims the blanks around the code, while OrignalInlineScript returns it as written.
    EXPECT_EQ(GetText(scripts[0], &out), 0);
    EXPECT_EQ(out, u"run()");
    EXPECT_EQ(OrignalInlineScript(scripts[0], &out), 0);
    EXPECT_EQ(out, u"  run()  ");
    EXPECT_EQ(GetText(scripts[1], &out), -14);
    EXPECT_EQ(out, u"");
    EXPECT_EQ(GetSrc(scripts[1], &out), 0);
    // The relative address is resolved against the URL given to CreateDocument.
    EXPECT_EQ(out, u"http://h.example/d/s.js");
    EXPECT_EQ(IsExecuted(scripts[0]), 0);
    // The flag reads back as 1, not as the 257 passed in.
    EXPECT_EQ(SetIsExecuted(scripts[0], 0x101), 0);
    EXPECT_EQ(IsExecuted(scripts[0]), 1);
}

// Three prefixes are taken off, each at most once and in this order: "JavaScript:", "javascript:",
// "return". In the first row only "return" leads, and by the time it is gone the turn of
// "JavaScript:" has passed, so that prefix stays. The second row has all three in order and comes
// down to go().
TEST_F(DocumentExports, HandlerCodeIsCleanedInPrefixOrder) {
    struct Case {
        const char* markup;
        const char* code;
    };
    // Each handler's code follows a line break, and a handler of blanks keeps them. In the last
    // row the image's onerror counts as well, but onfocus only on the input that has autofocus.
    const Case cases[] = {
        { "<body onload=\"return JavaScript:go()\">", "\nJavaScript:go()" },
        { "<body onload=\"  JavaScript: javascript:return go()\">", "\ngo()" },
        { "<body onload=\"javascript:JavaScript:go()\">", "\nJavaScript:go()" },
        { "<body onload=\"   \">", "\n   " },
        { "<body onload=\"\">", "\n" },
        { "<img onerror=\"e()\"><input autofocus onfocus=\"f()\"><input onfocus=\"no()\">", "\ne()\nf()" },
    };
    for (const Case& c : cases) {
        LumoDocument* document = create(wide(c.markup));
        std::u16string out = u"old";
        EXPECT_EQ(GetOnloadScript(document, &out), 0) << c.markup;
        EXPECT_EQ(narrow(out), c.code) << c.markup;
        // Without a page frame: an empty answer, whatever the body carries.
        EXPECT_EQ(GetOnBeforeEditFocusScript(document, &out), 0);
        EXPECT_EQ(out, u"");
        EXPECT_EQ(GetLocationStdWStringURL(document, &out), 0);
        EXPECT_EQ(out, u"");
    }
}

// A marked element is looked up by equality with the page's elements, not by identity, and the
// indexes found are added to whatever the vector already holds.
TEST_F(DocumentExports, IndexesMatchByEqualityAndAppend) {
    LumoDocument* document =
        create(u"<a href=x>same</a><a href=y>other</a><a href=x>same</a><form></form><form id=f></form>");
    std::vector<LumoNode*> anchors = tagged(document, "a");
    std::vector<LumoNode*> forms = tagged(document, "form");
    std::vector<int32_t> indexes = { 9 };
    EXPECT_EQ(GetClickATagElementsIndex(document, &indexes), 0);
    EXPECT_EQ(indexes, std::vector<int32_t>({ 9 }));
    elementOf<HTMLAnchorElement>(anchors.at(2))->setClicked();
    elementOf<HTMLAnchorElement>(anchors.at(1))->setClicked();
    elementOf<HTMLFormElement>(forms.at(1))->setSubmitted();
    EXPECT_EQ(GetClickATagElementsIndex(document, &indexes), 0);
    // The third anchor was clicked first, yet the indexes come in document order. With the second
    // anchor clicked too, the third is reported as 2; clicked alone, it is reported as 0 below.
    EXPECT_EQ(indexes, std::vector<int32_t>({ 9, 1, 2 }));
    indexes.clear();
    // Only the third anchor is clicked: its twin, the first, is the one found.
    elementOf<HTMLAnchorElement>(anchors.at(1))->clearClicked();
    EXPECT_EQ(GetClickATagElementsIndex(document, &indexes), 0);
    EXPECT_EQ(indexes, std::vector<int32_t>({ 0 }));
    indexes.clear();
    EXPECT_EQ(GetSubmitFormTagElementsIndex(document, &indexes), 0);
    EXPECT_EQ(indexes, std::vector<int32_t>({ 1 }));
}

TEST_F(DocumentExports, ObjectPayloadIsWrittenAfterThePageOnce) {
    const std::string nested = "<span id=nested>n</span>";
    // Two levels of objects: the payload holds a paragraph and a further object, whose own payload
    // is the span.
    const std::string payload = "<p id=inner>i</p>" + narrow(objectTag(nested));
    LumoDocument* document = create(u"<div id=page>d</div>" + objectTag(payload) + u"<b id=last>b</b>");
    EXPECT_TRUE(recorder.hasLog("[lumo] additional script from html object base64, script=[" + payload + "]"));
    std::vector<std::string> contents;
    ASSERT_EQ(ExtractBase64Contents(document, &contents), 0);
    // Extraction goes into payloads, listing the outer one before the one nested in it.
    EXPECT_EQ(contents, std::vector<std::string>({ payload, nested }));
    ASSERT_EQ(ExtractBase64Contents(document, &contents), 0);
    // A second call appends the same two payloads again, hence four.
    EXPECT_EQ(contents.size(), 4u);
    // The inner paragraph comes after the page's last element; the nested payload is not written.
    LumoNode* inner = tagged(document, "p").at(0);
    EXPECT_EQ(name(GetNextNode(tagged(document, "b").at(0), 2)), u"#text");
    EXPECT_GT(GetNodePosition(inner), -2);
    LumoNode* last = tagged(document, "b").at(0);
    bool innerAfterLast = false;
    for (LumoNode* node = last; node; node = GetNextNode(node, 2))
        innerAfterLast |= node == inner;
    EXPECT_TRUE(innerAfterLast);
    EXPECT_TRUE(tagged(document, "span").empty());

    // Appended text: listed, not written.
    ASSERT_EQ(IncParseDocument((objectTag("<em>e</em>") + u"<u></u>").c_str(), -1, document), 0);
    contents.clear();
    ExtractBase64Contents(document, &contents);
    EXPECT_EQ(contents.back(), "<em>e</em>");
    EXPECT_TRUE(tagged(document, "em").empty());
}

TEST_F(DocumentExports, ReferrerAndUrl) {
    LumoDocument* document = create(u"<p>", "http://site.example/page");
    Document* held = documentOf(document);
    EXPECT_EQ(held->url().string(), String("http://site.example/page"));
    ASSERT_EQ(SetReferrer(document, "http://from.example/"), 0);
    // A null referrer is refused and the earlier one stays in force.
    EXPECT_EQ(SetReferrer(document, nullptr), -1);
    EXPECT_EQ(held->referrer(), String("http://from.example/"));
}

// The parse is never ended through the exports: text after the last tag waits in the tokenizer,
// and the release's close does nothing while the document is parsing.
TEST_F(DocumentExports, CreateDocumentLeavesTheParseOpen) {
    LumoDocument* document = create(u"just text");
    Document* held = documentOf(document);
    EXPECT_TRUE(held->parsing());
    EXPECT_EQ(held->documentElement(), nullptr);
    EXPECT_EQ(ReleaseDocument(document), 0);
}

// The style elements die with the released document, their sheets listed and not yet removed.
TEST_F(DocumentExports, StyleElementsGoWithTheReleasedDocument) {
    // One style element stands at the top and one inside a div, so the release meets listed sheets
    // at two depths.
    LumoDocument* document = create(u"<style>p { color: red }</style><div><style>b { }</style></div>");
    Document* held = documentOf(document);
    held->styleSheetsChanged();
    EXPECT_EQ(held->styleSheets()->length(), 2u);
    EXPECT_EQ(ReleaseDocument(document), 0);
}

// A million nested spans would cost a recursive walk or teardown one stack frame per level, so
// both the steps and the release must manage without.
TEST_F(DocumentExports, DeepTreeIsWalkedWithoutRecursion) {
    const int depth = 1000000;
    std::u16string html;
    html.reserve(depth * 13);
    for (int i = 0; i < depth; ++i)
        html += u"<span>";
    LumoDocument* document = create(html);
    int nodes = 0;
    int deepest = 0;
    int level = 0;
    LumoNode* root = GetRootNode(document);
    for (LumoNode* node = root; node;) {
        ++nodes;
        // Going down comes first: the level rises only here, and a move to a sibling leaves it
        // unchanged.
        if (LumoNode* child = GetNextNode(node, 5)) {
            node = child;
            deepest = std::max(deepest, ++level);
            continue;
        }
        // With no child left, climb until some ancestor has a next sibling. Testing for the root
        // first keeps the climb inside the tree, and reaching it ends the walk.
        while (node != root && !GetNextNode(node, 4)) {
            node = GetNextNode(node, 0);
            --level;
        }
        node = node == root ? nullptr : GetNextNode(node, 4);
    }
    EXPECT_GT(nodes, depth);
    // The root is level 0 and the first span level 1, so the last span is at exactly depth. An
    // html element made around the spans would add a level.
    EXPECT_EQ(deepest, depth);
    EXPECT_EQ(ReleaseDocument(document), 0);
}

}  // namespace
