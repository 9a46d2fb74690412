// Whole page runs, each at two sizes side by side: pages that build one deep tree, beside a page
// that writes the same number of elements flat: written by document.write, parsed by innerHTML
// (nested spans, and anchors holding bold elements), copied by cloneNode(true), a chain that
// appendChild built in the body with a style appended at its bottom (the style's notice walks the
// chain once), and a page whose scripts the host runs at the bottom of a deep chain; a page that
// repeats n times over its n elements the lookups that find nothing; and a page of n scripts each
// of which removes the next. Styles deep in a tree: innerHTML of nested spans each holding a style
// (their notices arrive out of document order), and a chain that appendChild builds with a style
// at every level, in the body and outside the document (each style's notice asks whether its
// chain reaches the document); n styles appended flat and their sheets read by index, the list
// read once per sheet while the tree stays. Building and running should cost time linear in the
// size: doubling the size should about double the time.
#include <benchmark/benchmark.h>

#include <string>

#include "emulation/bench/page_run.h"

namespace {

// The page's script, run with n set to the size.
std::u16string page(const char* script, long n) {
    const std::string html = "<html><body><script>var n=" + std::to_string(n) + ";" + script + "</script></body></html>";
    return std::u16string(html.begin(), html.end());
}

#define REPEATED(unit) "var s='';for(var i=0;i<n;i++)s+='" unit "';"
constexpr const char* kWriteDeep = REPEATED("<span>") "document.write(s)";
constexpr const char* kWriteFlat = REPEATED("<span></span>") "document.write(s)";
constexpr const char* kInnerHTMLSpans = REPEATED("<span>") "document.body.innerHTML=s";
constexpr const char* kInnerHTMLAnchorBold = REPEATED("<a><b>") "document.body.innerHTML=s";
constexpr const char* kCloneDeep =
    "var chain=document.createElement('div'),d=chain;"
    "for(var i=0;i<n;i++)d=d.appendChild(document.createElement('div'));"
    "chain.cloneNode(true)";
constexpr const char* kStyleBelowChain =
    "var d=document.body.appendChild(document.createElement('div'));"
    "for(var i=0;i<n;i++)d=d.appendChild(document.createElement('div'));"
    "var s=document.createElement('style');s.textContent='p{}';d.appendChild(s);"
    "if(document.styleSheets.length!==1)throw 0";
constexpr const char* kInnerHTMLStyledSpans =
    REPEATED("<span><style>p{}</style>") "document.body.innerHTML=s;"
    "if(document.styleSheets.length!==n)throw 0";
// Each style gets its text once appended: appending a node that has children walks the new
// parent's ancestors (the test that it holds none of them), which is another cost.
#define STYLE_AT_EVERY_LEVEL(root, sheets)                                                              \
    "var d=" root ";"                                                                                  \
    "for(var i=0;i<n;i++){d=d.appendChild(document.createElement('div'));"                             \
    "d.appendChild(document.createElement('style')).textContent='p{}'}"                                \
    "if(document.styleSheets.length!==" sheets ")throw 0"
constexpr const char* kStyleAtEveryLevel =
    STYLE_AT_EVERY_LEVEL("document.body.appendChild(document.createElement('div'))", "n");
constexpr const char* kStyleAtEveryLevelDetached = STYLE_AT_EVERY_LEVEL("document.createElement('div')", "0");
#undef STYLE_AT_EVERY_LEVEL
constexpr const char* kStyleSheetsReadByIndex =
    "for(var i=0;i<n;i++)document.body.appendChild(document.createElement('style')).textContent='p{}';"
    "var rules=0;for(var i=0;i<n;i++)rules+=document.styleSheets[i].cssRules.length;"
    "if(rules!==n)throw 0";
#undef REPEATED
constexpr const char* kLookupLoops =
    "document.body.innerHTML='<form id=f>'+'<b></b>'.repeat(n)+'</form>';"
    "var f=document.getElementById('f'),all=document.all,tags=document.getElementsByTagName('b');"
    "var children=f.childNodes,elements=f.elements;"
    "for(var k=0;k<n;k++){all('nosuch',0);all.nosuch;tags.nosuch;window['zz'+k];"
    "children[1e8];all[1e8];elements[1e8];tags[1e8];}";

void BM_Page(benchmark::State& state, const char* script) {
    lumobench::startLibraryOnce();
    const std::u16string html = page(script, state.range(0));
    for (auto _ : state)
        lumobench::runPage(html, "http://localhost/deep.html", -1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The host's turn for each script element of a page asks whether it is still in the document:
// here every script sits at the bottom of one chain, built from the bottom up (so that no insertion
// walks the chain), and each of them runs. The answers should cost nothing per level of the chain.
void BM_ScriptsAtTheBottomOfADeepChain(benchmark::State& state) {
    lumobench::startLibraryOnce();
    const long depth = state.range(0);
    std::string html = "<html><body><script>var R=0,all=document.getElementsByTagName('script'),later=[],chain=document.createElement('span');"
                       "for(var i=1;i<all.length;i++)later.push(all[i]);"
                       "for(var i=0;i<later.length;i++)chain.appendChild(later[i]);"
                       "for(var i=1;i<" + std::to_string(depth) + ";i++){var outer=document.createElement('span');outer.appendChild(chain);chain=outer;}"
                       "document.body.appendChild(chain)</script>";
    for (long i = 0; i < depth / 16; ++i)
        html += "<script>R++</script>";
    html += "</body></html>";
    const std::u16string page(html.begin(), html.end());
    for (auto _ : state)
        lumobench::runPage(page, "http://localhost/deep.html", -1);
    state.SetItemsProcessed(state.iterations() * depth);
}

BENCHMARK(BM_ScriptsAtTheBottomOfADeepChain)->Arg(40000)->Arg(80000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Page, WriteDeep, kWriteDeep)->Arg(40000)->Arg(80000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Page, WriteFlat, kWriteFlat)->Arg(40000)->Arg(80000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Page, InnerHTMLSpans, kInnerHTMLSpans)->Arg(32000)->Arg(64000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Page, InnerHTMLAnchorBold, kInnerHTMLAnchorBold)->Arg(32000)->Arg(64000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Page, CloneDeep, kCloneDeep)->Arg(20000)->Arg(40000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Page, StyleBelowChain, kStyleBelowChain)->Arg(20000)->Arg(40000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Page, InnerHTMLStyledSpans, kInnerHTMLStyledSpans)->Arg(20000)->Arg(40000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Page, StyleAtEveryLevel, kStyleAtEveryLevel)->Arg(20000)->Arg(40000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Page, StyleAtEveryLevelDetached, kStyleAtEveryLevelDetached)->Arg(20000)->Arg(40000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Page, StyleSheetsReadByIndex, kStyleSheetsReadByIndex)->Arg(20000)->Arg(40000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Page, LookupLoops, kLookupLoops)->Arg(20000)->Arg(40000)->UseRealTime()->Unit(benchmark::kMillisecond);

// n script elements, each removing the next one by id; the host's run of each script reads the
// hook's marker on the window.
void BM_ScriptsRemovingTheNext(benchmark::State& state) {
    lumobench::startLibraryOnce();
    std::string html = "<html><body>";
    for (long i = 0; i < state.range(0); ++i) {
        html += "<script id='s" + std::to_string(i) + "'>var next=document.getElementById('s" + std::to_string(i + 1) +
                "');if(next)next.parentNode.removeChild(next)</script>";
    }
    html += "</body></html>";
    const std::u16string page(html.begin(), html.end());
    for (auto _ : state)
        lumobench::runPage(page, "http://localhost/scripts.html", -1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScriptsRemovingTheNext)->Arg(10000)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
