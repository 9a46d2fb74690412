/*
 * Checks the conversions between engine strings, numbers and the bindings' own String. Most tests
 * evaluate a snippet, convert the result and look at the text, at the exception state or at which
 * body the string shares. Body identity matters as much as text: a string made from a String must
 * lead back to the same body, while other strings are copied. The last tests follow the lifetime
 * and memory accounting of the external resources behind such strings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "WebCore/bindings/v8/V8Conversions.h"
#include "WebCore/bindings/v8/WebCoreStringResource.h"
#include "platform/NativeMemoryBudget.h"
#include "support/BindingsTestIsolate.h"

namespace WebCore {
namespace {

using bindingstest::BindingsTest;
using namespace V8Conversions;

// Narrows each 16-bit unit to one char, so it fits only the ASCII text these tests use.
std::string utf8(const String& string) {
    std::string text;
    for (unsigned i = 0; i < string.length(); ++i)
        text += static_cast<char>(string[i]);
    return text;
}

class ConversionsTest : public BindingsTest {};

struct ValueCase {
    const char* script;
    const char* text;  // nullptr: the null String
    // Whether the result's body sits in the interned table. The cases pin the range from both
    // sides: 0 and 100 are interned, -1 and 101 are not, and neither is the fraction 2.5.
    bool interned;
};

TEST_F(ConversionsTest, ValuesToStrings) {
    const ValueCase cases[] = {
        {"7", "7", true},
        {"0", "0", true},
        {"100", "100", true},
        {"-1", "-1", false},
        {"101", "101", false},
        {"2.5", "2.5", false},
        {"'text'", "text", false},
        {"''", "", false},
        {"({toString() { throw new Error('no'); }})", "", false},
        {"null", "null", false},
        {"undefined", "undefined", false},
        {"true", "true", false},
    };
    for (const ValueCase& c : cases) {
        // One catcher for each case, so that an exception cannot carry over. The throwing toString
        // has to end as an empty, non-null string with nothing left pending.
        v8::TryCatch tryCatch(isolate);
        String result = toWebCoreString(isolate, eval(c.script));
        EXPECT_FALSE(tryCatch.HasCaught()) << c.script;
        EXPECT_FALSE(result.isNull()) << c.script;
        EXPECT_EQ(utf8(result), c.text) << c.script;
        EXPECT_EQ(result.impl()->inInternedTable(), c.interned) << c.script;
    }
}

TEST_F(ConversionsTest, NullAndUndefinedThroughTheThreeConversions) {
    struct Case {
        const char* script;
        bool nullCheckGivesNull;
        bool nullOrUndefinedCheckGivesNull;
    };
    const Case cases[] = {{"null", true, true}, {"undefined", false, true}, {"'x'", false, false}};
    for (const Case& c : cases) {
        v8::Local<v8::Value> value = eval(c.script);
        // The plain conversion spells null and undefined out as text, so it gives no null String
        // for any of these values.
        EXPECT_FALSE(toWebCoreString(isolate, value).isNull()) << c.script;
        EXPECT_EQ(toWebCoreStringWithNullCheck(isolate, value).isNull(), c.nullCheckGivesNull) << c.script;
        EXPECT_EQ(toWebCoreStringWithNullOrUndefinedCheck(isolate, value).isNull(), c.nullOrUndefinedCheckGivesNull)
            << c.script;
    }
    // A null String becomes script's null, while an empty one stays a string of length 0; the two
    // must not be merged.
    EXPECT_TRUE(toV8StringOrNull(isolate, String())->IsNull());
    v8::Local<v8::Value> empty = toV8StringOrNull(isolate, String(""));
    ASSERT_TRUE(empty->IsString());
    EXPECT_EQ(empty.As<v8::String>()->Length(), 0);
}

TEST_F(ConversionsTest, ToInt32) {
    struct Case {
        const char* script;
        int32_t value;
        bool ok;
    };
    // 4294967297 is 2^32 + 1 and wraps to 1; -7.9 loses its fraction and gives -7. Null converts
    // to the number 0 and succeeds, but undefined converts to NaN and fails, with 0 as the value.
    const Case cases[] = {
        {"12", 12, true},         {"'12'", 12, true},       {"-7.9", -7, true},       {"4294967297", 1, true},
        {"NaN", 0, false},        {"Infinity", 0, false},   {"-Infinity", 0, false},  {"'12abc'", 0, false},
        {"undefined", 0, false},  {"null", 0, true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected flag, so a conversion that forgets to write it
        // fails the case.
        bool ok = !c.ok;
        EXPECT_EQ(toInt32(isolate, eval(c.script), ok), c.value) << c.script;
        EXPECT_EQ(ok, c.ok) << c.script;
    }
}

TEST_F(ConversionsTest, AThrowingValueOfLeavesItsExceptionPending) {
    // Unlike the string conversion, which swallows the script's exception, the integer conversion
    // reports failure through the flag and leaves the exception for its caller.
    v8::TryCatch tryCatch(isolate);
    bool ok = true;
    EXPECT_EQ(toInt32(isolate, eval("({valueOf() { throw 5; }})"), ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(tryCatch.HasCaught());
}

TEST_F(ConversionsTest, RoundTripKeepsTheBodyAndEachConversionIsNew) {
    String original("body of the page");
    v8::Local<v8::String> first = toV8String(isolate, original).ToLocalChecked();
    v8::Local<v8::String> second = toV8String(isolate, original).ToLocalChecked();
    // Comparing handles asks for the same heap object; StrictEquals below compares the text. Two
    // conversions of one String give two engine strings that are equal.
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first->StrictEquals(second));
    EXPECT_TRUE(first->IsExternalTwoByte());
    // The way back finds the body behind the external string and hands out that very body, not a
    // copy.
    EXPECT_EQ(toWebCoreString(isolate, first).impl(), original.impl());
    EXPECT_EQ(v8StringToInternedString(isolate, first).impl(), InternedString(original).impl());
}

TEST_F(ConversionsTest, ScriptStringsAreCopiedAndInternedOnesExternalized) {
    // The concatenation makes a string in the engine's own heap, not one backed by a String. The
    // global handle keeps it alive across the two collections below.
    v8::Global<v8::String> kept(isolate, eval("'made by the script ' + 1").As<v8::String>());
    String copy = toWebCoreString(isolate, kept.Get(isolate));
    EXPECT_EQ(utf8(copy), "made by the script 1");
    // A plain conversion copies the text and leaves the script's string as it was.
    EXPECT_FALSE(kept.Get(isolate)->IsExternal());

    // Only strings that survived collections can be made external.
    fullGC();
    fullGC();
    v8::Local<v8::String> value = kept.Get(isolate);
    ASSERT_TRUE(value->CanMakeExternal());
    // Interning also switches the engine string over to the interned body, which is why the
    // conversion two lines further on returns that body instead of a new copy.
    InternedString interned = v8ValueToInternedString(isolate, value);
    EXPECT_EQ(interned.impl(), InternedString(copy).impl());
    EXPECT_TRUE(value->IsExternalTwoByte());
    EXPECT_EQ(toWebCoreString(isolate, value).impl(), interned.impl());
}

// An external string whose resource is not ours: copied, its resource never read.
class ForeignResource final : public v8::String::ExternalStringResource {
public:
    const uint16_t* data() const override { return units; }
    // Must match the number of units in the array, which has no terminator.
    size_t length() const override { return 6; }
    uint16_t units[6] = {'f', 'o', 'r', 'e', 'i', 'n'};
};

TEST_F(ConversionsTest, AForeignExternalStringIsCopied) {
    // The engine takes over the resource with the string and deletes it through the default
    // Dispose, so the test must not delete it.
    auto* resource = new ForeignResource;
    v8::Local<v8::String> foreign = v8::String::NewExternalTwoByte(isolate, resource).ToLocalChecked();
    EXPECT_FALSE(WebCoreStringResource::isOurs(resource));
    String copy = toWebCoreString(isolate, foreign);
    EXPECT_EQ(utf8(copy), "forein");
    EXPECT_NE(reinterpret_cast<const void*>(copy.characters()), reinterpret_cast<const void*>(resource->units));
}

// File-level because the callbacks below are lambdas turned into plain function pointers and
// cannot capture; they report through these two flags.
bool terminatingAfterConversion = false;
bool convertedToEmpty = false;

TEST_F(ConversionsTest, ATerminationInsideToStringStaysInForce) {
    v8::Local<v8::Context> current = context.Get(isolate);
    auto terminate = [](const v8::FunctionCallbackInfo<v8::Value>& info) { info.GetIsolate()->TerminateExecution(); };
    auto convert = [](const v8::FunctionCallbackInfo<v8::Value>& info) {
        convertedToEmpty = toWebCoreString(info.GetIsolate(), info[0]).isEmpty();
        terminatingAfterConversion = info.GetIsolate()->IsExecutionTerminating();
    };
    for (auto [name, callback] : {std::pair<const char*, v8::FunctionCallback>{"terminate", terminate}, {"convert", convert}}) {
        current->Global()
            ->Set(current, v8::String::NewFromUtf8(isolate, name).ToLocalChecked(),
                  v8::Function::New(current, callback).ToLocalChecked())
            .Check();
    }
    // Cleared here because the flags outlive a single run of the test.
    terminatingAfterConversion = convertedToEmpty = false;
    // Script calls convert, whose conversion calls toString, which asks for the termination. The
    // endless loop ends only if the request takes effect; convert then records an empty string and
    // a termination still in force, and the assignment after it must not run.
    run("convert({toString() { terminate(); for (;;) {} }}); reached = true;");
    // Withdraws any request still standing, which could otherwise end the next script too.
    isolate->CancelTerminateExecution();
    EXPECT_TRUE(convertedToEmpty);
    EXPECT_TRUE(terminatingAfterConversion);
    EXPECT_EQ(run("typeof reached"), "undefined");
}

TEST_F(ConversionsTest, ResourcesGoWithTheirStrings) {
    // A baseline rather than zero, since the fixture may already hold live resources.
    const size_t before = WebCoreStringResource::liveCount();
    {
        // The scope keeps all 100 strings reachable until they are counted; leaving it lets the
        // collections take them.
        v8::HandleScope scope(isolate);
        for (int i = 0; i < 100; ++i)
            toV8String(isolate, String("short lived"));
        EXPECT_EQ(WebCoreStringResource::liveCount(), before + 100);
    }
    fullGC();
    fullGC();
    EXPECT_EQ(WebCoreStringResource::liveCount(), before);
}

// A body the engine shows is external memory the engine counts for each string that shows it, and
// counts once in the native memory budget; one made past the limit is not shown.
TEST_F(ConversionsTest, ShownBodiesAreExternalMemoryAndCountInTheBudget) {
    // 4096 units of two bytes each make a body of 8192 bytes.
    const std::u16string units(4096, u't');
    const String text(reinterpret_cast<const Utf16Unit*>(units.data()), units.size());
    // Adjusting by 0 changes nothing and returns the current total.
    const int64_t external = isolate->AdjustAmountOfExternalAllocatedMemory(0);
    {
        v8::HandleScope scope(isolate);
        ASSERT_FALSE(toV8String(isolate, text).IsEmpty());
        const uint64_t counted = NativeMemoryBudget::used();
        EXPECT_GE(counted, 8192u);
        ASSERT_FALSE(toV8String(isolate, text).IsEmpty());
        EXPECT_EQ(NativeMemoryBudget::used(), counted);
        // Two strings show one body: the engine counts 2 * 8192 = 16384 bytes, while the budget
        // stayed the same for the second string.
        EXPECT_EQ(isolate->AdjustAmountOfExternalAllocatedMemory(0) - external, 2 * 8192);
    }
    fullGC();
    fullGC();
    // The total is back at its start although the String is still alive: the charge goes with the
    // engine strings, not with the body.
    EXPECT_EQ(isolate->AdjustAmountOfExternalAllocatedMemory(0), external);

    // Leaves room for 100 bytes, far below the 8192 the next body takes, so its conversion has to
    // come back empty.
    NativeMemoryBudget::setLimit(NativeMemoryBudget::used() + 100);
    const String refused(reinterpret_cast<const Utf16Unit*>(units.data()), units.size());
    {
        v8::HandleScope scope(isolate);
        EXPECT_TRUE(toV8String(isolate, refused).IsEmpty());
    }
    EXPECT_EQ(isolate->AdjustAmountOfExternalAllocatedMemory(0), external);
    // The limit is static and outlives the test, so this tight value must not stay.
    NativeMemoryBudget::setLimit(0);
}

}  // namespace
}  // namespace WebCore
