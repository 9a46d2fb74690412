// The database server's client: one command per connection on "DbServerNamePipe".
#pragma once

#include "protocol/cmd_protocol.h"

class CPipeClient;

// "DB_SET_CONF_FLAG", identifier, c, a, b.
CCmdProtocol MakeSetConfFlagCommand(const char16_t* identifier, int a, int b, int c);

// The identifier in the ANSI code page; one longer than 1023 units goes as an empty field.
bool SetUIDConfFlag(const char* identifier, int a, int b, int c);
bool DbSetConfFlag(const char16_t* identifier, int a, int b, int c);
// True when the command line was written.
bool DbClient(const CCmdProtocol& command, const char16_t* extra);
// Magic, length and the "NULL" message, each in its own write; true when all three went out.
bool SendDbApiHeader(CPipeClient& client, const char16_t* extra);
