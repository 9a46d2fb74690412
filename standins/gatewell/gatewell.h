// Gatewell: the CGI helper library of the bind-port query program.
#pragma once

#include <ostream>

enum CharEncoding { CHARENC_ANSI = 0, CHARENC_UTF8 = 1 };

// Reads the resource file beside the program (its file name plus ".res": lines of "id=text").
// False when the file is missing or unreadable; the other calls then must not be made.
bool loadResource();
// Undoes loadResource.
void freeResource();
// The text of a resource string, or "" when there is none.
const char* getResourceString(int id);

// Writes the product's home folder (LUMO_HOME, default /opt/lumo64) into the buffer, terminated.
// Returns its length, or 0 when the buffer is too small (the buffer then stays untouched).
int getHomeDir(char* buffer, int size);

// Knows the character encoding that the program's output is to use.
class OutputStreamConverter {
public:
    // encodingName: "utf-8" (any case) selects UTF-8, anything else the ANSI code page. The
    // program writes its response itself, so the stream is not kept.
    OutputStreamConverter(const char* encodingName, std::ostream* out);
    CharEncoding getCharEncoding() const { return encoding_; }

private:
    CharEncoding encoding_;
};

// The request's variables per CGI/1.1: GET reads QUERY_STRING; POST with the content type
// application/x-www-form-urlencoded reads CONTENT_LENGTH bytes (at most 64 KiB) from standard
// input. '+' and %XX are decoded. Returns names and values alternating, ended by a null name;
// null when the method is missing or unsupported, the body is short or too large, or a value
// would hold a NUL byte. Values come in the bytes the client sent, whatever the encoding.
// When keepBody is set and both pointers are given, the raw POST body is handed out as well.
char** cgiGetVars(CharEncoding encoding, bool keepBody, unsigned char** body, long* bodyLength);
// Releases what cgiGetVars returned (either may be null).
void cgiFreeVars(char** vars, unsigned char* body);
