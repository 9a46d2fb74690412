/*
 * Copies the certificate identifiers from the request's name and value pairs into strings that
 * stay valid after the array is freed.
 */
#include "signing/cert_info.h"

#include <strings.h>

#include "trace/debug_log.h"
#include "trace/trace_levels.h"

void GetCertInfo(char** vars, CertInfo& info) {
    if (!vars) {
        DebugLog::TraceA(kTraceFailure, "signing_cert_info", __LINE__, "%s - No input data", "GetCertInfo");
        return;
    }
    // Stops at the first null name. A field whose name does not occur keeps its earlier value.
    for (char** pair = vars; pair[0]; pair += 2) {
        if (strcasecmp(pair[0], "SA_ISR") == 0)
            info.issuer = pair[1];
        else if (strcasecmp(pair[0], "SA_SN") == 0)
            info.serialNumber = pair[1];
        else if (strcasecmp(pair[0], "SA_RN") == 0)
            info.requestNumber = pair[1];
    }
}
