// document.write in a page made through the exports: scripts that write without end, and many
// and large writes, found again in the walked document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_store.h"
#include "emulation/support/recorder.h"
#include "lumo64.h"

namespace {

using lumotest::Recorder;

// Each test works on the one document member. run and the last test create it, count walks it, and
// TearDown releases whatever is still there.
class DocumentWrite : public ::testing::Test {
protected:
    void SetUp() override {
        V8Initialize();
        ASSERT_EQ(InitializeParser(), 0);
    }
    void TearDown() override {
        // Runs after a failed ASSERT too. The pointer is null when a test has released the
        // document itself, and the release comes before FinalizeParser takes the library down.
        if (document)
            ReleaseDocument(document);
        FinalizeParser();
    }

    // One page cycle over the markup: worker, context, each script, clear and release; the reports
    // as "name|object|arg..." rows.
    std::vector<std::string> run(const std::u16string& markup, const std::vector<std::u16string>& scripts,
                                 int timeoutMs = 5000) {
        // The document outlives run, so that count can walk it after the worker is gone. A second
        // run overwrites the pointer, so the caller must release the first document before it.
        document = CreateDocument(markup.c_str(), static_cast<int>(markup.size()), "http://page.example/");
        EXPECT_NE(document, nullptr);
        recorder.clear();
        LumoWorker* worker = V8InitWorker(document, &Recorder::behaviorRoot, 0, nullptr, 1);
        EXPECT_NE(worker, nullptr);
        EXPECT_EQ(V8CreateContext(worker), 0);
        for (const std::u16string& script : scripts)
            V8EmulationScript(worker, script.c_str(), timeoutMs);
        V8ClearContext(worker);
        V8ReleaseWorker(worker);
        return recorder.reportRows();
    }
    int count(const char* tag) {
        int found = 0;
        // The callback is a plain function pointer, so the lambda captures nothing and reaches the
        // counter through the user pointer.
        IterateTagList(document, tag, [](LumoNode*, void* user) { ++*static_cast<int*>(user); }, &found);
        return found;
    }

    Recorder recorder;
    LumoDocument* document = nullptr;
};

TEST_F(DocumentWrite, WritingWithoutEndIsStoppedAndTheNextScriptRuns) {
    const struct {
        const char16_t* script;
        // Whether the script gets as far as a write that is reported. The first reports its writes
        // until the time-out, while the second is stuck in toString before there is any text to
        // write.
        bool writes;
    } cases[] = {
        {u"for(;;) document.write('<b>')", true},
        {u"document.write({toString() { for(;;); }})", false},
    };
    for (const auto& c : cases) {
        // The 200 ms hold for each script by itself, so the alert has its own time after the first
        // script was stopped.
        const std::vector<std::string> rows = run(u"<body></body>", {c.script, u"alert('next')"}, 200);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back(), "alert|window|next");
        // Without writes the alert is the only row, so front() is that row and both sides are
        // false.
        EXPECT_EQ(rows.front() == "write|document|<b>", c.writes);
        for (size_t i = 0; i + 1 < rows.size(); ++i)
            EXPECT_EQ(rows[i], c.writes ? "write|document|<b>" : "<none>");
        // The next pass creates a new document over this pointer. Setting it to null also keeps
        // TearDown from releasing the same document twice.
        ReleaseDocument(document);
        document = nullptr;
    }
}

TEST_F(DocumentWrite, ManyAndLargeWritesAreParsed) {
    const std::vector<std::string> rows =
        run(u"<body></body>", {u"for (var i = 0; i < 100000; ++i) document.write('<div>');",
                               u"document.write('<p>' + 'x'.repeat(1000000) + '</p>')"},
            60000);
    // 100000 rows from the loop and one from the large write.
    EXPECT_EQ(rows.size(), 100001u);
    EXPECT_EQ(count("div"), 100000);
    EXPECT_EQ(count("p"), 1);
}

// The size limit is the one read at load: a store filled later changes nothing.
TEST_F(DocumentWrite, LimitIsTheOneReadAtLoad) {
    const std::string key = "<dynamicscript_detect><max_document_write_size>";
    // Set after SetUp has initialised the library. The markup written is 18 characters long, so a
    // limit of 5 taken up now would show in the row or in the count of p.
    kova::ConfigStore::first().setRaw(key, "5");
    const std::vector<std::string> rows = run(u"<body></body>", {u"document.write('<p>long enough</p>')"});
    // The store is not part of the fixture, so the entry is overwritten before the checks and does
    // not carry the 5 into later tests.
    kova::ConfigStore::first().setRaw(key, "");
    EXPECT_EQ(rows, std::vector<std::string>{"write|document|<p>long enough</p>"});
    EXPECT_EQ(count("p"), 1);
}

// Each read of document.write in one context answers the same function, one of that context's;
// the context of the next worker on the same document has its own.
TEST_F(DocumentWrite, EachContextHasItsOwnWriteFunction) {
    const std::u16string markup = u"<body></body>";
    document = CreateDocument(markup.c_str(), static_cast<int>(markup.size()), "http://page.example/");
    ASSERT_NE(document, nullptr);
    // var is hoisted, so typeof kept is "undefined" in a fresh context even though the assignment
    // stands at the end. Had a global of the first context lived on, it would read "function". The
    // two Function comparisons fail for a function made in another context, which has another
    // Function.
    const char16_t* check =
        u"alert([typeof kept, document.write === document.write, document.writeln === document.writeln,"
        u" Object.getPrototypeOf(document.write) === Function.prototype, document.write.constructor === Function]"
        u".join()); var kept = document.write;";
    recorder.clear();
    LumoWorker* first = V8InitWorker(document, &Recorder::behaviorRoot, 0, nullptr, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(V8CreateContext(first), 0);
    V8EmulationScript(first, check, 5000);
    // Globals stay between scripts of one context, so this compares the function kept by the
    // script before with one read now.
    V8EmulationScript(first, u"alert(kept === document.write)", 5000);
    V8ClearContext(first);
    V8ReleaseWorker(first);
    // The first worker is gone by now, but the document is the same, so a function cached with the
    // document would show up here.
    LumoWorker* second = V8InitWorker(document, &Recorder::behaviorRoot, 0, nullptr, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(V8CreateContext(second), 0);
    V8EmulationScript(second, check, 5000);
    V8ClearContext(second);
    V8ReleaseWorker(second);
    EXPECT_EQ(recorder.reportRows(), (std::vector<std::string>{
                                         "alert|window|undefined,true,true,true,true",
                                         "alert|window|true",
                                         "alert|window|undefined,true,true,true,true",
                                     }));
}

}  // namespace
