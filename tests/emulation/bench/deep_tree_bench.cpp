// Whole page runs, each at two sizes side by side: pages that build one deep tree, beside a page
// that writes the same number of elements flat: written by document.write, parsed by innerHTML
// (nested spans, and anchors holding bold elements), and copied by cloneNode(true); a page that
// repeats n times over its n elements the lookups that find nothing; and a page of n scripts
// each of which removes the next. Each should cost time linear in its size: doubling the size
// should about double the time.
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

BENCHMARK_CAPTURE(BM_Page, WriteDeep, kWriteDeep)->Arg(40000)->Arg(80000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Page, WriteFlat, kWriteFlat)->Arg(40000)->Arg(80000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Page, InnerHTMLSpans, kInnerHTMLSpans)->Arg(32000)->Arg(64000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Page, InnerHTMLAnchorBold, kInnerHTMLAnchorBold)->Arg(32000)->Arg(64000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Page, CloneDeep, kCloneDeep)->Arg(20000)->Arg(40000)->UseRealTime()->Unit(benchmark::kMillisecond);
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
