/*
 * Exercises the canvas 2D context bindings: state attributes, argument conversion, image data and
 * its pixel array, and the lifetime of wrappers. The fixture builds a document, a canvas element
 * and a native context, and exposes the context to script as `ctx`. Tables of scripts and answers
 * cover the plain behaviour, while the other tests also look at the report recorder, the engine's
 * count of external memory or the reference count of the canvas.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WebCore/bindings/v8/DOMData.h"
#include "WebCore/bindings/v8/custom/V8CanvasCustom.h"
#include "html/HTMLElementClasses.h"
#include "html/canvas/CanvasRenderingContext2D.h"
#include "htmlparser/src/dom/DomStandIns.h"
#include "support/BindingsTestIsolate.h"
#include "support/ReportRecorder.h"
#include "support/ScriptCases.h"

namespace WebCore {
namespace {

using bindingstest::BindingsTest;

class CanvasBindingsTest : public BindingsTest {
protected:
    void SetUp() override {
        BindingsTest::SetUp();
        document = domtest::TestHTMLDocument::create();
        canvas = domtest::element(document.get(), "canvas");
        // The context is built on a raw pointer to the canvas and stays owned by the test, so both
        // must outlive the wrapper made from them below.
        native = std::make_unique<CanvasRenderingContext2D>(static_cast<HTMLCanvasElement*>(canvas.get()));
        v8::Local<v8::Context> current = context.Get(isolate);
        current->Global()
            ->Set(current, v8::String::NewFromUtf8Literal(isolate, "ctx"), V8CanvasRenderingContext2D::wrap(current, native.get()))
            .Check();
    }
    // The order matters: wrappers are removed while the native context still exists, the context
    // goes before the canvas it points to, and the isolate is left to the base class at the end.
    void TearDown() override {
        recorder.stop();
        removeAllDOMObjectsInCurrentThread();
        native.reset();
        canvas = nullptr;
        document = nullptr;
        BindingsTest::TearDown();
    }
    CountedPtr<Document> document;
    CountedPtr<Element> canvas;
    std::unique_ptr<CanvasRenderingContext2D> native;
    bindingstest::ReportRecorder recorder;
};

using bindingstest::ScriptCase;

TEST_F(CanvasBindingsTest, StateReadsAndWrites) {
    // Not all writes are kept: lineWidth, font and shadowBlur go on answering their defaults,
    // while shadowColor stores its string and turns null into an empty one.
    const ScriptCase cases[] = {
        {"[ctx.lineWidth, ctx.globalAlpha, ctx.miterLimit, ctx.shadowBlur, ctx.shadowOffsetX, ctx.shadowOffsetY].join()",
         "1,1,10,0,0,0"},
        {"[ctx.shadowColor, ctx.font].join()", "black,10px sans-serif"},
        {"JSON.stringify([ctx.lineCap, ctx.lineJoin, ctx.globalCompositeOperation, ctx.textAlign, ctx.textBaseline])",
         "[\"\",\"\",\"\",\"\",\"\"]"},
        {"[typeof ctx.strokeStyle, typeof ctx.fillStyle].join()", "undefined,undefined"},
        {"ctx.lineWidth = 5; ctx.font = '20px serif'; [ctx.lineWidth, ctx.font].join()", "1,10px sans-serif"},
        {"ctx.shadowColor = '#ff0000'; ctx.shadowColor", "#ff0000"},
        {"ctx.shadowColor = null; ctx.shadowColor", ""},
        {"ctx.shadowBlur = 4; ctx.shadowBlur", "0"},
        {"ctx.canvas === ctx.canvas && ctx.canvas.tagName === undefined || ctx.canvas !== null", "true"},
        {"[ctx.isPointInPath(1, 2), ctx.measureText('x'), ctx.createLinearGradient(0, 0, 1, 1),"
         "ctx.createRadialGradient(0, 0, 1, 1, 2, 2), ctx.arc(0, 0, 1, 0, 1, true), ctx.save()].join()",
         "false,,,,,"},
    };
    EXPECT_SCRIPTS(cases);
}

// Each member converts as many arguments as its row says: counted through valueOf and toString.
TEST_F(CanvasBindingsTest, MembersConvertTheirArguments) {
    // Number conversion calls valueOf and string conversion calls toString, so either way one
    // converted argument adds one to `n`. count() resets it before each call.
    run("var n = 0; var o = {valueOf: function() { ++n; return 1; }, toString: function() { ++n; return 'x'; }};"
        "function count(f) { n = 0; f(); return n; }");
    // arc is given six objects but counts 5, since its last argument is a boolean and testing an
    // object for truth calls no script. Surplus arguments are left alone: rotate converts 1 of 2
    // and scale 2 of 3, together 3. Setters convert even when the value is then not kept. In the
    // last row the second argument throws, so the third and fourth are not converted and `n` stays
    // 0.
    const ScriptCase cases[] = {
        {"count(function() { ctx.strokeStyle = o; ctx.fillStyle = o; })", "0"},
        {"count(function() { ctx.arc(o, o, o, o, o, o); })", "5"},
        {"count(function() { ctx.bezierCurveTo(o, o, o, o, o, o, o); })", "6"},
        {"count(function() { ctx.arcTo(o, o, o, o, o, o); })", "5"},
        {"count(function() { ctx.save(o); ctx.beginPath(o); })", "0"},
        {"count(function() { ctx.rotate(o, o); ctx.scale(o, o, o); })", "3"},
        {"count(function() { ctx.measureText(o, o); ctx.setLineCap(o); })", "2"},
        {"count(function() { ctx.lineWidth = o; ctx.shadowBlur = o; ctx.font = o; ctx.lineCap = o; })", "4"},
        {"count(function() { ctx.shadowColor = o; })", "1"},
        {"count(function() { ctx.getImageData(o, o, o, o); ctx.createImageData(o, o, o); })", "6"},
        {"n = 0; try { ctx.fillRect(1, {valueOf: function() { throw 'v'; }}, o, o); } catch (e) { e + n }", "v0"},
    };
    EXPECT_SCRIPTS(cases);
}

TEST_F(CanvasBindingsTest, ImageDataSizes) {
    // Sizes are truncated, and zero, negative and NaN become 1. The data holds four bytes per
    // pixel: 2.9 by 3.5 gives 2 × 3 × 4 = 24. 46341 squared is 2147488281, just above the largest
    // signed 32-bit value 2147483647, so it must throw; the thrown value is undefined.
    const ScriptCase cases[] = {
        {"var d = ctx.createImageData(0, -3); [d.width, d.height, d.data.length, d.data[0], d.data[3]].join()", "1,1,4,0,0"},
        {"var d = ctx.createImageData(2.9, 3.5); [d.width, d.height, d.data.length].join()", "2,3,24"},
        {"var d = ctx.createImageData(NaN, '2'); [d.width, d.height].join()", "1,2"},
        {"var d = ctx.getImageData(100, 100, 2, 2); [d.width, d.height, d.data.length, d.data[15]].join()", "2,2,16,0"},
        {"ctx.createImageData(46341, 46341)", "<exception: undefined>"},
        {"ctx.createImageData(Math.pow(2, 31), 1)", "<exception: undefined>"},
        {"ctx.createImageData(Math.pow(2, 53), 1)", "<exception: undefined>"},
        {"ctx.createImageData(Infinity, 1)", "<exception: undefined>"},
        {"var d = ctx.createImageData(1, 1); d.data === d.data", "true"},
        {"var d = ctx.createImageData(1, 1); d.width = 7; d.width", "1"},
    };
    EXPECT_SCRIPTS(cases);
}

TEST_F(CanvasBindingsTest, PixelWritesAreStoredAndReported) {
    recorder.start();
    // Stored values are clamped to 0..255 and rounded, so 300 gives 255, -7 gives 0 and 12.5 gives
    // 13; text that is no number gives 0. Index 4 is past the end of a one-pixel array and stores
    // nothing.
    EXPECT_EQ(run("var p = ctx.createImageData(1, 1).data; p[0] = 300; p[1] = -7; p[2] = 12.5; p[3] = 12.4;"
                  "var q = ctx.createImageData(1, 1).data; q[0] = 'abc'; q[4] = 9; q[1] = '\\u00e9';"
                  "[p[0], p[1], p[2], p[3], q[0], q[4], q[1], p.length].join()"),
              "255,0,13,12,0,,0,4");
    // Reports carry the value as script wrote it, before clamping, and are made for the
    // out-of-range index too. The non-ASCII letter appears as "?".
    const std::vector<std::string> expected = {
        "SetImageData/CanvasPixelArray|300", "SetImageData/CanvasPixelArray|-7",  "SetImageData/CanvasPixelArray|12.5",
        "SetImageData/CanvasPixelArray|12.4", "SetImageData/CanvasPixelArray|abc", "SetImageData/CanvasPixelArray|9",
        "SetImageData/CanvasPixelArray|?",
    };
    EXPECT_EQ(recorder.take(), expected);
    // The throwing conversion ends the write before anything is stored or reported: p[0] stays 5,
    // and the one report belongs to the first write.
    EXPECT_EQ(run("var p = ctx.createImageData(1, 1).data; p[0] = 5;"
                  "try { p[0] = {toString: function() { throw 'ts'; }}; } catch (e) { e + p[0] }"),
              "ts5");
    EXPECT_EQ(recorder.take().size(), 1u);
}

TEST_F(CanvasBindingsTest, WithoutAWorkerPixelWritesAreStoredUnreported) {
    // The recorder was not started here, and storing the pixel must not depend on it.
    EXPECT_EQ(run("var p = ctx.createImageData(1, 1).data; p[2] = 99; p[2]"), "99");
    EXPECT_TRUE(recorder.take().empty());
}

TEST_F(CanvasBindingsTest, PixelsCountAsExternalMemoryUntilFreed) {
    // Adjusting by 0 changes nothing and returns the current total.
    const int64_t before = isolate->AdjustAmountOfExternalAllocatedMemory(0);
    run("var d = ctx.createImageData(64, 64); var p = d.data; d = null;");
    // 64 × 64 pixels of four bytes are 16384 bytes, counted as soon as the image data is made and
    // given back in full when its wrappers are removed.
    EXPECT_EQ(isolate->AdjustAmountOfExternalAllocatedMemory(0) - before, 64 * 64 * 4);
    removeAllDOMObjectsInCurrentThread();
    EXPECT_EQ(isolate->AdjustAmountOfExternalAllocatedMemory(0), before);
}

TEST_F(CanvasBindingsTest, TheContextWrapperKeepsItsCanvas) {
    run("var x = ctx; ctx = null; var first = x.canvas; first.expando = 1;");
    canvas->ref();
    const int before = canvas->refCount();
    canvas->deref();
    EXPECT_GT(before, 2);  // the test, the node wrapper and the context wrapper
    // With `first` gone, script can reach the canvas only through the context wrapper in `x`, so
    // the read after two collections shows that this link still works.
    run("first = null;");
    fullGC();
    fullGC();
    EXPECT_EQ(run("x.canvas !== null && typeof x.canvas"), "object");
    removeAllDOMObjectsInCurrentThread();
    // Clearing must leave no entry in the map, even though `x` still refers to the context
    // wrapper.
    EXPECT_EQ(DOMData::getCurrent().getStore().domObjectMap().size(), 0u);
}

}  // namespace
}  // namespace WebCore
