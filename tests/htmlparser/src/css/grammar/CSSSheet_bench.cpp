// Throughput on real style sheets: our whole-sheet parse and our tokenizer alone, beside two
// peers in the same run: the CSS parser library of htmlcxx (a small CSS1 parser) and libsass
// compiling the same text (which does more work per byte). A peer that is not installed is left
// out. The sheets are fetched on the first run by fetch_bench_sheets.sh into the build folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "css/CSSParser.h"
#include "css/CSSStatics.h"
#include "css/CSSStyleSheet.h"
#include "css/parser/CSSTokenizer.h"
#include "os/utf8_conversion.h"
#include "tests/htmlparser/src/dom/DomStandIns.h"

#if LUMO_PEER_HTMLCXX
#include <htmlcxx/css/parser.h>
#endif
#if LUMO_PEER_SASS
#include <sass.h>
#endif

namespace {

// One sheet in two forms: the UTF-8 bytes go to the peers and give the size for every throughput
// figure, the UTF-16 units go to our parser and tokenizer.
struct Sheet {
    std::string name;
    std::string bytes;
    std::u16string units;
};

// An empty file counts as missing, so it leads to a fetch just as an absent one does.
bool readFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes.empty();
}

// Returns all the named sheets or none. The first pass only reads; if a file is missing, the
// second runs the fetch script and reads again.
std::vector<Sheet> loadSheets()
{
    static const char* const names[] = { "bootstrap", "normalize", "font-awesome", "bulma", "foundation" };
    const std::string folder = CSS_BENCH_SHEETS;
    std::vector<Sheet> sheets;
    for (int attempt = 0; attempt < 2 && sheets.empty(); ++attempt) {
        if (attempt) {
            const std::string command = std::string("bash '") + CSS_BENCH_FETCH + "' '" + folder + "'";
            // A failed fetch is only reported; the files are still tried, and the count below
            // decides.
            if (std::system(command.c_str()) != 0)
                std::fprintf(stderr, "css_bench: fetching the sheets failed\n");
        }
        for (const char* name : names) {
            Sheet sheet { name, {}, {} };
            if (readFile(folder + "/" + name + ".css", sheet.bytes)) {
                sheet.units = OS::wideFromUtf8(sheet.bytes);
                sheets.push_back(std::move(sheet));
            }
        }
        // Clearing a partial set is also what starts the second pass: with four of five files
        // read, the loop finds the vector empty and goes on to fetch.
        if (sheets.size() != sizeof names / sizeof names[0])
            sheets.clear();
    }
    return sheets;
}

// The document, the owner element and the text are made once, outside the timing. Each timed pass
// covers making the sheet, parsing into it and releasing it.
void parseSheet(benchmark::State& state, const Sheet* sheet)
{
    CountedPtr<Document> document = domtest::TestHTMLDocument::create();
    CountedPtr<Element> owner = domtest::element(document.get(), "style");
    const String text(sheet->units.data(), static_cast<unsigned>(sheet->units.size()));
    size_t rules = 0;
    for (auto _ : state) {
        CountedPtr<CSSStyleSheet> styleSheet = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
        CSSParser parser(true);
        parser.parseSheet(styleSheet.get(), text);
        rules = styleSheet->length();
        styleSheet->clearOwnerNode();
    }
    state.counters["rules"] = static_cast<double>(rules);
    // Counts the bytes of the file, not the UTF-16 units, so the figure compares directly with the
    // peers.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sheet->bytes.size()));
}

void tokenize(benchmark::State& state, const Sheet* sheet)
{
    size_t tokens = 0;
    for (auto _ : state) {
        // A scan uses up its input, so each pass sets up a new tokenizer.
        CSSTokenizer tokenizer;
        tokenizer.setup("", sheet->units.data(), sheet->units.size(), "");
        // Starting again from zero makes the counter the tokens of one pass, not the sum over all
        // passes.
        tokens = 0;
        while (tokenizer.nextToken())
            ++tokens;
    }
    state.counters["tokens"] = static_cast<double>(tokens);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sheet->bytes.size()));
}

#if LUMO_PEER_HTMLCXX
void htmlcxxParse(benchmark::State& state, const Sheet* sheet)
{
    for (auto _ : state) {
        selector_list_t* rules = css_parse(sheet->bytes.data(), static_cast<int>(sheet->bytes.size()));
        // Keeps the compiler from dropping a parse whose result is otherwise only freed.
        benchmark::DoNotOptimize(rules);
        free_rulesets(rules);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sheet->bytes.size()));
}
#endif

#if LUMO_PEER_SASS
void sassCompile(benchmark::State& state, const Sheet* sheet)
{
    int status = 0;
    for (auto _ : state) {
        // libsass takes ownership of the source string and frees it with the context, so it needs
        // its own malloc'ed copy; the copying is timed too.
        Sass_Data_Context* context = sass_make_data_context(strdup(sheet->bytes.c_str()));
        sass_option_set_output_style(sass_data_context_get_options(context), SASS_STYLE_COMPRESSED);
        sass_compile_data_context(context);
        // The status must be read before the context is deleted. Only the last pass's status is
        // kept, which is enough as every pass compiles the same text.
        status = sass_context_get_error_status(sass_data_context_get_context(context));
        sass_delete_data_context(context);
    }
    if (status)
        state.SkipWithError("libsass refused the sheet");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sheet->bytes.size()));
}
#endif

// Registers the runs for every sheet before the benchmark's main starts.
struct Registration {
    // Runs while the global below is constructed. The set-up calls come first, since the
    // registered runs create documents and parsers without any set-up of their own.
    Registration()
    {
        domtest::startUp();
        initializeCSSStatics();
        sheets = loadSheets();
        if (sheets.empty())
            std::fprintf(stderr, "css_bench: no sheets in %s; the sheet runs are left out\n", CSS_BENCH_SHEETS);
        for (const Sheet& sheet : sheets) {
            benchmark::RegisterBenchmark(("parseSheet/" + sheet.name).c_str(), parseSheet, &sheet);
            benchmark::RegisterBenchmark(("tokenizer/" + sheet.name).c_str(), tokenize, &sheet);
#if LUMO_PEER_HTMLCXX
            benchmark::RegisterBenchmark(("htmlcxx_css/" + sheet.name).c_str(), htmlcxxParse, &sheet);
#endif
#if LUMO_PEER_SASS
            benchmark::RegisterBenchmark(("libsass/" + sheet.name).c_str(), sassCompile, &sheet);
#endif
        }
    }
    // The registered runs hold pointers to these elements, so the vector must not grow or be
    // replaced after registration, and it must live as long as the runs.
    std::vector<Sheet> sheets;
} registration;

}  // namespace
