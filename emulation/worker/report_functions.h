// The global functions of a context without a document through which scripts report to the host.
#pragma once

#include <v8.h>

#include <string>

namespace kova {

// Sets require, kova_report, kova_class2js, the _docode_ reports, kova_print, the kova_decision_
// reports and concatShellCode on the global template, in that order.
void installReportFunctions(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> global);

}  // namespace kova
