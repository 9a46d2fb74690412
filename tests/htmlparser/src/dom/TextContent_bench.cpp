// textContent of 100 clones sharing one text of n units, beside the floor of a plain copy of the
// same pieces into one block, and beside a join through a temporary copy (a reserved
// std::u16string, then the string made from it), which reads take when they copy twice.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "DomStandIns.h"
#include "dom/Text.h"
#include "platform/HeapAllocation.h"

using namespace domtest;

namespace {

// Copies per page. With 1 << 14 units in each, the joined text has 100 * 16384 = 1,638,400 units.
constexpr int kClones = 100;

// The page that each benchmark reads: a div with kClones paragraphs, each holding one text. It is
// built before the timed loop starts and also starts and stops the library, so one page must be
// gone before the next is made.
class ClonesSharingAText {
public:
    explicit ClonesSharingAText(int64_t units)
    {
        startUp();
        document = TestHTMLDocument::create();
        container = element(document.get(), "div");
        const std::u16string text(static_cast<size_t>(units), u'x');
        CountedPtr<Element> paragraph = element(document.get(), "p");
        ExceptionCode ec = 0;
        paragraph->appendChild(
            document->createTextNode(String(reinterpret_cast<const Utf16Unit*>(text.data()), text.size())), ec);
        // The model paragraph stays outside the container, so a read meets exactly kClones texts.
        for (int i = 0; i < kClones; ++i)
            container->appendChild(paragraph->cloneNode(true), ec);
    }
    ~ClonesSharingAText()
    {
        // Members are destroyed after the destructor's body, which would be after tearDown();
        // clearing them here releases the nodes while the library is still up.
        container = nullptr;
        document = nullptr;
        tearDown();
    }

    // Hands over the text of each clone in document order. The casts are unchecked and rely on the
    // shape built above, where the first child of every clone is its text.
    template <typename Visit>
    void eachText(Visit visit) const
    {
        for (Node* clone = container->firstChild(); clone; clone = clone->nextSibling())
            visit(static_cast<CharacterData*>(clone->firstChild())->data());
    }

    CountedPtr<Document> document;
    CountedPtr<Element> container;
};

void setBytes(benchmark::State& state)
{
    // Counts the bytes of the joined text once per iteration, even where a benchmark copies them
    // twice, so the three rates can be compared directly.
    state.SetBytesProcessed(state.iterations() * kClones * state.range(0) * int64_t(sizeof(Utf16Unit)));
}

void BM_TextContentOfClones(benchmark::State& state)
{
    ClonesSharingAText page(state.range(0));
    for (auto _ : state) {
        String text = page.container->textContent();
        if (text.length() != static_cast<unsigned>(kClones * state.range(0)))
            state.SkipWithError("short text");
        benchmark::DoNotOptimize(text.characters());
    }
    setBytes(state);
}

void BM_PlainCopyOfClones(benchmark::State& state)
{
    ClonesSharingAText page(state.range(0));
    const size_t bytes = size_t(kClones) * static_cast<size_t>(state.range(0)) * sizeof(Utf16Unit);
    for (auto _ : state) {
        auto* block = static_cast<char*>(heapMalloc(bytes));
        char* at = block;
        page.eachText([&](const String& piece) {
            std::memcpy(at, piece.characters(), piece.length() * sizeof(Utf16Unit));
            at += piece.length() * sizeof(Utf16Unit);
        });
        // The block is freed without being read, so the optimiser could otherwise drop the copies
        // being measured.
        benchmark::DoNotOptimize(block);
        heapFree(block);
    }
    setBytes(state);
}

void BM_JoinThroughATemporaryCopy(benchmark::State& state)
{
    ClonesSharingAText page(state.range(0));
    for (auto _ : state) {
        std::u16string joined;
        // Reserving the full length keeps the appends from reallocating, which leaves the second
        // copy into the String as the main extra cost.
        joined.reserve(size_t(kClones) * static_cast<size_t>(state.range(0)));
        page.eachText([&](const String& piece) {
            joined.append(reinterpret_cast<const char16_t*>(piece.characters()), piece.length());
        });
        String text(reinterpret_cast<const Utf16Unit*>(joined.data()), joined.size());
        benchmark::DoNotOptimize(text.characters());
    }
    setBytes(state);
}

// The arguments are units per clone: 16384, 65536 and 262144. All three benchmarks take the same
// sizes so that their rows line up.
BENCHMARK(BM_TextContentOfClones)->Arg(1 << 14)->Arg(1 << 16)->Arg(1 << 18)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopyOfClones)->Arg(1 << 14)->Arg(1 << 16)->Arg(1 << 18)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JoinThroughATemporaryCopy)->Arg(1 << 14)->Arg(1 << 16)->Arg(1 << 18)->Unit(benchmark::kMillisecond);

}  // namespace
