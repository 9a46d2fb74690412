// Builds a heap-spray-like string: the engine reports the first long two-byte doubling of a
// context as "_docode_report" ("ConcatHeapspraySliceCode"); the script goes on.
var piece = String.fromCharCode(0x0C0C).repeat(16000);
var spray = piece + piece;
spray = spray + spray;  // a second hit in the same context is not reported again
kova_report('shellcode.built', String(spray.length));
