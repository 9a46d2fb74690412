#include "protocol/db_client.h"

#include "os/code_page.h"
#include "text/mbwc.h"

namespace {

constexpr int kIdentifierUnits = 1024;

}  // namespace

CCmdProtocol MakeSetConfFlagCommand(const char16_t* identifier, int a, int b, int c) {
    CCmdProtocol command;
    command.Append(u"DB_SET_CONF_FLAG").Append(identifier).Append(c).Append(a).Append(b);
    return command;
}

bool SetUIDConfFlag(const char* identifier, int a, int b, int c) {
    char16_t buffer[kIdentifierUnits] = {};
    MBWC::MBToWC(identifier, buffer, kIdentifierUnits, OS::kCodePageAnsi, 0);
    return DbSetConfFlag(buffer, a, b, c);
}

bool DbSetConfFlag(const char16_t* identifier, int a, int b, int c) {
    return DbClient(MakeSetConfFlagCommand(identifier, a, b, c), u"");
}

bool DbClient(const CCmdProtocol&, const char16_t*) {
    // No pipe client yet: the command is not sent.
    return false;
}
