// The repair credit: misnested markup that makes the tree builder clone, move and walk nodes makes
// it do so at most in step with the markup, while the repairs of ordinary pages are all made.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <iterator>
#include <string>

#include "TreeBuilderTestSupport.h"
#include "dom/Element.h"
#include "dom/Text.h"
#include "html/HTMLNames.h"
#include "support/slow_machine.h"

namespace treetest {
namespace {

// A page of misnested markup at a size M. Unbounded, the first six built a tree quadratic in M
// (in a time up to cubic in it), the stray table content, the reopened formatting and the
// formatting end tags in turn stayed linear, and the others built a tree linear in M in a time
// quadratic in it, which shows at larger sizes. End tags that close nothing walk the stack of open
// elements too, and so do repairs refused before they change anything; a clone copies every
// attribute and parses class names again.
struct Road {
    const char* name;
    size_t m;
    std::function<std::u16string(size_t)> markup;
};

std::u16string distinctlyMarked(const char* before, const char* after, size_t times)
{
    std::u16string out;
    for (size_t i = 0; i < times; ++i)
        out += tokenizertest::wide(before) + tokenizertest::wide(std::to_string(i).c_str())
            + tokenizertest::wide(after);
    return out;
}

const Road roads[] = {
    { "formatting closed behind a block, each", 200,
      [](size_t m) { return repeated("<b><div>", m) + repeated("</b>", m); } },
    { "four formatting tags closed behind blocks", 200,
      [](size_t m) { return repeated("<b><i><u><s><div>", m) + repeated("</s></u></i></b>", m); } },
    { "formatting elements that no two attribute sets make equal", 200,
      [](size_t m) { return distinctlyMarked("<b id=", "><div>", m) + repeated("</b>", m); } },
    { "text between the misnested tags", 200,
      [](size_t m) { return repeated("<font><div>x", m) + repeated("</font>x", m); } },
    { "a stack of blocks moved by every end tag", 200,
      [](size_t m) { return repeated("<b><i>", m) + repeated("<div>", m) + u"x" + repeated("</i></b>", m); } },
    { "formatting closed behind blocks in a table row", 200,
      [](size_t m) { return u"<table><tr>" + repeated("<i><div>", m) + repeated("</i>", m); } },
    { "formatting in stray table content", 200,
      [](size_t m) { return repeated("<table><b><div>", m) + repeated("</b>", m); } },
    { "formatting reopened after every block", 200,
      [](size_t m) { return repeated("<div>", m) + repeated("<b><i>", 100) + repeated("</div>", m); } },
    { "one large block moved by every end tag", 5000,
      [](size_t m) { return repeated("<b><i>", m) + u"<div>" + repeated("<p>x</p>", m) + repeated("</i></b>", m); } },
    { "repairs deep in the tree", 2000,
      [](size_t m) {
          return repeated("<span>", 2 * m) + repeated("<b><i>", m) + u"<div>x" + repeated("</i></b>", m);
      } },
    { "end tags of two tags behind a block, in turn", 5000,
      [](size_t m) { return u"<abbr><q><div>" + repeated("<span>", m) + repeated("</abbr></q>", m); } },
    { "end tags of many tags behind a block", 5000,
      [](size_t m) {
          return distinctlyMarked("<x", ">", m) + u"<div>" + repeated("<span>", m) + distinctlyMarked("</x", ">", m);
      } },
    { "formatting end tags behind a block, in turn", 5000,
      [](size_t m) { return u"<b><i><div>" + repeated("<span>", m) + repeated("</b></i>", m); } },
    { "formatting end tags behind spans and a repair barrier", 5000,
      [](size_t m) { return u"<b><table><tr><td>" + repeated("<span>", m) + repeated("<i></i></b>", m); } },
    { "formatting end tags behind spans and a block the parent refuses", 5000,
      [](size_t m) { return u"<p><b><div>" + repeated("<span>", m) + repeated("<i></i></b>", m); } },
    { "anchors opened in anchors across blocks", 20000,
      [](size_t m) { return repeated("<a href=x><div>", m) + repeated("</a>", m); } },
    { "formatting of many attributes reopened after every block", 1000,
      [](size_t m) {
          return repeated("<div>", m) + u"<b" + distinctlyMarked(" a", "=v", m) + u">" + repeated("</div>", m);
      } },
    { "formatting of many class names reopened after every block", 1000,
      [](size_t m) {
          return repeated("<div>", m) + u"<b class='" + distinctlyMarked(" c", "", m) + u"'>" + repeated("</div>", m);
      } },
};

struct Measure {
    size_t elements;
    double seconds;
};

// The thread's processor time, which other work on a busy machine does not inflate.
double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The better of two parses: the first one may pay for growing the heap.
Measure parseAndMeasure(const std::u16string& markup, bool contentModel)
{
    Measure measure { 0, 0 };
    for (int run = 0; run < 2; ++run) {
        const double start = threadSeconds();
        CountedPtr<HTMLDocument> document = parseDocument(markup, { contentModel });
        const double seconds = threadSeconds() - start;
        measure.elements = treeformat::treeSize(document.get()).elements;
        measure.seconds = run ? std::min(measure.seconds, seconds) : seconds;
    }
    return measure;
}

// Each road at M and 4M: at most five times the elements, and processor time that grows as linear
// work does (quadratic work grows sixteen times). Times below a floor (the sanitizer build's ten
// times as high) are noise and count as the floor.
TEST_F(TreeBuilderTest, RepairRoadsGrowInStepWithTheMarkup)
{
#if defined(__SANITIZE_ADDRESS__)
    constexpr double floorSeconds = 0.5;
#else
    constexpr double floorSeconds = 0.05;
#endif
    for (const bool contentModel : { false, true }) {
        for (const Road& road : roads) {
            const Measure small = parseAndMeasure(road.markup(road.m), contentModel);
            const Measure large = parseAndMeasure(road.markup(4 * road.m), contentModel);
            std::printf("%s, content model %s: %zu and %zu elements, %.3f and %.3f s\n", road.name,
                        contentModel ? "on" : "off", small.elements, large.elements, small.seconds, large.seconds);
            EXPECT_LE(large.elements, 5 * small.elements) << road.name << ", " << contentModel;
            EXPECT_LE(large.seconds, lumotest::kLinearGrowthBound * std::max(small.seconds, floorSeconds))
                << road.name << ", " << contentModel;
        }
    }
}

// The repair credit earned by a page covers moving the whole page more than once: eight formatting
// elements around a page of 5000 paragraphs are each closed behind it, and the page's block ends
// outside all of them with the text after the end tags in it.
TEST_F(TreeBuilderTest, RepairsThatMoveTheWholePageAreMade)
{
    const auto isPage = [](Element* element) {
        return element->getAttributeQName(HTMLNames::idAttr()) == InternedString("page");
    };
    const char* const wrappers[] = { "font", "b", "i", "u", "em", "strong", "tt", "small" };
    std::u16string markup = u"<body>";
    for (const char* tag : wrappers)
        markup += u"<" + tokenizertest::wide(tag) + u">";
    markup += u"<div id=page>" + repeated("<p>x</p>", 5000);
    for (auto it = std::rbegin(wrappers); it != std::rend(wrappers); ++it)
        markup += u"</" + tokenizertest::wide(*it) + u">";
    markup += u"after";
    for (const bool contentModel : { false, true }) {
        CountedPtr<HTMLDocument> document = parseDocument(markup, { contentModel });
        Node* page = document.get();
        while (page && !(page->isElementNode() && isPage(static_cast<Element*>(page))))
            page = page->traverseNextNode();
        ASSERT_TRUE(page && page->parentNode());
        EXPECT_EQ(page->parentNode()->localName(), HTMLNames::bodyTag().localName()) << contentModel;
        ASSERT_TRUE(page->lastChild() && page->lastChild()->isTextNode());
        EXPECT_EQ(static_cast<Text*>(page->lastChild())->data(), String("after")) << contentModel;
    }
}

}  // namespace
}  // namespace treetest
