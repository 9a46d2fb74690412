// A collection walk stops once the running script's termination is requested, on every road that
// walks (a count, an index, a step, a named search, the window's named items), and keeps nothing
// of the stopped walk: the next answer is the whole one.
#include <gtest/gtest.h>

#include <functional>

#include "DomTestSupport.h"
#include "platform/WorkInterruption.h"

using namespace domtest;

namespace {

bool stopAll() { return true; }

class HTMLCollectionWalkStop : public HTMLDocumentTest {
protected:
    void SetUp() override
    {
        HTMLDocumentTest::SetUp();
        Element* body = addElement(root.get(), "body");
        for (unsigned i = 0; i < kSpans; ++i)
            addElement(body, "span");
        last = addElement(body, "img", { { "id", "x" }, { "name", "x" } });
    }
    void TearDown() override
    {
        WorkInterruption::install(nullptr);
        HTMLDocumentTest::TearDown();
    }

    // Far more elements than one poll's stride, so that a walk over them asks.
    static constexpr unsigned kSpans = 20000;
    Element* last = nullptr;
};

TEST_F(HTMLCollectionWalkStop, EveryWalkStopsAndKeepsNothing)
{
    // html, body, the spans and the img.
    const unsigned elements = kSpans + 3;
    const struct {
        const char* road;
        std::function<unsigned(Document*)> answer;
        unsigned whole;
    } roads[] = {
        { "length", [](Document* d) { return d->all()->length(); }, elements },
        { "item", [](Document* d) { return d->all()->item(elements - 1) ? 1u : 0u; }, 1 },
        { "named item", [](Document* d) { return d->all()->namedItem(InternedString("x")) ? 1u : 0u; }, 1 },
        { "window's named items", [](Document* d) { return d->windowNamedItems("x")->length(); }, 1 },
        { "document's named items", [](Document* d) { return d->documentNamedItems("x")->length(); }, 1 },
        { "step", [this](Document* d) {
              CountedPtr<HTMLCollection> images = d->images();
              return images->advance() == last ? 1u : 0u;
          }, 1 },
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        WorkInterruption::install(&stopAll);
        EXPECT_NE(road.answer(document.get()), road.whole);
        WorkInterruption::install(nullptr);
        EXPECT_EQ(road.answer(document.get()), road.whole);
    }
}

}  // namespace
