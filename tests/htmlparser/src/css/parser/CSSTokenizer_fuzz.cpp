// Tokenizes arbitrary UTF-16 text in the buffer of every entry point: the scan ends, every token's
// text lies inside the buffer, and the end of input, once reached, stays.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "css/parser/CSSTokenizer.h"
#include "css/parser/CSSTokenizerEntries.h"

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void tokenizeAll(const CSSEntryWrapper& entry, const std::vector<Utf16Unit>& text) {
    CSSTokenizer tokenizer;
    tokenizer.setup(entry.prefix, text.data(), text.size(), entry.suffix);
    const Utf16Unit* begin = tokenizer.buffer();
    const Utf16Unit* end = begin + tokenizer.bufferLength();
    // Every token but the end of input takes at least one unit.
    size_t budget = tokenizer.bufferLength();
    while (tokenizer.nextToken()) {
        check(budget-- > 0);
        check(tokenizer.length() >= 0);
        check(tokenizer.characters() >= begin && tokenizer.characters() + tokenizer.length() <= end);
    }
    for (int i = 0; i < 3; ++i)
        check(tokenizer.nextToken() == 0 && tokenizer.kind() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<Utf16Unit> text(size / 2);
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<Utf16Unit>(data[2 * i] | data[2 * i + 1] << 8);
    for (const CSSEntryWrapper* entry : {&cssSheetEntry(), &cssRuleEntry(), &cssValueEntry(), &cssSelectorEntry(),
                                         &cssMediaQueryEntry()})
        tokenizeAll(*entry, text);
    return 0;
}
