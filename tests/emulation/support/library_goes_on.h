// What every hostile-host scene checks at its end: a page still runs, in this cycle and after a
// finalise and a fresh initialise.
#pragma once

#include <string>

#include "dlopen_library.h"
#include "host_library.h"

namespace lumotest {

inline bool hasReport(HostLibrary& host, const std::string& row) {
    for (const std::string& each : host.reports())
        if (each == row)
            return true;
    return false;
}

// A new page whose script reads it reports "alert|<content>".
inline void expectPageRuns(HostLibrary& host, Problems& problems, const std::string& content) {
    LumoWorker* worker = host.worker(host.page(u"<p id=a>" + std::u16string(content.begin(), content.end()) + u"</p>"), 0);
    problems.expectEq(host.V8CreateContext(worker), 0, "V8CreateContext afterwards");
    host.V8EmulationScript(worker, u"alert(document.getElementById('a').textContent)", 10000);
    problems.expect(hasReport(host, "alert|" + content), "a script runs afterwards: " + content);
}

// The library goes on, in this cycle (unless the call ended it) and the next.
inline void expectTheLibraryGoesOn(HostLibrary& host, Problems& problems) {
    if (LUMO_DL(AppendDocument)() == 0)
        expectPageRuns(host, problems, "goes on");
    problems.expectEq(host.FinalizeParser(), 0, "FinalizeParser afterwards");
    problems.expectEq(host.InitializeParser(), 0, "InitializeParser afterwards");
    expectPageRuns(host, problems, "next cycle");
    problems.expectEq(host.FinalizeParser(), 0, "the next cycle's FinalizeParser");
}

}  // namespace lumotest
