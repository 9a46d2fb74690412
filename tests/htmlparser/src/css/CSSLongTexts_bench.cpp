// Texts of N parts, at N and 2N: the serialised selector list, media rule and font-family list,
// a style element's text gathered from N text children at a sheet-list rebuild, and the parse of
// a compound selector of N classes. Beside them, in the same run, the floor: N pieces joined
// into a std::u16string. Each row should take about twice as long at 2N.
#include <benchmark/benchmark.h>

#include <string>

#include "css/CSSMediaRule.h"
#include "css/CSSParser.h"
#include "css/CSSStyleRule.h"
#include "css/CSSStyleSheet.h"
#include "css/CSSValueList.h"
#include "css/FontFamilyValue.h"
#include "dom/Comment.h"
#include "dom/Text.h"
#include "html/HTMLNames.h"
#include "html/HTMLStyleElement.h"
#include "tests/htmlparser/src/dom/DomStandIns.h"

namespace {

String wide(const std::string& text)
{
    return String(text.data(), static_cast<unsigned>(text.size()));
}

// "prefix0<separator>prefix1<separator>..." with count parts.
std::string parts(const char* prefix, const char* separator, int64_t count)
{
    std::string text;
    for (int64_t i = 0; i < count; ++i) {
        if (i)
            text += separator;
        text += prefix + std::to_string(i);
    }
    return text;
}

struct ParsedSheet {
    CountedPtr<Document> document = domtest::TestHTMLDocument::create();
    CountedPtr<Element> owner = domtest::element(document.get(), "div");
    CountedPtr<CSSStyleSheet> sheet = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());

    explicit ParsedSheet(const std::string& text) { sheet->parseString(wide(text), true); }
    ~ParsedSheet() { sheet->clearOwnerNode(); }
};

void BM_SelectorListText(benchmark::State& state)
{
    ParsedSheet parsed(parts("a", ", ", state.range(0)) + " { width: 1px }");
    auto* rule = static_cast<CSSStyleRule*>(parsed.sheet->item(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(rule->selectorText());
}
BENCHMARK(BM_SelectorListText)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_MediaRuleText(benchmark::State& state)
{
    ParsedSheet parsed("@media print { " + parts("p", " { width: 1px } ", state.range(0)) + " { width: 1px } }");
    auto* rule = static_cast<CSSMediaRule*>(parsed.sheet->item(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(rule->cssText());
}
BENCHMARK(BM_MediaRuleText)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_FontFamilyListText(benchmark::State& state)
{
    CountedPtr<CSSValueList> families = CSSValueList::createCommaSeparated();
    for (int64_t i = 0; i < state.range(0); ++i)
        families->append(FontFamilyValue::create(wide("f" + std::to_string(i))));
    for (auto _ : state)
        benchmark::DoNotOptimize(families->cssText());
}
BENCHMARK(BM_FontFamilyListText)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The sheet list rebuilt while the text stays (a comment child comes and goes, so that the
// rebuild is not skipped): the text is gathered, and not parsed again.
void BM_StyleTextOfManyChildren(benchmark::State& state)
{
    CountedPtr<Document> document = domtest::TestHTMLDocument::create();
    CountedPtr<HTMLStyleElement> style = new HTMLStyleElement(HTMLNames::styleTag(), document.get(), false);
    ExceptionCode code = 0;
    for (int64_t i = 0; i < state.range(0); ++i)
        style->appendChild(document->createTextNode(wide("q" + std::to_string(i) + " {} ")), code);
    document->appendChild(style, code);
    document->styleSheetsChanged();
    CountedPtr<Node> comment = document->createComment("c");
    for (auto _ : state) {
        style->appendChild(comment, code);
        document->styleSheetsChanged();
        style->removeChild(comment.get(), code);
    }
}
BENCHMARK(BM_StyleTextOfManyChildren)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_CompoundSelectorParse(benchmark::State& state)
{
    std::string text = "div";
    for (int64_t i = 0; i < state.range(0); ++i)
        text += ".a";
    const String sheetText = wide(text + " { width: 1px }");
    CountedPtr<Document> document = domtest::TestHTMLDocument::create();
    CountedPtr<Element> owner = domtest::element(document.get(), "div");
    for (auto _ : state) {
        CountedPtr<CSSStyleSheet> sheet = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
        CSSParser parser(true);
        parser.parseSheet(sheet.get(), sheetText);
        benchmark::DoNotOptimize(sheet->length());
        sheet->clearOwnerNode();
    }
}
BENCHMARK(BM_CompoundSelectorParse)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond);

// The floor: the same count of short pieces joined once.
void BM_JoinFloor(benchmark::State& state)
{
    const std::u16string piece = u"a12345, ";
    for (auto _ : state) {
        std::u16string joined;
        for (int64_t i = 0; i < state.range(0); ++i)
            joined += piece;
        benchmark::DoNotOptimize(joined.data());
    }
}
BENCHMARK(BM_JoinFloor)->Arg(40000)->Arg(80000)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);

}  // namespace
