// Tokenizing 1 MB and 4 MB of the same kinds of text side by side: the time per unit should stay
// flat as the text grows.
#include <benchmark/benchmark.h>

#include <string>

#include "css/parser/CSSTokenizer.h"

namespace {

// Appends whole pieces only, so the result may run past the wanted size by up to one piece less a
// unit. The piece must not be empty, or the loop would not end.
std::u16string repeatTo(const std::u16string& piece, size_t units) {
    std::u16string text;
    while (text.size() < units)
        text += piece;
    return text;
}

// Set-up is inside the timed loop, so its cost is part of the result.
void tokenize(benchmark::State& state, const std::u16string& text) {
    for (auto _ : state) {
        CSSTokenizer tokenizer;
        tokenizer.setup("", text.data(), text.size(), "");
        int tokens = 0;
        while (tokenizer.nextToken())
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * sizeof(char16_t)));
}

void BM_Identifier(benchmark::State& state) {
    tokenize(state, std::u16string(state.range(0), u'a') + u";");
}
// The string rule runs over all the single quotes before the line break makes it fail; the same
// quotes are then read again in pairs, as empty strings.
void BM_OpenString(benchmark::State& state) {
    tokenize(state, u"\"" + std::u16string(state.range(0), u'\'') + u"\n;");
}
// Without a closing parenthesis the scan reaches the end and yields no token.
void BM_OpenURL(benchmark::State& state) {
    tokenize(state, u"url(" + std::u16string(state.range(0), u'a'));
}
void BM_SheetText(benchmark::State& state) {
    tokenize(state, repeatTo(u"p.x > a[href^='y'] { margin: -1.5em auto; color: #abc !important } /* c */\n",
                             state.range(0)));
}
// The most tokens a text can give, so the cost per token dominates.
void BM_OneUnitTokens(benchmark::State& state) {
    tokenize(state, std::u16string(state.range(0), u'}'));
}

}  // namespace

BENCHMARK(BM_Identifier)->Arg(1 << 20)->Arg(4 << 20);
BENCHMARK(BM_OpenString)->Arg(1 << 20)->Arg(4 << 20);
BENCHMARK(BM_OpenURL)->Arg(1 << 20)->Arg(4 << 20);
BENCHMARK(BM_SheetText)->Arg(1 << 20)->Arg(4 << 20);
BENCHMARK(BM_OneUnitTokens)->Arg(1 << 20)->Arg(4 << 20);
