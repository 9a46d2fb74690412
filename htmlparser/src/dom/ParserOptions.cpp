/*
 * Keeps the parser options in separate atomics, so that one thread may set an option while another
 * reads it; setting several is not one atomic step.
 */
#include "dom/ParserOptions.h"

#include <atomic>

namespace {
std::atomic<int32_t> parseModeValue{0};
std::atomic<int32_t> startTagLimitValue{500};
std::atomic<int32_t> iframeStartTagLimitValue{500};
std::atomic<ParserOptions::NameTest> nameTest{nullptr};
}  // namespace

int32_t ParserOptions::parseMode() { return parseModeValue; }
void ParserOptions::setParseMode(int32_t value) { parseModeValue = value; }
int32_t ParserOptions::startTagLimit() { return startTagLimitValue; }
void ParserOptions::setStartTagLimit(int32_t value) { startTagLimitValue = value; }
int32_t ParserOptions::iframeStartTagLimit() { return iframeStartTagLimitValue; }
void ParserOptions::setIframeStartTagLimit(int32_t value) { iframeStartTagLimitValue = value; }
void ParserOptions::setNameTest(NameTest test) { nameTest = test; }

bool ParserOptions::containsName(const char16_t* units, size_t length)
{
    // Copied once, so the pointer checked for null is the one called even if another test is set
    // meanwhile.
    const NameTest test = nameTest;
    return length && test && test(units, length);
}
