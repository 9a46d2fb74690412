// Signs the response body through the command-handler service when the certificate is known,
// then writes the response.
#pragma once

class CSimpleCGIStream;

// Always flushes the stream exactly once.
void OutputCGIWithSign(const char* issuer, const char* serialNumber, const char* requestNumber,
                       CSimpleCGIStream& stream);
