/*
 * Runs short scripts in emulation workers that hold a two-file pack, and compares their reports
 * and the library's logs with fixed answers. The fixture starts V8 and the parser and registers a
 * translation callback before each test, then undoes the last two. run() takes a script through a
 * whole worker life and joins the arguments of all its reports into one flat list. The translated
 * bytes sit in a global, because the callback is a plain function with no pointer to the test;
 * SetUp therefore empties it.
 */
#include <gtest/gtest.h>

#include "emulation/support/guarded.h"
#include "emulation/support/recorder.h"
#include "worker/v8_fake_node_js.h"

namespace {

using lumotest::Recorder;

const unsigned char kBuffer[] = "CLASS\xc3\xa9\xff";
// Each entry gives a name, a length and an offset into kBuffer: the first file is the 5 bytes at
// 0, CLASS, the second the 3 bytes at 5, C3 A9 FF. Lengths and offsets must be kept in step with
// the buffer by hand.
const LumoPatternEntry kEntries[] = {
    {"java\\lang\\Object.class", 5, 0},
    {"utf8.txt", 3, 5},
};
const LumoPatternPack kPack{{kEntries, 2}, kBuffer, 0, nullptr};

lumotest::Guarded<std::vector<std::string>> translatedBytes;
void onTranslate(const char* bytes, uint32_t length, std::ostringstream* script) {
    translatedBytes.with([&](std::vector<std::string>& seen) { seen.emplace_back(bytes, length); });
    *script << "translated";
}

class FakeNode : public ::testing::Test {
protected:
    void SetUp() override {
        V8Initialize();
        ASSERT_EQ(InitializeParser(), 0);
        // The cast hides the callback's signature from the compiler, so onTranslate's parameters
        // must be matched to this event by hand.
        RegisterEvent(LUMO_EVENT_TRANSLATE_CLASS, reinterpret_cast<LumoEventCallback>(onTranslate), 0);
        translatedBytes.with([](std::vector<std::string>& seen) { seen.clear(); });
    }
    void TearDown() override {
        UnregisterEvent(LUMO_EVENT_TRANSLATE_CLASS);
        FinalizeParser();
    }

    // Runs script in a new worker with the pack in the given format; returns the report arguments.
    std::vector<std::string> run(const std::u16string& script, int format = 1) {
        recorder.clear();
        LumoWorker* worker = V8InitWorker(nullptr, &Recorder::behaviorRoot, 1, &kPack, format);
        V8CreateContext(worker);
        V8EmulationScript(worker, script.c_str(), 10000);
        V8ClearContext(worker);
        V8ReleaseWorker(worker);
        std::vector<std::string> args;
        for (const auto& report : recorder.reports())
            args.insert(args.end(), report.args.begin(), report.args.end());
        return args;
    }

    Recorder recorder;
};

TEST_F(FakeNode, DescriptorsCountFromAThousandAndReadsReturnTheWholeFile) {
    // The same file is opened twice, with either kind of slash, and gets a new descriptor each
    // time. Reads through a still give CLASS after it was closed, and asking for 1 or 99 bytes
    // gives all 5. An unknown descriptor or too few arguments give undefined.
    EXPECT_EQ(run(u"var fs = require('fs');"
                  u"var a = fs.openSync('java/lang/Object.class', 'r'); fs.closeSync(a);"
                  u"var b = fs.openSync('java\\\\lang\\\\Object.class', 'r');"
                  u"kova_report('r', a, b, fs.openSync('/x', 'r'), fs.readSync(a, 0, 1, 0), fs.readSync(b, 0, 99, 0),"
                  u"  String(fs.readSync(999, 0, 1, 0)), String(fs.readSync(-1, 0, 1, 0)), String(fs.readSync(5000, 0, 1, 0)),"
                  u"  String(fs.readSync(a, 0)), String(fs.closeSync(a)))"),
              (std::vector<std::string>{"1000", "1001", "-1", "CLASS", "CLASS", "undefined", "undefined", "undefined",
                                        "undefined", "undefined"}));
    EXPECT_TRUE(recorder.hasLog("java jre memory open_sync :load pattern error:/x"));
    EXPECT_TRUE(recorder.hasLog("java jre memory read_sync: doesn not exist"));
    // A clear empties the table: the next context starts at 1000 again.
    EXPECT_EQ(run(u"kova_report('r', require(1).openSync('utf8.txt', 'r'))"), std::vector<std::string>{"1000"});
}

TEST_F(FakeNode, ExistsLengthReadFileAndJoin) {
    // join puts one slash between its two arguments and tidies nothing, so 'a/' and '/b' become
    // a///b. require answers the same object for 'fs' and 'path', but undefined without an
    // argument.
    const std::u16string script =
        u"var fs = require('fs');"
        u"kova_report('r', fs.existsSync('java/lang/Object.class'), fs.existsSync('nope'),"
        u"  fs.fileLengthSync('java/lang/Object.class'), fs.fileLengthSync('nope'), '[' + fs.readFileSync('nope', 'utf8') + ']',"
        u"  fs.join('a', 'b'), fs.join('a/', '/b'), String(fs.join('a')), String(require()), require('fs') === require('path'))";
    EXPECT_EQ(run(script), (std::vector<std::string>{"true", "false", "5", "0", "[]", "a/b", "a///b", "undefined",
                                                     "undefined", "true"}));
    EXPECT_TRUE(recorder.hasLog("java jre memory filelength_sync : not exist :nope"));
    // Under format 3 existsSync denies a file that openSync still opens.
    EXPECT_EQ(run(u"kova_report('r', require(1).existsSync('utf8.txt'), require(1).openSync('utf8.txt', 'r'))", 3),
              (std::vector<std::string>{"false", "1000"}));
}

TEST_F(FakeNode, ContentsReachScriptsAsUtf8) {
    // bytes C3 A9 FF: U+00E9 then U+FFFD; the report writes one low byte per unit
    EXPECT_EQ(run(u"var s = require(1).readFileSync('utf8.txt', ''); kova_report('r', s.length, s)"),
              (std::vector<std::string>{"2", "\xe9\xfd"}));
}

TEST_F(FakeNode, MissingPackIsLoggedAndFindsNothing) {
    recorder.clear();
    // run() always hands over kPack, so the worker without a pack is built by hand.
    LumoWorker* worker = V8InitWorker(nullptr, &Recorder::behaviorRoot, 1, nullptr, 1);
    V8CreateContext(worker);
    V8EmulationScript(worker, u"var fs = require(1); kova_report('r', fs.openSync('a', 'r'), fs.existsSync('a'), fs.fileLengthSync('a'))", 1000);
    V8ReleaseWorker(worker);
    ASSERT_EQ(recorder.reports().size(), 1u);
    EXPECT_EQ(recorder.reports()[0].args, (std::vector<std::string>{"-1", "false", "0"}));
    EXPECT_TRUE(recorder.hasLog("java jre memory open_sync :GetPatternPacker return NULL"));
    EXPECT_TRUE(recorder.hasLog("java jre memory exists_sync :GetPatternPacker return NULL"));
}

TEST_F(FakeNode, ClassTranslationMasksBytesAndRefusesWhatIsNoArrayOrTooLong) {
    // Elements are cut to their low byte: 258 is 0x102 and arrives as 02. The size check below
    // shows that only the valid array reached the callback.
    EXPECT_EQ(run(u"kova_report('r', kova_class2js('X', [202, 254, 186, 190, 258]), String(kova_class2js('X', 'str')),"
                  u"  String(kova_class2js('X')));"
                  u"var huge = []; huge.length = 4294967295; kova_report('r', String(kova_class2js('X', huge)))"),
              (std::vector<std::string>{"translated", "undefined", "undefined", "undefined"}));
    const std::vector<std::string> translated = translatedBytes.copy();
    ASSERT_EQ(translated.size(), 1u);
    EXPECT_EQ(translated[0], "\xca\xfe\xba\xbe\x02");
    EXPECT_TRUE(recorder.hasLog("[NODE] class_to_js class_name=[X]"));
}

}  // namespace
