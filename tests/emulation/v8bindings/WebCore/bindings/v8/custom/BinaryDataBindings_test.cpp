/*
 * Runs short scripts against ArrayBuffer, DataView and the typed arrays and compares the resulting
 * text, with thrown values shown in an exception form. The expected values record how these
 * bindings behave, which differs from the language standard in many places, so they must not be
 * corrected from the standard. Larger tests cover sources that change while being read, hostile
 * sizes, and the release of wrappers and memory accounting. The fixture installs the constructors
 * into the context before a script runs and clears the wrappers before the isolate goes.
 */
#include <gtest/gtest.h>

#include <string>

#include "WebCore/bindings/v8/DOMData.h"
#include "support/BindingsTestIsolate.h"
#include "support/ScriptCases.h"

namespace WebCore {
namespace {

using bindingstest::BindingsTest;

class BinaryDataBindingsTest : public BindingsTest {
protected:
    void SetUp() override {
        BindingsTest::SetUp();
        // Has to follow the base setup, which makes the context the constructors are installed
        // into.
        installConstructors();
    }
    void TearDown() override {
        // Clearing returns the natives' memory while the isolate that accounts for it still
        // exists.
        removeAllDOMObjectsInCurrentThread();
        BindingsTest::TearDown();
    }
};

using bindingstest::ScriptCase;

// Called without new, the constructor gives undefined, while calling an existing buffer returns
// the buffer itself. A slice call needs one or two arguments; with none or three it returns
// undefined instead of throwing. An exception from valueOf reaches the script unchanged.
TEST_F(BinaryDataBindingsTest, ArrayBufferConstructorAndSlice) {
    // Sizes are converted to 32-bit integers first: 1.9 becomes 1, NaN becomes 0, and 2^32 + 8
    // wraps to 8, while -1 stays negative and is refused. For slice, a negative start counts from
    // the end, so -2 on 8 bytes copies bytes 6 and 7. A start past the end, as in slice(5, 2),
    // gives an empty buffer and no error.
    const ScriptCase cases[] = {
        {"new ArrayBuffer().byteLength", "0"},
        {"new ArrayBuffer(1.9).byteLength", "1"},
        {"new ArrayBuffer('12').byteLength", "12"},
        {"new ArrayBuffer(NaN).byteLength", "0"},
        {"new ArrayBuffer(-1)", "<exception: ReferenceError: ArrayBuffer size is not a small enough positive integer.>"},
        {"new ArrayBuffer(Math.pow(2,32)+8).byteLength", "8"},
        {"ArrayBuffer(8)", "undefined"},
        {"typeof new ArrayBuffer(1)", "object"},
        {"var b = new ArrayBuffer(4); b() === b", "true"},
        {"new ArrayBuffer(8).slice()", "undefined"},
        {"new ArrayBuffer(8).slice(0, 1, 2)", "undefined"},
        {"new ArrayBuffer(8).slice(-2).byteLength", "2"},
        {"new ArrayBuffer(8).slice(5, 2).byteLength", "0"},
        {"var d = new Uint8Array(new ArrayBuffer(8)); d[6] = 7; d[7] = 9;"
         "var s = new Uint8Array(d.buffer.slice(-2)); [s.length, s[0], s[1]].join()",
         "2,7,9"},
        {"var v = {valueOf: function() { throw 'no'; }}; new ArrayBuffer(v)", "<exception: no>"},
        {"ArrayBuffer.prototype.slice.call({}, 1)", "<exception: TypeError: Illegal invocation>"},
    };
    EXPECT_SCRIPTS(cases);
}

// Construction without arguments gives a usable object, but a first argument that is not a buffer
// is refused, null included. Reads and writes outside the view throw the value undefined and not
// an error object. For example, getInt32(5) needs bytes 5 to 8 and an 8-byte view ends at 7.
// Passing too few arguments, or a second one to getInt8, is refused with a message.
TEST_F(BinaryDataBindingsTest, DataViewConstructorAndAccess) {
    // Offset 9 in 8 bytes without a length leaves 8 - 9 = -1, hence the complaint about length;
    // with an explicit length a bad offset fails later, at creation. Bytes 1 and 2 read as 0x0102
    // = 258, or 0x0201 = 513 with the little-endian flag, which counts only when exactly two
    // arguments are passed. Storing 300 in a byte keeps 300 - 256 = 44. In the last case the view
    // starts at byte 2, so the value's first and last bytes land at 2 and 5. The view shows no
    // buffer property, so join ends in an empty item.
    const ScriptCase cases[] = {
        {"new DataView().getInt8.length >= 0 && new DataView() instanceof DataView", "true"},
        {"new DataView(null)", "<exception: ReferenceError: There is no array buffer instance!.>"},
        {"new DataView({})", "<exception: ReferenceError: There is no array buffer instance!.>"},
        {"new DataView(new ArrayBuffer(8), NaN)", "<exception: ReferenceError: Could not convert argument 1 to a number>"},
        {"new DataView(new ArrayBuffer(8), undefined)", "<exception: ReferenceError: Could not convert argument 1 to a number>"},
        {"new DataView(new ArrayBuffer(8), 0, Infinity)", "<exception: ReferenceError: Could not convert argument 2 to a number>"},
        {"new DataView(new ArrayBuffer(8), 0, -1)", "<exception: ReferenceError: length is less than 0>"},
        {"new DataView(new ArrayBuffer(8), 9)", "<exception: ReferenceError: length is less than 0>"},
        {"new DataView(new ArrayBuffer(8), -1, 1)", "<exception: ReferenceError: create data view failed!>"},
        {"new DataView(new ArrayBuffer(8), Math.pow(2,32)-2, 1)", "<exception: ReferenceError: create data view failed!>"},
        {"new DataView(new ArrayBuffer(8), 4, 5)", "<exception: ReferenceError: create data view failed!>"},
        {"var u = new Uint8Array(2); u[0] = 1; u[1] = 2; var dv = new DataView(u.buffer);"
         "[dv.getInt16(0), dv.getInt16(0, true), dv.getInt16(0, true, 1), dv.getInt16(0, 0, 1)].join()",
         "258,513,258,258"},
        {"new DataView(new ArrayBuffer(8)).getInt8(0, 1)", "<exception: ReferenceError: args is not right!>"},
        {"new DataView(new ArrayBuffer(8)).getInt16()", "<exception: ReferenceError: args is not right!>"},
        {"new DataView(new ArrayBuffer(8)).setInt8(0)", "<exception: ReferenceError: args is not right!>"},
        {"new DataView(new ArrayBuffer(8)).getInt8(8)", "<exception: undefined>"},
        {"new DataView(new ArrayBuffer(8)).getInt32(5)", "<exception: undefined>"},
        {"new DataView(new ArrayBuffer(8)).getInt8(-1)", "<exception: undefined>"},
        {"var dv = new DataView(new ArrayBuffer(8)); dv.setInt32(0, -1); [dv.getUint32(0), dv.getUint8(0), dv.getInt8(0),"
         "dv.getUint16(0), dv.getInt16(0)].join()",
         "-1,255,-1,65535,-1"},
        {"var dv = new DataView(new ArrayBuffer(8)); dv.setFloat64(0, 0.1); dv.getFloat64(0) === 0.1", "true"},
        {"var dv = new DataView(new ArrayBuffer(8)); dv.setFloat32(0, 1e300); dv.getFloat32(0)", "Infinity"},
        {"var dv = new DataView(new ArrayBuffer(8)); dv.setUint8(0, 300); dv.setInt16(2, 1, true);"
         "[dv.getUint8(0), dv.getUint8(2), dv.getUint8(3)].join()",
         "44,1,0"},
        {"var ab = new ArrayBuffer(8); var dv = new DataView(ab, 2, 4); dv.setInt32(0, 0x01020304);"
         "[new Uint8Array(ab)[2], new Uint8Array(ab)[5], dv.buffer].join()",
         "1,4,"},
    };
    EXPECT_SCRIPTS(cases);
}

// Numeric sizes are stricter here than for ArrayBuffer: 2.5 and the string '12' both fail instead
// of being converted. A buffer may be passed alone or with both offset and length; the form with
// just an offset is refused. Typed array sources are accepted selectively: Uint32Array copies an
// Int32Array, but Float32Array refuses an Int8Array and Float64Array a Float32Array.
TEST_F(BinaryDataBindingsTest, TypedArrayConstructorSteps) {
    // For Uint16Array, 0x40000000 elements would need 2^31 bytes, more than a signed 32-bit size
    // can hold. On an 8-byte buffer, Float32Array fails with offset 2 because it is not a multiple
    // of 4, and with offset 4 and length 2 because 4 + 8 exceeds 8. Among the copied values 300
    // becomes 44 and -129 becomes 127 through wrapping to 8 bits. Reads come back as signed
    // integers, so 1.5 gives 1 and an unsigned -8 still reads -8. A getter that throws during the
    // copy ends construction with its own exception.
    const ScriptCase cases[] = {
        {"new Float32Array()", "<exception: ReferenceError: Float32ArrayConstructor contructor para num is not enough.>"},
        {"new Float32Array(2.5)", "<exception: ReferenceError: Float32ArrayConstructor create buffer failed.>"},
        {"new Int8Array('12')", "<exception: ReferenceError: Int8ArrayConstructor create buffer failed.>"},
        {"new Int8Array(null)", "<exception: ReferenceError: Int8ArrayConstructor create buffer failed.>"},
        {"new Int8Array(-1)", "<exception: ReferenceError: Int8ArrayConstructor create buffer failed.>"},
        {"new Uint16Array(0x40000000)", "<exception: ReferenceError: Uint16ArrayConstructor create buffer failed.>"},
        {"new Float32Array({})", "<exception: ReferenceError: Float32ArrayConstructor Not support construct parameter.>"},
        {"new Float32Array(new DataView())", "<exception: ReferenceError: Float32ArrayConstructor Not support construct parameter.>"},
        {"new Float32Array(new Int8Array(4))", "<exception: ReferenceError: Float32ArrayConstructor Not support construct parameter.>"},
        {"new Float64Array(new Float32Array(2))", "<exception: ReferenceError: Float64ArrayConstructor Not support construct parameter.>"},
        {"new Float32Array(new ArrayBuffer(8)).length", "2"},
        {"new Float32Array(new ArrayBuffer(8), 2, 1)", "<exception: ReferenceError: Float32ArrayConstructor create buffer failed.>"},
        {"new Float32Array(new ArrayBuffer(8), 4, 2)", "<exception: ReferenceError: Float32ArrayConstructor create buffer failed.>"},
        {"new Float32Array(new ArrayBuffer(8), 4)",
         "<exception: ReferenceError: Float32ArrayConstructor contructor para num is not right for arraybuffer.>"},
        {"var ab = new ArrayBuffer(8); var a = new Uint8Array(ab); a.buffer === ab && a.buffer === a.buffer", "true"},
        {"var ab = new ArrayBuffer(8); var a = new Int16Array(ab, 2, 3); [a.byteOffset, a.length].join()", "2,3"},
        {"var a = new Int8Array([1, 300, -129, 1.9, NaN, 'x']); Array.prototype.join.call(a)", "1,44,127,1,0,0"},
        {"var a = new Float32Array([1.5, -2.5]); [a[0], a[1]].join()", "1,-2"},
        {"var s = new Int32Array([7, -8]); var c = new Uint32Array(s); [c.length, c[0], c[1]].join()", "2,7,-8"},
        {"var a = []; a.length = Math.pow(2, 32) - 1; new Int8Array(a)",
         "<exception: ReferenceError: Int8ArrayConstructor contructor alloc failed.>"},
        {"var a = [1, 2, 3, 4]; Object.defineProperty(a, 3, {get: function() { throw 'at3'; }}); new Int8Array(a)",
         "<exception: at3>"},
        {"Int8Array(4)", "undefined"},
        {"var a = new Int8Array(2); a() === a && typeof a", "object"},
    };
    EXPECT_SCRIPTS(cases);
}

// A write past the end is dropped without creating a property, so a[10] stays undefined and the
// length stays 4. The assigned value is converted exactly once, which the counter in valueOf
// shows. If that conversion throws, the element keeps its earlier value.
TEST_F(BinaryDataBindingsTest, ElementReadsAndWrites) {
    // Reads pass through a signed 32-bit integer for the float and Uint32 arrays too. Fractions
    // are cut off, so -2.9 reads as -2, and 4294967295 reads as -1. A double that does not fit,
    // such as 1e10 or NaN, reads as -2147483648. Writes to integer arrays wrap to the element's
    // width instead: 70000 - 65536 = 4464 in 16 bits, -1 becomes 255 in an unsigned byte, and
    // 4294967297.5 becomes 1 in 32 bits.
    const ScriptCase cases[] = {
        {"var a = new Float32Array(1); a[0] = 1.5; a[0]", "1"},
        {"var a = new Float64Array(1); a[0] = -2.9; a[0]", "-2"},
        {"var a = new Float64Array(1); a[0] = 1e10; a[0]", "-2147483648"},
        {"var a = new Float64Array(1); a[0] = NaN; a[0]", "-2147483648"},
        {"var a = new Uint32Array(1); a[0] = 4294967295; a[0]", "-1"},
        {"var a = new Int16Array(1); a[0] = 70000; a[0]", "4464"},
        {"var a = new Uint8Array(1); a[0] = -1; a[0]", "255"},
        {"var a = new Int32Array(1); a[0] = 1e300; a[0]", "0"},
        {"var a = new Int32Array(1); a[0] = 4294967297.5; a[0]", "1"},
        {"var a = new Int8Array(4); a[10] = 5; [a[10], a.length, Array.prototype.join.call(a)].join('|')", "|4|0,0,0,0"},
        {"var a = new Int8Array(1); var n = 0; a[0] = {valueOf: function() { ++n; return 3; }}; [n, a[0]].join()", "1,3"},
        {"var a = new Int8Array(1); try { a[0] = {valueOf: function() { throw 'w'; }}; } catch (e) {} a[0]", "0"},
    };
    EXPECT_SCRIPTS(cases);
}

// A subarray here is a copy and not a shared view: after s[0] = 9 the original a[1] still reads 2.
// For the same reason, setting an array from its own subarray cannot overwrite elements that are
// still to be read, and 1,2,3,4 becomes 1,1,2,3.
TEST_F(BinaryDataBindingsTest, SubarrayAndSet) {
    // The two kinds of source treat overflow differently. A plain array is cut to the room left,
    // so three values at offset 2 of four store just 1 and 2; a typed array that does not fit
    // writes nothing. Offset 0x40000000 times 4 bytes is 2^32, which would wrap to 0 in 32 bits,
    // and must leave the array untouched. A source of another element type, or one that is no
    // array, is ignored. When a getter throws midway, the elements already written stay.
    const ScriptCase cases[] = {
        {"var a = new Int8Array([1, 2, 3, 4]); var s = a.subarray(1, 3); s[0] = 9;"
         "[s.length, s[0], s[1], a[1], s instanceof Int8Array].join()",
         "2,9,3,2,true"},
        {"var a = new Int8Array([1, 2, 3, 4]); var s = a.subarray(-1); [s.length, s[0]].join()", "1,4"},
        {"var a = new Int8Array([1, 2, 3, 4]); a.subarray(3, 1).length", "0"},
        {"var a = new Int16Array(4); a.set([1, 2, 3], 2); Array.prototype.join.call(a)", "0,0,1,2"},
        {"var a = new Int16Array(4); a.set(new Int16Array([5, 6]), 1); Array.prototype.join.call(a)", "0,5,6,0"},
        {"var a = new Int16Array([1, 2, 3, 4]); a.set(a.subarray(0, 3), 1); Array.prototype.join.call(a)", "1,1,2,3"},
        {"var a = new Int16Array(4); a.set(new Int16Array([5, 6]), 3); Array.prototype.join.call(a)", "0,0,0,0"},
        {"var a = new Float32Array(4); a.set([1], 4294967295); a.set([1], 0x40000000);"
         "a.set(new Float32Array([1]), 0x40000000); Array.prototype.join.call(a)",
         "0,0,0,0"},
        {"var a = new Int16Array(4); a.set(new Int8Array([5, 6])); Array.prototype.join.call(a)", "0,0,0,0"},
        {"var a = new Int8Array(2); var n = 0; a.set([{valueOf: function() { ++n; return 1; }}, 2, 3]);"
         "[n, Array.prototype.join.call(a)].join('|')",
         "1|1,2"},
        {"var a = new Int8Array(4); var s = [1, 2, 3, 4]; Object.defineProperty(s, 3, {get: function() { throw 'g'; }});"
         "try { a.set(s); } catch (e) {} Array.prototype.join.call(a)",
         "1,2,3,0"},
        {"var a = new Int8Array(2); a.set(5); a.set('ab'); a.set(null); a.set(); Array.prototype.join.call(a)", "0,0"},
    };
    EXPECT_SCRIPTS(cases);
}

// A plain-array source that grows with every read is read only as far as the target holds; a
// stop during the walk ends the call at once.
TEST_F(BinaryDataBindingsTest, AGrowingSetSourceIsReadUpToTheTargetsEndOrTheStop) {
    v8::Local<v8::Context> current = context.Get(isolate);
    // A native callback is used because script has no means of its own to end execution in a way
    // that a catch block cannot intercept.
    v8::Local<v8::Function> stop =
        v8::Function::New(current, [](const v8::FunctionCallbackInfo<v8::Value>& info) { info.GetIsolate()->TerminateExecution(); })
            .ToLocalChecked();
    current->Global()->Set(current, v8::String::NewFromUtf8Literal(isolate, "stop"), stop).Check();
    // With a limit of 5000 the stop is not reached: four reads fill the four elements. With a
    // limit of 2 the third read calls stop, so reads is 3, but that value is not stored and the
    // last two elements stay 0.
    const struct {
        const char* stopAfter;
        const char* result;
    } cases[] = {{"5000", "4|7,7,7,7"}, {"2", "3|7,7,0,0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stopAfter);
        // Each getter defines the next index before it returns, so the source is always one
        // element longer than what has been read. A walk to the source's current end would not
        // finish.
        const std::string script = std::string("var reads = 0; var a = new Int8Array(4); var s = [];"
                                               "function grow(i) { Object.defineProperty(s, i, {configurable: true, get: function() {"
                                               "  ++reads; if (reads > ") +
                                   c.stopAfter + ") stop(); grow(i + 1); return 7; }}); } grow(0); a.set(s);";
        run(script.c_str());
        // Lifts the termination so that the next script can run and read the globals the stopped
        // one left behind.
        isolate->CancelTerminateExecution();
        EXPECT_EQ(run("[reads, Array.prototype.join.call(a)].join('|')"), c.result);
    }
}

// Every constructor with each hostile size either fails with its message or makes an object whose
// elements lie inside its buffer.
TEST_F(BinaryDataBindingsTest, HostileSizesFailOrStayInsideTheirBuffer) {
    // Ten constructors with eight values make 80 attempts. ArrayBuffer succeeds six times, failing
    // for -1 and 2^31; DataView refuses all eight because none is a buffer; each of the eight
    // typed arrays accepts just 46341. That gives 6 + 8 = 14 made and 66 failed. An element size
    // of 0 skips the bounds check for the two types without elements. The check multiplies length
    // by element size, adds the offset and compares with the buffer's length. An error other than
    // a ReferenceError is thrown on, so it shows in the result instead of being counted.
    EXPECT_EQ(run("var names = ['ArrayBuffer', 'DataView', 'Int8Array', 'Int16Array', 'Int32Array', 'Uint8Array',"
                  "  'Uint16Array', 'Uint32Array', 'Float32Array', 'Float64Array'];"
                  "var sizes = [0, 0, 1, 2, 4, 1, 2, 4, 4, 8];"
                  "var values = [NaN, -1, Math.pow(2, 31), Math.pow(2, 32) + 8, Math.pow(2, 53), 1.9, '12', 46341];"
                  "var made = 0, failed = 0;"
                  "names.forEach(function(name, k) { values.forEach(function(v) {"
                  "  try { var x = new this[name](v); ++made;"
                  "    if (sizes[k] && x.length * sizes[k] + x.byteOffset > x.buffer.byteLength) throw 'outside';"
                  "  } catch (e) { if (e === 'outside') throw name + ' ' + v; if (!(e instanceof ReferenceError)) throw e; ++failed; }"
                  "}, this); }, this);"
                  "[made, failed].join()"),
              "14,66");
}

TEST_F(BinaryDataBindingsTest, ACollectedArrayReleasesItsBufferAndClearingFreesAll) {
    // The global keep holds one array, while the 50 arrays made in the function become unreachable
    // as soon as it returns.
    run("var keep = new Uint8Array(16); (function() { for (var i = 0; i < 50; ++i) new Float64Array(new ArrayBuffer(64)); })();");
    fullGC();
    fullGC();
    // The buffer must survive through the array alone, since the script kept no separate reference
    // to it.
    EXPECT_EQ(run("keep.buffer.byteLength"), "16");
    const size_t live = DOMData::getCurrent().getStore().activeObjectMap().size();
    // A bound instead of an exact count leaves room for a few survivors, yet is far below the 100
    // objects the loop constructs.
    EXPECT_LT(live, 10u);
    // Clearing empties the map even though keep is still reachable from script.
    removeAllDOMObjectsInCurrentThread();
    EXPECT_EQ(DOMData::getCurrent().getStore().activeObjectMap().size(), 0u);
}

TEST_F(BinaryDataBindingsTest, ConstructedBuffersCountAsExternalMemoryUntilFreed) {
    // Adjusting by 0 reads the current total without changing it.
    const int64_t before = isolate->AdjustAmountOfExternalAllocatedMemory(0);
    run("var big = new ArrayBuffer(65536); var copy = big.slice(0); var view = new Uint8Array(100);");
    // Just the constructed buffer adds to the total. The slice would bring another 65536 bytes and
    // the Uint8Array 100 more, and neither is counted.
    EXPECT_EQ(isolate->AdjustAmountOfExternalAllocatedMemory(0) - before, 65536);
    removeAllDOMObjectsInCurrentThread();
    // The amount added must be taken off again on clearing, although the script variables still
    // refer to the wrappers.
    EXPECT_EQ(isolate->AdjustAmountOfExternalAllocatedMemory(0), before);
}

}  // namespace
}  // namespace WebCore
