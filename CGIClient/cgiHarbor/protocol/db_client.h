// The database server's client: one command per connection on "DbServerNamePipe".
#pragma once

#include "os/deadline.h"
#include "protocol/cmd_protocol.h"

class CPipeClient;

// "DB_SET_CONF_FLAG", identifier, c, a, b.
CCmdProtocol MakeSetConfFlagCommand(const char16_t* identifier, int a, int b, int c);

// The identifier in the ANSI code page; one that cannot be converted (longer than 1023 units) sends
// no command and gives false.
bool SetUIDConfFlag(const char* identifier, int a, int b, int c);
bool DbSetConfFlag(const char16_t* identifier, int a, int b, int c);
// True when the command line was written; the connection and every write share one service wait
// (OS::serviceWaitMs()).
bool DbClient(const CCmdProtocol& command, const char16_t* extra);
// Magic, length and the "NULL" message, each in its own write within the deadline; true when all
// three went out.
bool SendDbApiHeader(CPipeClient& client, const char16_t* extra, const OS::Deadline& deadline);
