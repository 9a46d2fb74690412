/*
 * Handles one CGI request from start to end. AnswerRequest loads the resources and calls
 * answerWithResources, which builds the INI body, reads the request's variables and passes the
 * stream on to be signed and output. Setting the configuration flag comes last and needs a UID
 * that is present and forms a single field. Failures show in the response or the trace, since the
 * return value is always 0.
 */
#include "request/request_road.h"

#include <strings.h>

#include <algorithm>
#include <iostream>
#include <new>

#include "gatewell.h"
#include "os/deadline.h"
#include "os/ini_file.h"
#include "os/service_wait.h"
#include "protocol/db_client.h"
#include "response/cgi_stream.h"
#include "signing/cert_info.h"
#include "signing/output_with_sign.h"
#include "trace/debug_log.h"
#include "trace/trace_levels.h"
#include "trace/trace_text.h"

namespace {

constexpr const char* kSource = "request_road";
constexpr const char* kServerError = "HTTP/1.1 500 Internal Server Error\n";
constexpr int kFallbackValue = -2;
constexpr int kPathBytes = 261;
constexpr int kValueBytes = 260;

}  // namespace

int BuildClientBindPortIni(CSimpleCGIStream& stream) {
    char home[kPathBytes] = {};
    char value[kValueBytes] = {};
    getHomeDir(home, kPathBytes);
    std::string path = std::string(home) + "/fenscan.ini";
    // Cut to 260 bytes, so that the path and its terminator fit in kPathBytes.
    path.resize(std::min(path.size(), static_cast<size_t>(kPathBytes - 1)));
    OS::getPrivateProfileString("INI_CLIENT_SECTION", "CLIENT_LOCALSERVER_PORT", "", value, kValueBytes,
                                path.c_str(), OS::Deadline(OS::serviceWaitMs()));
    stream << "[INI_CLIENT_SECTION]\n" << "CLIENT_LOCALSERVER_PORT=" << value << "\n";
    return 1;
}

bool GetUID(char** vars, std::string& uid) {
    if (!vars) {
        DebugLog::TraceA(kTraceFailure, kSource, __LINE__, "%s - No input data", "GetUID");
        return false;
    }
    bool found = false;
    // The array alternates names and values and ends at a null name. Each value must be non-null,
    // because it is assigned to a std::string.
    for (char** pair = vars; pair[0]; pair += 2) {
        // The loop does not stop at a match, so with uid=1 followed by UID=2 the result is "2".
        if (strcasecmp(pair[0], "UID") != 0)
            continue;
        uid = pair[1];
        DebugLog::TraceA(kTraceProgress, kSource, __LINE__, "%s - UID = %s", "GetUID", TraceSafe(uid).c_str());
        found = true;
    }
    return found;
}

namespace {

// The road once the library is ready.
void answerWithResources(CSimpleCGIStream& stream) {
    // Created before the variables are read, because cgiGetVars needs the encoding it reports.
    OutputStreamConverter converter(getResourceString(100), &std::cout);
    stream.AddHeader("Pragma: no-cache\n");
    stream.AddHeader("Content-type: text/plain;charset=utf-8\n");
    DebugLog::TraceA(kTraceProgressNote, kSource, __LINE__, "[cgiHarbor] generate reponse INI");
    try {
        int built = BuildClientBindPortIni(stream);
        // A result of 1 means the lines are in the body already; another value would be written
        // out as a number.
        if (built != 1)
            stream << built;
    } catch (...) {
        // Any exception while the body is built ends here, running out of memory included. The
        // body gets -2 after whatever was already added, and the run goes on to the signing.
        stream << kFallbackValue;
    }
    char** vars = cgiGetVars(converter.getCharEncoding(), false, nullptr, nullptr);
    if (!vars) {
        DebugLog::TraceA(kTraceFailure, kSource, __LINE__, "%s - cgiGetVars fail", "main");
        stream.SetStatus(kServerError);
        // This path returns before OutputCGIWithSign, and AnswerRequest does not flush after a
        // normal return, so the error has to be written here.
        stream.Flush();
        return;
    }
    CertInfo cert;
    GetCertInfo(vars, cert);
    std::string uid;
    bool hasUid = GetUID(vars, uid);
    // The strings in cert and uid are copies, so the array can be released before they are used.
    cgiFreeVars(vars, nullptr);
    // The command line separates its fields by TAB, so a TAB inside the UID would shift the fields
    // after it. Only the flag is given up; the response still goes out.
    if (hasUid && !IsSingleField(uid)) {
        DebugLog::TraceA(kTraceFailure, kSource, __LINE__, "%s - UID refused: it holds a TAB, CR or LF", "main");
        hasUid = false;
    }
    // Comes before the flag is set, so a wait for the database server does not hold up the
    // signing.
    OutputCGIWithSign(cert.issuer.c_str(), cert.serialNumber.c_str(), cert.requestNumber.c_str(), stream);
    if (hasUid)
        SetUIDConfFlag(uid.c_str(), 0, 128, 1);
}

}  // namespace

int AnswerRequest() {
    DebugLog::Init("fendebug.ini", "libvxdbg20.so", 2, "cgiHarbor", false);
    // Created before the resources are loaded and outside the try block, so that both failure
    // paths below can still answer with it.
    CSimpleCGIStream stream;
    if (!loadResource()) {
        DebugLog::TraceA(kTraceFailure, kSource, __LINE__, "%s - init fail", "main");
        stream.SetStatus(kServerError);
        stream.Flush();
        return 0;
    }
    try {
        answerWithResources(stream);
    } catch (const std::bad_alloc&) {
        // Out of memory: the failed-signing answer, unless the answer is out already.
        if (!stream.Flushed()) {
            AnswerUnavailable(stream);
            stream.Flush();
        }
    }
    // Reached after a normal run and after running out of memory, so the loaded resources are
    // released in both cases.
    freeResource();
    return 0;
}
