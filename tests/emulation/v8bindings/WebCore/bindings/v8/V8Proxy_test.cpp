// The page context: evaluation, exception reports, the recursion guard, boilerplates, the document.
#include <gtest/gtest.h>

#include "WebCore/bindings/v8/InterfaceTemplates.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "WebCore/bindings/v8/custom/V8DOMWindowCustom.h"
#include "WebCore/bindings/v8/V8Proxy.h"
#include "dom/Document.h"
#include "support/PageFixture.h"

namespace {

using bindingstest::PageTest;
using namespace WebCore;

TEST_F(PageTest, ASyntaxErrorSendsOneExceptionReportAndKeepsTheContextUsable) {
    EXPECT_EQ(page("var a = ;"), "<none>");
    const std::vector<std::string> sent = takeReports();
    ASSERT_EQ(sent.size(), 1u);
    // A search with rfind limited to position 0 is a prefix test, so the rest of the engine's
    // message may vary.
    EXPECT_EQ(sent[0].rfind("Exception|_global|\n: 1: SyntaxError", 0), 0u) << sent[0];
    // A failed compile must not mark the context stale; the next evaluation then goes on in it.
    EXPECT_FALSE(proxy->staleContext());
    EXPECT_EQ(page("1 + 1"), "2");
}

// The outer evaluation is itself the first run and already calls nest, so run n leaves depth at n.
// Run 20 is the last to count, and depth ends at 20.
TEST_F(PageTest, ARunawayNestingMeetsTheRecursionGuardAtTheTwentyFirstRun) {
    // Each level evaluates the next through a string timer, a nested run of the proxy; the run
    // that would be the twenty-first throws instead, and its evaluation reports it.
    EXPECT_EQ(page("var depth = 0; function nest() { depth++; setTimeout('nest()'); } nest(); depth"), "20");
    // Reports can hold rows of other kinds, so the exception rows are picked out by their prefix
    // before counting.
    std::vector<std::string> exceptions;
    for (const std::string& row : takeReports()) {
        if (row.rfind("Exception|", 0) == 0)
            exceptions.push_back(row);
    }
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("RangeError: Recursion too deep"), std::string::npos) << exceptions[0];
    // The counter must unwind fully, or later evaluations would meet the guard after fewer levels.
    EXPECT_EQ(proxy->recursionDepth(), 0);
}

// Here the outer run just starts the timer without counting. Counting begins with the second run
// and ends with the twentieth, which gives 19 where the previous test gives 20.
TEST_F(PageTest, ASelfNestingStringTimerRunsNineteenLevelsThenOneException) {
    page("var level = 0; var code = 'level++; setTimeout(code)'; setTimeout(code);");
    EXPECT_EQ(page("level"), "19");
    int exceptions = 0;
    for (const std::string& row : takeReports())
        exceptions += row.rfind("Exception|", 0) == 0;
    EXPECT_EQ(exceptions, 1);
}

TEST_F(PageTest, TwoWrappersFromTheCacheAreDistinctClones) {
    v8::HandleScope scope(isolate);
    v8::Local<v8::Object> first = proxy->createWrapperFromCache(WrapperTypes::Event);
    v8::Local<v8::Object> second = proxy->createWrapperFromCache(WrapperTypes::Event);
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_FALSE(second.IsEmpty());
    // Comparing two locals compares the objects they refer to, so this fails if the cache hands
    // out its stored object itself.
    EXPECT_FALSE(first == second);
}

TEST_F(PageTest, ThrowErrorOfAnUnknownTypeThrowsNothing) {
    v8::HandleScope scope(isolate);
    // Opened before the calls so that it can observe both; the second call, with a known type,
    // proves that a throw would be noticed.
    v8::TryCatch tryCatch(isolate);
    EXPECT_TRUE(V8Proxy::throwError(5, "x").IsEmpty());
    EXPECT_FALSE(tryCatch.HasCaught());
    V8Proxy::throwError(3, "y");
    EXPECT_TRUE(tryCatch.HasCaught());
}

TEST_F(PageTest, DocumentIsOneReadOnlyUndeletableAccessor) {
    EXPECT_EQ(page("document === window.document"), "true");
    EXPECT_EQ(page("String(document)"), "[object HTMLDocument]");
    // In sloppy mode, writing to a read-only property and deleting a permanent one both fail
    // silently, so the script reaches typeof with document still in place.
    EXPECT_EQ(page("document = 1; delete document; typeof document"), "object");
    // Without a frame, updateDocument takes away the document slot, which exposes the accessor
    // underneath.
    document->setFrame(nullptr);
    proxy->updateDocument();
    // Without the slot the row's own getter answers.
    EXPECT_EQ(page("typeof document"), "object");
    // The link is put back so that the fixture's teardown finds the document attached as it was
    // set up.
    document->setFrame(frame);
}

TEST_F(PageTest, AfterDisposalTheNextContextIsMadeAroundTheSameGlobal) {
    page("var kept = 7;");
    // Script globals such as kept end with the old context, while window functions such as alert
    // must be there again in the new one.
    proxy->disposeContext();
    EXPECT_EQ(page("typeof kept"), "undefined");
    EXPECT_EQ(page("typeof alert"), "function");
}

TEST_F(PageTest, EngineBuiltInsGiveWayToTheWindowRows) {
    EXPECT_EQ(page("console === null"), "true");
    EXPECT_EQ(page("typeof Int8Array + ' ' + typeof ArrayBuffer + ' ' + typeof DataView"),
              "function function function");
    // The null has to be a data property on the global object itself, not an inherited value or a
    // getter's answer.
    EXPECT_EQ(page("Object.getOwnPropertyDescriptor(this, 'console').value === null"), "true");
    v8::HandleScope scope(isolate);
    v8::Local<v8::Context> current = proxy->context();
    // The typeof checks above would also pass with the engine's own constructors. Comparing
    // identity with the constructor held for this context tells the two apart.
    for (const auto& [name, type] : {std::pair<const char*, WrapperType>{"ArrayBuffer", 117}, {"Int8Array", 119},
                                     {"Float64Array", 126}}) {
        v8::Local<v8::Value> value = current->Global()->Get(current, v8::String::NewFromUtf8(isolate, name).ToLocalChecked()).ToLocalChecked();
        EXPECT_TRUE(value->StrictEquals(V8DOMWrapper::getConstructorForContext(current, type).ToLocalChecked())) << name;
    }
}

// Which of the two happens with the rows on the global template: a context made from the shadow
// alone still shows the engine's own console and typed arrays, so a page context replaces them.
TEST_F(PageTest, TheEngineInstallsItsBuiltInsOverTheGlobalTemplatesRows) {
    v8::HandleScope scope(isolate);
    // Built straight from the template and not through the proxy, so none of the proxy's own
    // replacement steps take place.
    v8::Local<v8::Context> bare = v8::Context::New(isolate, nullptr, V8DOMWindowShadow::getTemplate(isolate));
    v8::Context::Scope entered(bare);
    v8::Local<v8::Value> console =
        bare->Global()->Get(bare, v8::String::NewFromUtf8Literal(isolate, "console")).ToLocalChecked();
    // IsObject is false for null, unlike typeof in script, so it separates the engine's console
    // from the null row.
    EXPECT_TRUE(console->IsObject());
}

}  // namespace
