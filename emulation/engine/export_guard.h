// The one guard every export takes as its first statement, before any log line or callback:
// - it marks the export on its thread, so that a callback it makes that calls an export refused
//   there gets that export's "not held" answer at once (with a logged line) instead of pulling
//   the running export's objects away or waiting on itself;
// - it takes the export lock: one host thread is inside the library at a time (its callbacks may
//   call exports on it), and the emulation thread acts only while it serves that thread's
//   request. An export of another host thread meanwhile is refused, or, for an export that takes
//   the export lock, waits for that export to end; an export called while the calling thread
//   waits for a script run, or from a callback of an idle pass, is refused;
// - it ends every exception of the export's work there: out of memory, or any other failure,
//   gives the export's answer for it, with a logged line. No exception leaves the library.
// What each export is allowed and answers is its row of the export rules.
#pragma once

#include <cxxabi.h>

#include <new>
#include <type_traits>

#include "engine/export_rules.h"

namespace kova {

class ExportEntry {
public:
    explicit ExportEntry(Export id);
    ~ExportEntry();
    ExportEntry(const ExportEntry&) = delete;
    ExportEntry& operator=(const ExportEntry&) = delete;

    const ExportRule& rule() const { return rule_; }
    bool admitted() const { return !refusal_; }
    void logRefusal() const;
    void logOutOfMemory() const;
    void logFailure(const char* what) const;

private:
    const char* refusalHere() const;

    const ExportRule& rule_;
    const char* refusal_ = nullptr;
    bool holdsLock_ = false;
};

template <typename Result>
Result exportAnswer(intptr_t answer) {
    if constexpr (std::is_pointer_v<Result>)
        return reinterpret_cast<Result>(answer);
    else if constexpr (!std::is_void_v<Result>)
        return static_cast<Result>(answer);
}

// The export's result: body's, or the rule's answer when the export is refused or its work throws.
template <typename Result, typename Body>
Result guardedExport(Export id, Body&& body) {
    ExportEntry entry(id);
    try {
        if (!entry.admitted()) {
            entry.logRefusal();
            return exportAnswer<Result>(entry.rule().answers.refused);
        }
        if constexpr (std::is_void_v<Result>)
            body();
        else
            return body();
    } catch (abi::__forced_unwind&) {
        throw;  // the thread's cancellation goes on
    } catch (const std::bad_alloc&) {
        entry.logOutOfMemory();
        return exportAnswer<Result>(entry.rule().answers.outOfMemory);
    } catch (const std::exception& failure) {
        entry.logFailure(failure.what());
        return exportAnswer<Result>(entry.rule().answers.failed);
    } catch (...) {
        entry.logFailure("");
        return exportAnswer<Result>(entry.rule().answers.failed);
    }
}

}  // namespace kova
