#include "signing/output_with_sign.h"

#include "response/cgi_stream.h"
#include "trace/debug_log.h"
#include "trace/trace_levels.h"

namespace {

constexpr const char* kSource = "signing_output_with_sign";

}  // namespace

void OutputCGIWithSign(const char* issuer, const char* serialNumber, const char* requestNumber,
                       CSimpleCGIStream& stream) {
    DebugLog::TraceA(kTraceProgress, kSource, __LINE__, "%s - >>", "OutputCGIWithSign");
    if (!issuer || !*issuer || !serialNumber || !*serialNumber)
        DebugLog::TraceA(kTraceProgress, kSource, __LINE__, "%s - No cert info", "OutputCGIWithSign");
    stream.Flush();
    DebugLog::TraceA(kTraceProgress, kSource, __LINE__, "%s - <<", "OutputCGIWithSign");
}
