/*
 * Answers a CGI request: when both certificate texts are given, the response body is sent out for
 * signing and the returned signature and flag are set on the stream; otherwise the body goes out
 * unsigned. The signing step only prepares the stream and returns early on failure, while the
 * public entry catches what it throws and then flushes. Status, signature and flag must therefore
 * be set before that one flush.
 */
#include "signing/output_with_sign.h"

#include <new>
#include <string>

#include "ipc/msg_buffer_exception.h"
#include "ipc/msg_serializer.h"
#include "os/code_page.h"
#include "response/cgi_stream.h"
#include "signing/sign_records.h"
#include "signing/sign_request.h"
#include "text/mbwc.h"
#include "trace/debug_log.h"
#include "trace/trace_levels.h"

namespace {

constexpr const char* kSource = "signing_output_with_sign";
constexpr const char* kUnavailable = "HTTP/1.1 503 Service Unavailable\n";
constexpr int32_t kLeaveUnsigned = -65502;

// A header value: not empty and no control character but TAB (its length is bounded by its read).
bool fitsHeader(const std::string& signature) {
    if (signature.empty())
        return false;
    // Taken as unsigned char so that bytes from 0x80 up pass; as signed char they would be
    // negative and count as below 0x20. CR and LF are refused here, which keeps the signature on
    // one header line.
    for (unsigned char c : signature)
        if ((c < 0x20 && c != '\t') || c == 0x7F)
            return false;
    return true;
}

void failedSend(CSimpleCGIStream& stream) {
    DebugLog::TraceA(kTraceFailure, kSource, __LINE__, "%s - Fail to send command", "OutputCGIWithSign");
    AnswerUnavailable(stream);
}

// Signs the body, or turns the answer into 503 (left unsigned for kLeaveUnsigned).
void signResponse(const char* issuer, const char* serialNumber, const char* requestNumber, CSimpleCGIStream& stream) {
    CMsgSerializer message(u"CMDHSAV2_DATA");
    tagSASignData request;
    MBWC::ToWString(issuer, request.certId.issuer, OS::kCodePageAnsi, 0, nullptr);
    MBWC::ToWString(serialNumber, request.certId.serialNumber, OS::kCodePageAnsi, 0, nullptr);
    std::string body;
    stream.GetData(body);
    // The request number is added to the signed bytes only, not put into the stream.
    request.data = SignedBytes(body, requestNumber);
    message.Serialize(request);
    if (!SendSignRequest(message)) {
        failedSend(stream);
        return;
    }
    const int32_t code = message.Header().returnCode;
    tagSASignDataRet reply;
    // The record is read only for return code 0. Any other code leaves the items unread, so the
    // end check below demands that such a reply carries none.
    if (code == 0 && !reply.self()->Load(&message)) {
        DebugLog::TraceA(kTraceFailure, kSource, __LINE__, "%s - Reply without a whole signing record",
                         "OutputCGIWithSign");
        AnswerUnavailable(stream);
        return;
    }
    message.RequireReplyEnd();  // more after it: no reply to this request
    if (code != 0) {
        DebugLog::TraceA(kTraceFailure, kSource, __LINE__, "%s - Fail to process command", "OutputCGIWithSign");
        if (code != kLeaveUnsigned)
            AnswerUnavailable(stream);
        return;
    }
    if (!fitsHeader(reply.signature)) {
        DebugLog::TraceA(kTraceFailure, kSource, __LINE__, "%s - Signature unfit for a header line",
                         "OutputCGIWithSign");
        AnswerUnavailable(stream);
        return;
    }
    stream.SetSignature(reply.signature.c_str());
    stream.SetNewFlag(reply.flag == 0);
}

}  // namespace

void AnswerUnavailable(CSimpleCGIStream& stream) {
    // The reset comes before the new status, so it cannot undo it.
    stream.Reset();
    stream.SetStatus(kUnavailable);
}

void OutputCGIWithSign(const char* issuer, const char* serialNumber, const char* requestNumber,
                       CSimpleCGIStream& stream) {
    DebugLog::TraceA(kTraceProgress, kSource, __LINE__, "%s - >>", "OutputCGIWithSign");
    if (!issuer || !*issuer || !serialNumber || !*serialNumber) {
        DebugLog::TraceA(kTraceProgress, kSource, __LINE__, "%s - No cert info", "OutputCGIWithSign");
    } else {
        try {
            signResponse(issuer, serialNumber, requestNumber, stream);
        } catch (const CIPCMsgBufferException&) {
            failedSend(stream);  // a reply too short to load, malformed, or for another request
        } catch (const std::bad_alloc&) {
            failedSend(stream);
        }
    }
    // Reached from the signed, unsigned and 503 paths alike; a return before it would leave the
    // client without an answer.
    stream.Flush();
    DebugLog::TraceA(kTraceProgress, kSource, __LINE__, "%s - <<", "OutputCGIWithSign");
}
