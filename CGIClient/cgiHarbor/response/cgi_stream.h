// The CGI response of one run: status line, header lines and a UTF-16 body, written in one flush.
#pragma once

#include <string>

class CSimpleCGIStream {
public:
    // Narrow text of the ANSI code page; null writes nothing.
    CSimpleCGIStream& operator<<(const char* text);
    CSimpleCGIStream& operator<<(int value);

    // The caller supplies the "\n".
    void AddHeader(const char* line) { extraHeaders_ += line; }
    void SetStatus(const char* line) { status_ = line; }
    void SetSignature(const char* signature);
    void SetNewFlag(bool isNew);
    // Empties the body; headers and status line stay.
    void Reset() { body_.clear(); }

    // The body as UTF-8 with every LF turned into CR LF: the bytes that are signed and sent.
    void GetData(std::string& data) const;
    // The response before the line-end translation: status line, headers, "\n", UTF-8 body.
    std::string Response() const;
    // Writes the response to standard output, every LF as CR LF. An output that nobody reads any
    // more, or that takes nothing within the service wait, fails the write (traced); the run goes on.
    void Flush();
    bool Flushed() const { return flushed_; }

private:
    std::u16string body_;
    std::string extraHeaders_;
    std::string status_;
    bool flushed_ = false;
};
