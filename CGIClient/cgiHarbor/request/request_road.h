// The program's run: answer the bind-port query, then set the agent's configuration flag.
#pragma once

#include <string>

class CSimpleCGIStream;

// Appends the two INI lines with the port from fenscan.ini in the product's home; returns 1. The file
// is read as a settings file within the service wait: one that is no regular file or is too long
// gives the empty port, as a missing one does.
int BuildClientBindPortIni(CSimpleCGIStream& stream);
// The value of the last variable named UID (any case); true when there was one.
bool GetUID(char** vars, std::string& uid);
// One whole run; always 0.
int AnswerRequest();
