// A fixture that starts the engine and the parser before each test and finalises the parser after
// it, with a recorder listening from before the start to after the end.
#pragma once

#include <gtest/gtest.h>

#include "emulation/support/recorder.h"

namespace lumotest {

class StartedLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        V8Initialize();
        ASSERT_EQ(InitializeParser(), 0);
    }
    void TearDown() override { FinalizeParser(); }

    Recorder recorder;
};

}  // namespace lumotest
