/*
 * Checks when the engine's shell code check is active, by running a script that builds a
 * suspicious string and comparing the recorded hook calls with one expected hit. The suspension
 * flag is set through calls that act on the current isolate, so each test depends on which harness
 * is alive when it sets the flag.
 */
#include <gtest/gtest.h>

#include "jsengine-changes/script_harness.h"

namespace {

using enginetest::ScriptHarness;

const char* const kHit = "concatShellCode(ConcatHeapspraySliceCode)";
// The concatenation s + s is what sets off the check; its 2 * 16000 = 32000 units are the result
// when nothing throws.
const char* const kSprayFunction = "function spray() { var s = units(0x0C0C, 16000); return (s + s).length; }";

TEST(DetectionFlags, SuspendedCheckCallsNoHookUntilResumed) {
    ScriptHarness harness(std::string(enginetest::kRecordingHooks) + kSprayFunction, true);
    v8::SuspendShellCodeCheck(1);
    EXPECT_EQ(harness.run("spray()"), "32000");
    EXPECT_EQ(harness.takeHookLog(), "");
    // Only the low byte counts.
    v8::SuspendShellCodeCheck(0x100);
    // 0x100 has a low byte of 0, so the call above resumed the check. This harness is built with
    // true, and here a hit throws as well as being logged.
    EXPECT_EQ(harness.run("try { spray() } catch (e) { e.message }"), "A shell code string is concatenated");
    EXPECT_EQ(harness.takeHookLog(), kHit);
}

TEST(DetectionFlags, NewIsolateStartsWithTheCheckActive) {
    {
        ScriptHarness first;
        v8::SuspendShellCodeCheck(1);
    }
    ScriptHarness second(std::string(enginetest::kRecordingHooks) + kSprayFunction);
    EXPECT_EQ(second.run("spray()"), "32000");
    EXPECT_EQ(second.takeHookLog(), kHit);
}

TEST(DetectionFlags, SettersWithoutCurrentIsolateDoNothing) {
    { ScriptHarness engineInitialized; }
    // The block above has destroyed its harness, so the engine is initialized but no isolate is
    // current. Had either value stuck, spray() below would throw or log nothing.
    v8::SetShellCodeThrow(1);
    v8::SuspendShellCodeCheck(1);
    ScriptHarness harness(std::string(enginetest::kRecordingHooks) + kSprayFunction);
    EXPECT_EQ(harness.run("spray()"), "32000");
    EXPECT_EQ(harness.takeHookLog(), kHit);
}

// A message listener that runs `spray()` while the engine reports a message.
void sprayDuringReport(v8::Local<v8::Message>, v8::Local<v8::Value> data) {
    // The External holds a bare pointer, so the harness must outlive the listener's registration.
    auto* harness = static_cast<ScriptHarness*>(data.As<v8::External>()->Value());
    harness->run("sprayedInReport = spray()");
}

TEST(DetectionFlags, MessageReportSuspendsAndThenResumesTheCheck) {
    ScriptHarness harness(std::string(enginetest::kRecordingHooks) + kSprayFunction + "var sprayedInReport = 0;");
    v8::Isolate* isolate = harness.isolate();
    v8::HandleScope scope(isolate);
    isolate->AddMessageListener(sprayDuringReport, v8::External::New(isolate, &harness));
    // The caller suspends; the report of the uncaught error ends suspended or not.
    v8::SuspendShellCodeCheck(1);
    {
        v8::TryCatch verbose(isolate);
        // Without the verbose flag the TryCatch would keep the error from the message listeners,
        // and sprayedInReport would stay 0.
        verbose.SetVerbose(true);
        v8::Local<v8::Script> script = v8::Script::Compile(harness.context(), harness.text("throw new Error('x')")).ToLocalChecked();
        EXPECT_TRUE(script->Run(harness.context()).IsEmpty());
    }
    isolate->RemoveMessageListeners(sprayDuringReport);
    // 32000 proves that the listener ran, so the empty log means a suspended check, not a missing
    // spray.
    EXPECT_EQ(harness.run("sprayedInReport"), "32000");
    EXPECT_EQ(harness.takeHookLog(), "");
    // Nothing here resumed the check explicitly; the end of the report did, despite the caller's
    // own suspension.
    EXPECT_EQ(harness.run("spray()"), "32000");
    EXPECT_EQ(harness.takeHookLog(), kHit);
}

}  // namespace
