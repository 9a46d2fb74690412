// A CSS parse whose work is asked to stop: the tokenizer reaches the end of its input within a
// few thousand units of the first true answer, inside one long token as between many short ones;
// while the answer is false it answers the tokens an uninterrupted scan answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CSSTokenizerTestSupport.h"
#include "css/CSSStyleSheet.h"
#include "platform/WorkInterruption.h"
#include "tests/htmlparser/src/css/CSSObjectModelSupport.h"

namespace {

int asks = 0;
int trueFromAsk = 0;  // 0: never true
bool countedAnswer() {
    ++asks;
    return trueFromAsk && asks >= trueFromAsk;
}

struct CSSInterruption : csstest::DocumentSheetTest {
    void SetUp() override {
        DocumentSheetTest::SetUp();
        asks = 0;
        trueFromAsk = 0;
        WorkInterruption::install(&countedAnswer);
    }
    void TearDown() override { WorkInterruption::install(nullptr); }
};

// Far more units than the scan reads between two asks.
constexpr size_t kLong = 1 << 18;

std::u16string repeated(const std::u16string& piece, size_t units) {
    std::u16string text;
    while (text.size() < units)
        text += piece;
    return text;
}

// Each text holds kLong units before an identifier "end" (followed by a blank: a token that
// touches the end of the input is lost).
std::vector<std::pair<const char*, std::u16string>> texts() {
    const std::u16string body(kLong, u'a');
    return {
        {"short tokens", repeated(u"a{color:red}", kLong) + u" end "},
        {"white space", std::u16string(kLong, u' ') + u"end "},
        {"comment", u"/*" + body + u"*/end "},
        {"string", u"'" + body + u"' end "},
        {"identifier", body + u" end "},
        {"escapes in a name", repeated(u"\\41 ", kLong) + u" end "},
        {"digits", std::u16string(kLong, u'7') + u" end "},
        {"hash", u"#" + body + u" end "},
        {"quoted url", u"url('" + body + u"') end "},
        {"unquoted url", u"url(" + body + u") end "},
    };
}

bool answersEnd(const std::string& tokens) { return tokens.find("IDENT end") != std::string::npos; }

TEST_F(CSSInterruption, ScansStopSoonAfterTheFirstTrueAnswer) {
    for (const auto& [name, text] : texts()) {
        SCOPED_TRACE(name);
        asks = 0;
        trueFromAsk = 2;
        EXPECT_FALSE(answersEnd(describeTokens(text)));
        EXPECT_LT(asks, 10);  // some sixty and more if the scan had gone on
    }
}

TEST_F(CSSInterruption, FalseAnswersLeaveTheTokensAsAnUninterruptedScanFindsThem) {
    for (const auto& [name, text] : texts()) {
        SCOPED_TRACE(name);
        WorkInterruption::install(nullptr);
        const std::string uninterrupted = describeTokens(text);
        WorkInterruption::install(&countedAnswer);
        asks = 0;
        EXPECT_EQ(describeTokens(text), uninterrupted);
        EXPECT_TRUE(answersEnd(uninterrupted));
        EXPECT_GT(asks, 10);
    }
}

// A sheet's parse ends with the tokens: the rules read before the stop are all it holds, and a
// later parse is asked anew.
TEST_F(CSSInterruption, ASheetParseEndsWithItsTokens) {
    const std::u16string text = repeated(u"a{color:red}", kLong);
    const String sheetText(text.data(), static_cast<unsigned>(text.size()));
    const unsigned rules = static_cast<unsigned>(text.size() / 12);
    trueFromAsk = 2;
    sheet->parseString(sheetText, true);
    EXPECT_GT(sheet->length(), 0u);
    EXPECT_LT(sheet->length(), rules / 10);

    trueFromAsk = 0;
    CountedPtr<CSSStyleSheet> whole = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
    whole->parseString(sheetText, true);
    EXPECT_EQ(whole->length(), rules);
}

}  // namespace
