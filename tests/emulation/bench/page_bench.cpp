// Pages per second of a whole page run (document, page worker, context, each script, the onload
// code, clear and release) on a small corpus, beside jsdom running the same pages from
// construction to load in the same run, and beside the parse alone (CreateDocument and
// ReleaseDocument) as the floor. Each also gives the resident growth per page.
//
// jsdom comes from npm, pinned in page_peer/package.json: `cmake --build build --target
// page_peer_modules` installs it into the build folder; without it that figure is skipped.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "emulation/bench/page_run.h"
#include "emulation/support/resident_memory.h"
#include "lumo64.h"
#include "os/utf8_conversion.h"

namespace {

struct Page {
    std::string file;
    std::u16string html;
    std::string url;
};

// examples/ and the bench corpus; the self-writing chain is left out: it is no page, and jsdom
// would write it for ever.
const std::vector<Page>& corpus() {
    static const std::vector<Page> pages = [] {
        std::vector<Page> found;
        for (const char* folder : {LUMO_EXAMPLES, LUMO_BENCH_CORPUS}) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                const std::filesystem::path path = entry.path();
                if (path.extension() != ".html" || path.filename() == "page-write-chain.html")
                    continue;
                std::ifstream in(path, std::ios::binary);
                std::stringstream bytes;
                bytes << in.rdbuf();
                found.push_back({path.string(), OS::wideFromUtf8(bytes.str()), "http://localhost/" + path.filename().string()});
            }
        }
        return found;
    }();
    return pages;
}

void runPage(const Page& page) { lumobench::runPage(page.html, page.url.c_str(), 5000); }

void parseOnly(const Page& page) {
    ReleaseDocument(CreateDocument(page.html.c_str(), static_cast<int>(page.html.size()), page.url.c_str()));
}

// Rounds over the corpus after some 600 warm-up pages, past the engine's first full collections
// (resident memory climbs until then, whatever the page); each iteration is one page. Wall time:
// the scripts run on the emulation thread, not this one.
template <void (*run)(const Page&)>
void BM_Pages(benchmark::State& state) {
    lumobench::startLibraryOnce();
    const std::vector<Page>& pages = corpus();
    for (size_t warmUp = 0; warmUp < 600; ++warmUp)
        run(pages[warmUp % pages.size()]);
    const long before = lumotest::residentKiB();
    size_t next = 0;
    for (auto _ : state)
        run(pages[next++ % pages.size()]);
    state.SetItemsProcessed(state.iterations());
    state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rss_KiB_per_page"] = benchmark::Counter(static_cast<double>(lumotest::residentKiB() - before) / state.iterations());
}
BENCHMARK_TEMPLATE(BM_Pages, runPage)->Name("PageRun/lumo")->Iterations(2000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pages, parseOnly)->Name("ParseOnly/lumo")->Iterations(2000)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same pages through jsdom, in one node process that reports its own time and growth.
void BM_JsdomPages(benchmark::State& state) {
    if (!std::filesystem::exists(std::string(LUMO_PAGE_PEER_DIR) + "/node_modules/jsdom")) {
        state.SkipWithError("jsdom is not installed: build the target page_peer_modules");
        return;
    }
    constexpr int kRounds = 20;
    std::string command = "NODE_PATH=" + std::string(LUMO_PAGE_PEER_DIR) + "/node_modules " + LUMO_NODE + " " +
                          LUMO_PAGE_PEER_SCRIPT + " " + std::to_string(kRounds);
    for (const Page& page : corpus())
        command += " '" + page.file + "'";
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        char line[512] = {};
        const bool read = pipe && std::fgets(line, sizeof line, pipe);
        if (pipe)
            pclose(pipe);
        double pages = 0;
        double seconds = 0;
        double growth = 0;
        if (!read || std::sscanf(line, "{\"pages\":%lf,\"seconds\":%lf,\"rssGrowthKiB\":%lf", &pages, &seconds, &growth) != 3 ||
            seconds <= 0) {
            state.SkipWithError("the jsdom peer gave no figures");
            return;
        }
        state.SetIterationTime(seconds / pages);
        state.counters["pages_per_s"] = benchmark::Counter(pages / seconds);
        state.counters["rss_KiB_per_page"] = benchmark::Counter(growth / pages);
    }
}
BENCHMARK(BM_JsdomPages)->Name("PageRun/jsdom")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
