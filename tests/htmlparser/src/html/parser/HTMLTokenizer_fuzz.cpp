// Bytes -> UTF-16 markup, written at fuzz-chosen split points, under fuzz-chosen parser options
// 1, 2, 4 and 5, into a tokenizer whose recording sink re-enters write and stopParsing at
// fuzz-chosen hand-offs. Without re-entry and limits, and when the markup holds no construct whose
// result depends on where writes end, splitting must not change the tokens.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "TokenizerTestSupport.h"
#include "FuzzNameChoices.h"
#include "dom/ParserOptions.h"

using namespace tokenizertest;

namespace {

struct Plan {
    bool quirks = true;
    int parseMode = 0;
    int startTagLimit = 500;
    int iframeStartTagLimit = 500;
    unsigned keptNames = 0;
    std::vector<size_t> cuts;
    std::vector<RecordingTokenSink::Action> actions;
    std::u16string markup;
};

Plan readPlan(const uint8_t* data, size_t size)
{
    Plan plan;
    if (size < 4)
        return plan;
    plan.quirks = data[0] & 1;
    const unsigned cutCount = (data[0] >> 1) & 7;
    const unsigned actionCount = (data[0] >> 4) & 3;
    // Options only when the top bit asks for them, so most runs parse unfiltered.
    size_t at = 1;
    if (data[0] & 0x80) {
        plan.parseMode = data[1] & 3;
        plan.startTagLimit = (data[1] >> 2) & 7 ? (data[1] >> 2) & 7 : -1;
        plan.iframeStartTagLimit = data[1] >> 5;
        plan.keptNames = data[2];
        at = 3;
    }
    for (unsigned i = 0; i < cutCount && at < size; ++i)
        plan.cuts.push_back(data[at++]);
    static const char16_t* const writes[] = { u"<b", u" id=1>", u"<!--", u"x</a>", u"<script>" };
    for (unsigned i = 0; i < actionCount && at + 1 < size; ++i, at += 2) {
        const unsigned kind = data[at + 1] % 3;
        plan.actions.push_back({ data[at], static_cast<RecordingTokenSink::ActionKind>(kind),
                                 writes[data[at + 1] / 3 % 5] });
    }
    for (; at + 1 < size; at += 2)
        plan.markup.push_back(static_cast<char16_t>(data[at] | data[at + 1] << 8));
    return plan;
}

std::vector<std::string> run(const Plan& plan, bool split, bool actions)
{
    fuzznames::keptNames = plan.keptNames;
    ParserOptions::setNameTest(fuzznames::isKept);
    ParserOptions::setParseMode(plan.parseMode);
    ParserOptions::setStartTagLimit(plan.startTagLimit);
    ParserOptions::setIframeStartTagLimit(plan.iframeStartTagLimit);
    TokenizerRun run(plan.quirks);
    if (actions)
        for (const auto& action : plan.actions)
            run.sink().addAction(action);
    size_t at = 0;
    if (split) {
        for (size_t cut : plan.cuts) {
            const size_t length = std::min(cut, plan.markup.size() - at);
            run.write(plan.markup.substr(at, length));
            at += length;
        }
    }
    run.write(plan.markup.substr(at));
    run.finish();
    return run.lines();
}

bool containsIgnoringCase(const std::u16string& text, const char* ascii)
{
    const size_t length = std::char_traits<char>::length(ascii);
    for (size_t at = 0; at + length <= text.size(); ++at) {
        size_t i = 0;
        while (i < length && (text[at + i] | 0x20) == ascii[i])
            ++i;
        if (i == length)
            return true;
    }
    return false;
}

// The constructs whose tokens depend on where writes end: '/' then '>', "<!-->" in quirks mode,
// a name cut at 1024 units, the title re-read, the '?' of an instruction's end, and every
// start-tag count once limits are on.
bool splitSensitive(const Plan& plan)
{
    const std::u16string& markup = plan.markup;
    if (plan.parseMode || markup.find(u"/>") != std::u16string::npos || markup.find(u"<!--") != std::u16string::npos
        || markup.find(u'?') != std::u16string::npos || containsIgnoringCase(markup, "<title"))
        return true;
    size_t run = 0;
    for (char16_t c : markup) {
        run = (c == ' ' || (c >= '\t' && c <= '\r') || c == '<' || c == '>' || c == '=') ? 0 : run + 1;
        if (run >= 1000)
            return true;
    }
    return false;
}

struct Library {
    Library() { domtest::startUp(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Library library;
    const Plan plan = readPlan(data, size);
    run(plan, true, true);
    if (!splitSensitive(plan) && run(plan, true, false) != run(plan, false, false))
        __builtin_trap();
    return 0;
}
