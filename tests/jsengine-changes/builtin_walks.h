// The engine's built-ins that walk a length a script gives (every Array.prototype method,
// Array.from, the typed-array and string built-ins that take an array-like or a length), each
// called on huge array-likes, with what each call does on each of them. Shared by the engine's
// own test and the host's.
#ifndef TESTS_JSENGINE_CHANGES_BUILTIN_WALKS_H
#define TESTS_JSENGINE_CHANGES_BUILTIN_WALKS_H

#include <string>

namespace builtinwalks {

// What a call does when nothing ends it from outside.
enum class Outcome {
    walks,       // walks the length for hours: a termination ends it, or a size limit with a RangeError
    rangeError,  // throws a RangeError at once
    typeError,   // throws a TypeError at once
    returns,     // returns at once
};

// The array-likes; `R()` in a call makes a new one.
constexpr int kReceiverCount = 3;
constexpr const char* kReceivers[kReceiverCount] = {"{length: 2**53-1}", "{length: 2**32-1}", "new Array(2**32-1)"};

// Defines R() for the receiver, `f` (a function doing nothing), spreadable(o) and S(), a string of
// 2^28 units whose walks by key, match or iterator take far longer than any time-out. The string
// is made flat beforehand, so that a row times its walk. It is the repeat of a flat string of 2^14
// units: flattening 'a'.repeat(2**28) copies its one unit 2^28 times, seconds of work that no
// termination ends. Without `withLongString`, S() is not defined.
inline std::string prelude(int receiver, bool withLongString = true) {
    return std::string("function R() { return ") + kReceivers[receiver] +
           "; } var f = function () {}; function spreadable(o) { o[Symbol.isConcatSpreadable] = true; return o; }" +
           (withLongString ? " var longString = 'a'.repeat(2**14); longString.indexOf('b');"
                             " longString = longString.repeat(2**14); longString.indexOf('b');"
                             " function S() { return longString; }"
                           : "");
}

struct Walk {
    const char* call;
    Outcome outcomes[kReceiverCount];
    // In the host's pages the name is the bindings' typed array, not the engine's: there the call
    // need only end and let the next script run.
    bool boundInHost = false;
    // The walk fills a list that the engine's largest array bounds; once full, the call returns the
    // promise that limit rejects, which a time-out of seconds on a fast machine may not come before,
    // and the jobs that settle it may then meet the time-out themselves.
    bool returnsWhenItsListIsFull = false;
};

// Whether the row walks the long string S().
inline bool onLongString(const Walk& walk) { return std::string(walk.call).find("S()") != std::string::npos; }

using O = Outcome;
constexpr O W = O::walks, RE = O::rangeError, TE = O::typeError, RET = O::returns;

// Cells that depend on whether a buffer of gigabytes can be had say `walks`, which allows both.
constexpr Walk kWalks[] = {
    {"Array.prototype.at.call(R(), -1)", {RET, RET, RET}},
    {"Array.prototype.concat.call([], spreadable(R()))", {RET, W, RET}},
    {"Array.prototype.copyWithin.call(R(), 0, 1)", {W, W, W}},
    {"[...Array.prototype.entries.call(R())]", {W, W, W}},
    {"Array.prototype.every.call(R(), f)", {W, W, W}},
    {"Array.prototype.fill.call(R(), 0)", {W, W, W}},
    {"Array.prototype.filter.call(R(), f)", {W, W, W}},
    {"Array.prototype.find.call(R(), f)", {W, W, W}},
    {"Array.prototype.find.call(R(), Boolean)", {W, W, W}},
    {"Array.prototype.findIndex.call(R(), f)", {W, W, W}},
    {"Array.prototype.findLast.call(R(), f)", {W, W, W}},
    {"Array.prototype.findLastIndex.call(R(), f)", {W, W, W}},
    {"Array.prototype.flat.call(R())", {W, W, W}},
    {"Array.prototype.flatMap.call(R(), f)", {W, W, W}},
    {"Array.prototype.forEach.call(R(), f)", {W, W, W}},
    {"Array.prototype.includes.call(R(), 1)", {W, RET, RET}},
    {"Array.prototype.indexOf.call(R(), 1)", {W, RET, W}},
    {"Array.prototype.join.call(R())", {TE, W, RE}},
    {"[...Array.prototype.keys.call(R())]", {W, W, W}},
    {"Array.prototype.lastIndexOf.call(R(), 1)", {W, W, W}},
    {"Array.prototype.map.call(R(), f)", {RE, W, W}},
    {"Array.prototype.pop.call(R())", {RET, RET, RET}},
    {"Array.prototype.push.call(R(), 1)", {TE, RET, RE}},
    {"Array.prototype.reduce.call(R(), f, 0)", {W, W, W}},
    {"Array.prototype.reduceRight.call(R(), f, 0)", {W, W, W}},
    {"Array.prototype.reverse.call(R())", {W, W, W}},
    {"Array.prototype.shift.call(R())", {W, W, W}},
    {"Array.prototype.slice.call(R(), 1)", {RE, W, W}},
    {"Array.prototype.some.call(R(), f)", {W, W, W}},
    {"Array.prototype.sort.call(R())", {RE, RE, W}},
    {"Array.prototype.splice.call(R(), 0, 1)", {W, W, W}},
    {"Array.prototype.splice.call(R(), 0, 0, 1)", {TE, W, W}},
    {"Array.prototype.toLocaleString.call(R())", {TE, W, RE}},
    {"Array.prototype.toString.call(R())", {RET, RET, RE}},
    {"Array.prototype.unshift.call(R(), 1)", {TE, W, W}},
    {"[...Array.prototype.values.call(R())]", {W, W, W}},
    {"Array.from(R())", {RE, W, W}},
    {"Array.from(R(), f)", {RE, W, W}},
    {"new Uint8Array(R())", {RE, W, W}, true},
    {"new Float64Array(R())", {RE, W, W}, true},
    {"Uint8Array.from(R())", {RE, W, W}, true},
    {"Uint8Array.from(R(), f)", {RE, W, W}, true},
    {"new Uint8Array(16).set(R())", {RE, RE, RE}, true},
    {"String.raw({raw: R()})", {W, W, W}},
    {"String.fromCharCode.apply(null, R())", {RE, RE, RE}},
    {"'ab'.padEnd(R().length)", {RE, RE, RE}},
    {"'ab'.repeat(R().length)", {RE, RE, RE}},
    {"Math.max.apply(null, R())", {RE, RE, RE}},
    // Beyond the methods that take an array-like: argument lists, spreads and iterators, keys,
    // and the global matches of a string.
    {"[].concat(spreadable(R()), spreadable(R()))", {RET, W, RET}},
    {"f.apply(null, R())", {RE, RE, RE}},
    {"Reflect.apply(f, null, R())", {RE, RE, RE}},
    {"Reflect.construct(f, R())", {RE, RE, RE}},
    {"Function.prototype.bind.apply(f, R())", {RE, RE, RE}},
    {"String.prototype.concat.apply('', R())", {RE, RE, RE}},
    {"f(...R())", {TE, TE, W}},
    {"f(...Array.prototype.keys.call(R()))", {W, W, W}},
    {"String.fromCharCode(...Array.prototype.values.call(R()))", {W, W, W}},
    {"Array.from(Array.prototype.keys.call(R()))", {W, W, W}},
    {"new Set(Array.prototype.keys.call(R()))", {W, W, W}},
    {"new Map(Array.prototype.entries.call(R()))", {W, W, W}},
    {"Promise.all(Array.prototype.values.call(R()))", {W, W, W}, false, true},
    {"Uint8Array.from(Array.prototype.keys.call(R()))", {W, W, W}, true},
    {"Array.prototype.flat.call(R(), Infinity)", {W, W, W}},
    {"'ab'.padStart(R().length)", {RE, RE, RE}},
    {"JSON.stringify(R())", {RET, RET, RE}},
    {"Object.keys(R())", {RET, RET, RET}},
    {"Object.entries(R())", {RET, RET, RET}},
    {"Object.keys(S())", {W, W, W}},
    {"Object.entries(S())", {W, W, W}},
    {"Object.assign({}, S())", {W, W, W}},
    {"({...S()})", {W, W, W}},
    {"(function () { for (var k in S()) return k; })()", {W, W, W}},
    {"[...S()]", {W, W, W}},
    {"Array.from(S())", {W, W, W}},
    {"new Set(S())", {W, W, W}},
    {"S().match(/a/g)", {W, W, W}},
    {"S().replace(/a/g, 'b')", {W, W, W}},
    {"S().replace(/a/g, '$&')", {W, W, W}},
    {"S().replace(/a/g, f)", {W, W, W}},
    {"S().replaceAll('a', 'b')", {W, W, W}},
    {"S().split(/(?:)/)", {W, W, W}},
};

// Whether a call that ends with `result` ("returned", "terminated" or the name of the error it
// threw) shows the outcome expected. A walk may meet a size limit first on a fast machine.
inline bool shows(Outcome expected, const std::string& result) {
    switch (expected) {
    case Outcome::walks:
        return result == "terminated" || result == "RangeError";
    case Outcome::rangeError:
        return result == "RangeError";
    case Outcome::typeError:
        return result == "TypeError";
    case Outcome::returns:
        return result == "returned";
    }
    return false;
}

}  // namespace builtinwalks

#endif  // TESTS_JSENGINE_CHANGES_BUILTIN_WALKS_H
