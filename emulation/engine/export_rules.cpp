/*
 * Gives, for an export's id, the one row that says who may call it and when, which place its own
 * callbacks run in, where a callback's call of it is refused, and what it returns when refused,
 * out of memory or failed. The id itself is the array index, so a lookup searches nothing and
 * compares no names. That works only while each row stands at the position of its id, which is
 * checked when the file is compiled. The rows are constants, so they can be read without a lock
 * and before any run-time initialisation. Nothing is decided here: the caller reads the row and
 * acts on it.
 */
#include "engine/export_rules.h"

namespace kova {

namespace {

// Comes to 1 | 2 = 3. The bit of a DOM walk (4) is left out, so for these exports 3 & 4 is 0 and a
// call from a walk's callback is not refused by this mask. Seven rows share it, ReleaseDocument
// among them, and a change here changes them all. InitializeParser (1) and FinalizeParser (1 | 2 |
// 4 = 7) spell out their own masks because theirs differ.
constexpr unsigned kWorkerExportRefusedIn = kInRequest | kInParse;

// In the order of Export. The exports that take the export lock wait for another host thread's
// export and are refused inside a request and inside a parse, where each frees or changes the
// document, its tokenizer or the tables the parser reads; a DOM walk holds its document and reads
// only the tables, so only the teardown is refused there. (IncParseDocument refuses only the
// parse of its own document, which its tokenizer tells.) Refused, an export gives its "not held"
// answer, or "not ready" (-14) where it has none; out of memory, -8 where it answers status codes.
constexpr ExportRule kRules[] = {
    {Export::InitializeParser, "InitializeParser", Road::hostWaiting, Place::request, kInRequest, {0, -8, -8}},
    {Export::FinalizeParser, "FinalizeParser", Road::hostWaiting, Place::request,
     kInRequest | kInParse | kInDomWalk, {0, 0, 0}},
    {Export::V8Initialize, "V8Initialize", Road::host, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8Dispose, "V8Dispose", Road::host, Place::none, kNowhere, {0, 0, 0}},
    {Export::SetParserOption, "SetParserOption", Road::host, Place::none, kNowhere, {-14, -8, -14}},
    {Export::CreateDocument, "CreateDocument", Road::host, Place::parse, kNowhere, {0, 0, 0}},
    {Export::IncParseDocument, "IncParseDocument", Road::host, Place::parse, kNowhere, {-1, -8, -1}},
    {Export::AppendDocument, "AppendDocument", Road::host, Place::none, kNowhere, {-14, -8, -14}},
    {Export::ReleaseDocument, "ReleaseDocument", Road::hostWaiting, Place::request, kWorkerExportRefusedIn,
     {-1, -8, -1}},
    {Export::SetReferrer, "SetReferrer", Road::host, Place::none, kNowhere, {-1, -8, -1}},
    {Export::GetRootNode, "GetRootNode", Road::host, Place::none, kNowhere, {0, 0, 0}},
    {Export::GetNextNode, "GetNextNode", Road::host, Place::none, kNowhere, {0, 0, 0}},
    {Export::IterateTagList, "IterateTagList", Road::host, Place::domWalk, kNowhere, {-1, -8, -1}},
    {Export::GetNodeName, "GetNodeName", Road::host, Place::none, kNowhere, {-1, -8, -1}},
    {Export::GetNodeAttr, "GetNodeAttr", Road::host, Place::none, kNowhere, {-1, -8, -1}},
    {Export::GetNodeAttrCount, "GetNodeAttrCount", Road::host, Place::none, kNowhere, {0, 0, 0}},
    {Export::GetNodeContent, "GetNodeContent", Road::host, Place::none, kNowhere, {-1, -8, -1}},
    {Export::GetNodePosition, "GetNodePosition", Road::host, Place::none, kNowhere, {-2, -2, -2}},
    {Export::GetNodeType, "GetNodeType", Road::host, Place::none, kNowhere, {-1, -8, -1}},
    {Export::IsNodeInDocument, "IsNodeInDocument", Road::host, Place::none, kNowhere, {-1, -8, -1}},
    {Export::IterateScriptElement, "IterateScriptElement", Road::host, Place::domWalk, kNowhere, {-1, -8, -1}},
    {Export::GetText, "GetText", Road::host, Place::none, kNowhere, {-1, -8, -1}},
    {Export::OrignalInlineScript, "OrignalInlineScript", Road::host, Place::none, kNowhere, {-1, -8, -1}},
    {Export::GetSrc, "GetSrc", Road::host, Place::none, kNowhere, {-1, -8, -1}},
    {Export::SetIsExecuted, "SetIsExecuted", Road::host, Place::none, kNowhere, {-1, -8, -1}},
    {Export::IsExecuted, "IsExecuted", Road::host, Place::none, kNowhere, {0, 0, 0}},
    {Export::GetOnloadScript, "GetOnloadScript", Road::host, Place::none, kNowhere, {-1, -8, -1}},
    {Export::GetOnBeforeEditFocusScript, "GetOnBeforeEditFocusScript", Road::host, Place::none, kNowhere,
     {-1, -8, -1}},
    {Export::GetLocationStdWStringURL, "GetLocationStdWStringURL", Road::host, Place::none, kNowhere, {-1, -8, -1}},
    {Export::GetClickATagElementsIndex, "GetClickATagElementsIndex", Road::host, Place::none, kNowhere,
     {-1, -8, -1}},
    {Export::GetSubmitFormTagElementsIndex, "GetSubmitFormTagElementsIndex", Road::host, Place::none, kNowhere,
     {-1, -8, -1}},
    {Export::ExtractBase64Contents, "ExtractBase64Contents", Road::host, Place::none, kNowhere, {-1, -8, -1}},
    {Export::RegisterEvent, "RegisterEvent", Road::host, Place::none, kNowhere, {-14, -8, -14}},
    {Export::UnregisterEvent, "UnregisterEvent", Road::host, Place::none, kNowhere, {-14, -8, -14}},
    {Export::V8InitWorker, "V8InitWorker", Road::hostWaiting, Place::request, kWorkerExportRefusedIn, {0, 0, 0}},
    {Export::V8CreateContext, "V8CreateContext", Road::hostWaiting, Place::request, kWorkerExportRefusedIn,
     {-1, -8, -1}},
    {Export::V8InstallGlobalHook, "V8InstallGlobalHook", Road::hostWaiting, Place::request, kWorkerExportRefusedIn,
     {0, 0, 0}},
    {Export::V8EmulationScript, "V8EmulationScript", Road::hostWaiting, Place::request, kWorkerExportRefusedIn,
     {-1, -8, -1}},
    {Export::V8ClearContext, "V8ClearContext", Road::hostWaiting, Place::request, kWorkerExportRefusedIn,
     {-1, -8, -1}},
    {Export::V8ReleaseWorker, "V8ReleaseWorker", Road::hostWaiting, Place::request, kWorkerExportRefusedIn,
     {-1, -8, -1}},
    {Export::V8GetCurrentJSWorkerHandle, "V8GetCurrentJSWorkerHandle", Road::anyThread, Place::none, kNowhere,
     {0, 0, 0}},
    {Export::V8TerminateExecution, "V8TerminateExecution", Road::anyThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8IsExecutionTerminating, "V8IsExecutionTerminating", Road::emulationThread, Place::none, kNowhere,
     {0, 0, 0}},
    {Export::V8IdleNotification, "V8IdleNotification", Road::emulationThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8CleanHeap, "V8CleanHeap", Road::emulationThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8AdjustAmountOfExternalAllocatedMemory, "V8AdjustAmountOfExternalAllocatedMemory",
     Road::emulationThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8IgnoreOutOfMemoryException, "V8IgnoreOutOfMemoryException", Road::emulationThread, Place::none,
     kNowhere, {0, 0, 0}},
    {Export::V8GetFucntionTemplate, "V8GetFucntionTemplate", Road::emulationThread, Place::none, kNowhere,
     {0, 0, 0}},
    {Export::V8ConfigureTemplate, "V8ConfigureTemplate", Road::emulationThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8NewPersistentFromObj, "V8NewPersistentFromObj", Road::emulationThread, Place::none, kNowhere,
     {0, 0, 0}},
    {Export::V8NewPersistent, "V8NewPersistent", Road::emulationThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8HasRealNamedProperty, "V8HasRealNamedProperty", Road::emulationThread, Place::none, kNowhere,
     {0, 0, 0}},
    {Export::V8SetHolder, "V8SetHolder", Road::emulationThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8ThrowException, "V8ThrowException", Road::emulationThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8IsObject, "V8IsObject", Road::emulationThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8IsFunction, "V8IsFunction", Road::emulationThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8IsBoolean, "V8IsBoolean", Road::emulationThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8IsDate, "V8IsDate", Road::emulationThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8IsString, "V8IsString", Road::emulationThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8IsNumber, "V8IsNumber", Road::emulationThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8ObjectToString, "V8ObjectToString", Road::emulationThread, Place::none, kNowhere, {-14, -8, -14}},
    {Export::V8GetBehaviorRootHandle, "V8GetBehaviorRootHandle", Road::anyThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::NewV8String, "NewV8String", Road::emulationThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8CloseString, "V8CloseString", Road::emulationThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8IsCallingContextEmpty, "V8IsCallingContextEmpty", Road::emulationThread, Place::none, kNowhere,
     {1, 1, 1}},
    {Export::V8True, "V8True", Road::emulationThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8Null, "V8Null", Road::emulationThread, Place::none, kNowhere, {0, 0, 0}},
    {Export::V8SetValueOfFunCallback, "V8SetValueOfFunCallback", Road::emulationThread, Place::none, kNowhere,
     {0, 0, 0}},
    {Export::V8SetToStringFunCallback, "V8SetToStringFunCallback", Road::emulationThread, Place::none, kNowhere,
     {0, 0, 0}},
};

// Compares ids with positions first and the number of rows with the number of exports last;
// neither test is enough alone. With the rows of CreateDocument (5) and IncParseDocument (6)
// swapped the number of rows is still right, but at index 5 the id is 6 and the loop answers
// false. An id given to two rows fails as well, since it can equal only one index.
constexpr bool inOrder() {
    // The bound is the number of rows written, which the compiler takes from the initialiser, and
    // not Export::count: a table that is too short is read only as far as it goes, and the return
    // below then finds the difference.
    for (size_t i = 0; i < sizeof kRules / sizeof kRules[0]; ++i)
        if (static_cast<size_t>(kRules[i].id) != i)
            return false;
    // Catches what the loop cannot see. An export added to the enum as the last one before count,
    // with no row, leaves each existing row at its right index, but count is then one more than
    // the rows. An export added in the middle shifts the later ids and already fails in the loop.
    return sizeof kRules / sizeof kRules[0] == static_cast<size_t>(Export::count);
}
// Turns a misplaced or forgotten row into a build error instead of an export that runs under its
// neighbour's rule. A new export therefore needs its enumerator before count and its row at the
// same position. Only ids and positions are compared: the name, the masks and the three answers of
// a row are not checked against its id, so they need care when a row is copied.
static_assert(inOrder(), "one rule per export, in the order of Export");

}  // namespace

// The id must be one of the enumerators before count, as the index is not checked: Export::count
// itself would read one row past the end. For example, Export::FinalizeParser is 1 and gives the
// second row. The reference points into the constant table, so it stays valid for the whole
// process and can be kept or read on any thread.
const ExportRule& exportRule(Export id) { return kRules[static_cast<size_t>(id)]; }

}  // namespace kova
