// Bytes -> UTF-16 markup parsed into a document under fuzz-chosen parser options 1 to 5, written
// at fuzz-chosen split points as the host writes, or written as document.write writes (so that
// written scripts run through the recording runner). Each tree is walked, printed when shallow,
// and released.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "TreeBuilderTestSupport.h"
#include "FuzzNameChoices.h"
#include "dom/ParserOptions.h"
#include "recording_script_runner.h"

namespace {

constexpr size_t printedDepthLimit = 512;

struct Plan {
    bool quirks = true;
    bool contentModel = false;
    bool asWritten = false;
    int parseMode = 0;
    int startTagLimit = 500;
    int iframeStartTagLimit = 500;
    unsigned keptNames = 0;
    std::vector<size_t> cuts;
    std::u16string markup;
};

Plan readPlan(const uint8_t* data, size_t size)
{
    Plan plan;
    if (size < 4)
        return plan;
    plan.quirks = data[0] & 1;
    plan.contentModel = data[0] & 2;
    plan.asWritten = data[0] & 4;
    const unsigned cutCount = (data[0] >> 3) & 7;
    size_t at = 1;
    // Options 1, 2, 4 and 5 only when the top bit asks for them, so most runs parse unfiltered.
    if (data[0] & 0x80) {
        plan.parseMode = data[1] % 3;
        plan.startTagLimit = (data[1] >> 2) & 7 ? (data[1] >> 2) & 7 : -1;
        plan.iframeStartTagLimit = data[1] >> 5;
        plan.keptNames = data[2];
        at = 3;
    }
    for (unsigned i = 0; i < cutCount && at < size; ++i)
        plan.cuts.push_back(data[at++]);
    for (; at + 1 < size; at += 2)
        plan.markup.push_back(static_cast<char16_t>(data[at] | data[at + 1] << 8));
    return plan;
}

void run(const Plan& plan)
{
    fuzznames::keptNames = plan.keptNames;
    ParserOptions::setNameTest(fuzznames::isKept);
    ParserOptions::setParseMode(plan.parseMode);
    ParserOptions::setStartTagLimit(plan.startTagLimit);
    ParserOptions::setIframeStartTagLimit(plan.iframeStartTagLimit);
    DOMOptions::setContentModelSwitch(plan.contentModel);
    CountedPtr<HTMLDocument> document = HTMLDocument::create();
    document->setParseMode(plan.quirks ? Document::Compat : Document::Strict);
    {
        RecordingScriptRunner runner(document.get());
        if (plan.asWritten) {
            runner.documentWrite(plan.markup);
        } else {
            document->open();
            Tokenizer* tokenizer = document->tokenizer();
            size_t at = 0;
            for (size_t cut : plan.cuts) {
                const size_t length = std::min(cut, plan.markup.size() - at);
                tokenizer->write(SegmentedInput(tokenizertest::string(plan.markup.substr(at, length))), true);
                at += length;
            }
            tokenizer->write(SegmentedInput(tokenizertest::string(plan.markup.substr(at))), true);
            tokenizer->finish(false);
        }
        // Every tree is walked; printed only while shallow, as the printer's indentation grows
        // with the depth.
        if (treeformat::treeSize(document.get()).depth < printedDepthLimit)
            treetest::treeOf(document.get());
    }
    DOMOptions::setContentModelSwitch(0);
    ParserOptions::setParseMode(0);
}

struct Library {
    Library()
    {
        domtest::startUp();
        HTMLParser::initializeStatics();
        initializeSupportedJavaScriptLanguages();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Library library;
    run(readPlan(data, size));
    return 0;
}
