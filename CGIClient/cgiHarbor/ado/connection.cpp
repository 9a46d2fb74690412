/*
 * Runs an ADO connection on SQLite. A non-null database_ is the open state: Open sets it only
 * after success, Close clears it, and calling either in the wrong state throws a ComError.
 */
#include "ado/connection.h"

#include <map>

#include "ado/connection_string.h"
#include "com/com_error.h"
#include "os/utf8_conversion.h"

namespace ADO {
namespace {

constexpr const char16_t* kErrorSource = u"ADODB.Connection";

[[noreturn]] void fail(HRESULT hr, std::u16string description) {
    throw ComError(hr, kErrorSource, std::move(description));
}

}  // namespace

Connection::~Connection() {
    // Does not use Close, which throws when nothing is open.
    if (database_)
        sqlite3_close(database_);
}

void Connection::Open(const std::u16string& connectionString) {
    if (database_)
        fail(ADO_E_OBJECT_OPEN, u"The connection is already open.");
    std::map<std::u16string, std::u16string> pairs;
    if (!parseConnectionString(connectionString, pairs))
        fail(E_INVALIDARG, u"The connection string is malformed.");
    auto source = pairs.find(u"data source");
    if (source == pairs.end() || source->second.empty())
        fail(E_INVALIDARG, u"The connection string names no data source.");
    sqlite3* opened = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new, empty database.
    int status = sqlite3_open_v2(OS::utf8FromWide(source->second).c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    if (status != SQLITE_OK) {
        // SQLite can return a handle even when opening fails, so the message is read before that
        // handle is closed. Closing null does nothing.
        std::u16string reason = OS::wideFromUtf8(opened ? sqlite3_errmsg(opened) : sqlite3_errstr(status));
        sqlite3_close(opened);
        fail(E_FAIL, u"The database cannot be opened: " + reason);
    }
    database_ = opened;
}

void Connection::Close() {
    if (!database_)
        fail(ADO_E_OBJECT_CLOSED, u"The operation is not allowed while the connection is closed.");
    sqlite3_close(database_);
    database_ = nullptr;
}

int Connection::State() const { return database_ ? adStateOpen : adStateClosed; }

}  // namespace ADO
