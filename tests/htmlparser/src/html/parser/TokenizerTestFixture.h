// The fixture of the tokenizer tests: a fresh library around each test.
#pragma once

#include <gtest/gtest.h>

#include "TokenizerTestSupport.h"

namespace tokenizertest {

class TokenizerTest : public ::testing::Test {
protected:
    void SetUp() override { domtest::startUp(); }
    void TearDown() override { domtest::tearDown(); }
};

}  // namespace tokenizertest
