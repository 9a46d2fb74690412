/*
 * Collects a CGI response in memory and writes it in one go. The body is kept as UTF-16 and
 * becomes UTF-8 only when GetData or Response reads it. Both start from the same body, which keeps
 * the signed bytes in step with those sent.
 */
#include "response/cgi_stream.h"

#include <cstdio>

#include "os/code_page.h"
#include "os/service_wait.h"
#include "os/text_stdout.h"
#include "text/mbwc.h"
#include "text/utf8_text.h"
#include "trace/debug_log.h"
#include "trace/trace_levels.h"

CSimpleCGIStream& CSimpleCGIStream::operator<<(const char* text) {
    if (!text)
        return *this;
    std::u16string wide;
    MBWC::ToWString(text, wide, OS::kCodePageAnsi, 0, nullptr);
    body_ += wide;
    return *this;
}

CSimpleCGIStream& CSimpleCGIStream::operator<<(int value) {
    // The longest value, -2147483648, takes 11 characters and a terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    for (const char* p = digits; *p; ++p)
        body_ += static_cast<char16_t>(*p);
    return *this;
}

// Adds a line on each call and does not replace an earlier one. A null signature gives the header
// an empty value.
void CSimpleCGIStream::SetSignature(const char* signature) {
    extraHeaders_ += "SA_SG";
    extraHeaders_ += ": ";
    extraHeaders_ += signature ? signature : "";
    extraHeaders_ += "\n";
}

void CSimpleCGIStream::SetNewFlag(bool isNew) {
    extraHeaders_ += "SA_NEW";
    extraHeaders_ += isNew ? ": 1\n" : ": 0\n";
}

void CSimpleCGIStream::GetData(std::string& data) const {
    data = OS::textModeBytes(Utf8Text(body_.c_str()).c_str());
}

std::string CSimpleCGIStream::Response() const {
    // The lone "\n" forms the blank line that ends the headers, which works only if the last
    // header line brought its own line end.
    return status_ + extraHeaders_ + "\n" + Utf8Text(body_.c_str()).c_str();
}

void CSimpleCGIStream::Flush() {
    // Set before the write, so a failed write counts as flushed too and AnswerRequest does not
    // send a second response.
    flushed_ = true;
    if (!OS::writeStandardOutputText(Response(), static_cast<int>(OS::serviceWaitMs())))
        DebugLog::TraceA(kTraceFailure, "response_cgi_stream", __LINE__, "%s - Standard output refused the response",
                         "CSimpleCGIStream::Flush");
}
