// Hostile markup: deep and wide inputs that the stack limits, the open counts and the repair credit
// keep to bounded work. Each case builds its document and releases it.
#include <chrono>
#include <cstdio>
#include <functional>

#include "TreeBuilderTestSupport.h"
#include "html/HTMLElement.h"
#include "page_frame_token.h"

namespace treetest {
namespace {

struct HostileCase {
    const char* name;
    std::function<std::u16string()> markup;
    size_t maxDepth;     // the deepest level the tree may reach
    size_t maxElements;  // the most elements it may hold
};

// With the content-model switch on, the implied html, head and body add two levels and three
// elements.
constexpr size_t impliedDepth = 2;
constexpr size_t impliedElements = 3;

TEST_F(TreeBuilderTest, HostileMarkupStaysBounded)
{
    const HostileCase cases[] = {
        { "a million divs", [] { return repeated("<div>", 1000000); }, 4097, 1000001 },
        { "a hundred thousand b", [] { return repeated("<b>", 100000); }, 21, 21 },
        { "formatting reopened after each div",
          [] { return repeated("<div>", 4000) + repeated("<b><i>", 100) + repeated("</div>", 4000); }, 5000,
          1000000 },
        { "em across divs and spans",
          [] { return u"<em>" + repeated("<div>", 4000) + repeated("<span>", 100000) + u"</em>"; }, 200000,
          300000 },
        { "end tags of an element not open",
          [] { return repeated("<span>", 100000) + repeated("</x>", 100000); }, 100001, 100001 },
        { "end tags behind a block",
          [] { return u"<q><div>" + repeated("<span>", 100000) + repeated("</q>", 100000); }, 100003, 100003 },
        { "unterminated noembed swallows the page", [] { return u"<noembed>" + repeated("<p>x", 10000); }, 2, 2 },
        { "many OBJECT data URLs",
          [] { return repeated("<object data='data:text/html;base64,PGI+'></object>", 10000); }, 2, 10001 },
        { "64 MB of text", [] { return repeated("0123456789abcdef", 4 * 1024 * 1024); }, 1, 1 },
        // A cell refused at the block limit: the parts made for it are closed again by the limit,
        // so it is dropped after a few tries.
        { "cell refused at the block limit", [] { return repeated("<div>", 4091) + u"<table><td>x"; }, 4097, 4110 },
        { "cells in paragraphs in tables up to the limit", [] { return repeated("<p><table><tr><td>", 819); }, 4097,
          4200 },
        { "forty thousand unclosed titles", [] { return repeated("<title>", 40000); }, 40001, 40001 },
        { "forty thousand unclosed titles with a reference each", [] { return repeated("<title>&amp;", 40000); },
          40001, 40001 },
    };
    for (const bool contentModel : { false, true }) {
        for (const HostileCase& hostile : cases) {
            const auto start = std::chrono::steady_clock::now();
            CountedPtr<HTMLDocument> document = parseDocument(hostile.markup(), { contentModel });
            // Informative only: the time of each case is printed, not judged.
            std::printf("%s, content model %s: %.2f s\n", hostile.name, contentModel ? "on" : "off",
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            const treeformat::TreeSize size = treeformat::treeSize(document.get());
            const size_t implied = contentModel ? 1 : 0;
            EXPECT_LE(size.depth, hostile.maxDepth + implied * impliedDepth) << hostile.name << ", " << contentModel;
            EXPECT_LE(size.elements, hostile.maxElements + implied * impliedElements)
                << hostile.name << ", " << contentModel;
            EXPECT_GT(size.elements + size.depth, 0u) << hostile.name;
        }
    }
}

TEST_F(TreeBuilderTest, OneUnitWritesOfHostileMarkup)
{
    const std::u16string cases[] = {
        repeated("<div>", 100000),
        repeated("<b>", 100000),
        repeated("<span>", 50000) + repeated("</x>", 50000),
    };
    for (const std::u16string& markup : cases) {
        CountedPtr<HTMLDocument> document = parseDocument(markup, { false, false, 1 });
        EXPECT_GT(treeformat::treeSize(document.get()).elements, 0u);
    }
}

TEST_F(TreeBuilderTest, MillionNestedSpansBuildSerialiseAndRelease)
{
    constexpr size_t levels = 1000000;
    CountedPtr<HTMLDocument> document = parseDocument(repeated("<span>", levels) + u"x", {}, pageFrameToken());
    const treeformat::TreeSize size = treeformat::treeSize(document.get());
    EXPECT_EQ(size.elements, levels);
    EXPECT_EQ(size.depth, levels);
    auto* html = static_cast<HTMLElement*>(document->firstChild());
    ASSERT_TRUE(html && html->isHTMLElement());
    const String markup = html->outerHTML();
    EXPECT_EQ(markup.length(), levels * 13 + 1);
}

}  // namespace
}  // namespace treetest
