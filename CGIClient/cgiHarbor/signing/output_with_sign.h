// Signs the response body through the command-handler service when the certificate is known,
// then writes the response.
#pragma once

#include "signing/sign_records.h"

class CSimpleCGIStream;

// The failed-signing answer: status 503, the headers kept, the body emptied.
void AnswerUnavailable(CSimpleCGIStream& stream);

// Always flushes the stream exactly once. A failed exchange, a reply that is malformed or answers
// another request (its mark, name or identifier, or bytes after its last item), a signature with a
// control character other than TAB or longer than kMaxSignatureBytes, and a failed allocation answer
// 503.
void OutputCGIWithSign(const char* issuer, const char* serialNumber, const char* requestNumber,
                       CSimpleCGIStream& stream);
