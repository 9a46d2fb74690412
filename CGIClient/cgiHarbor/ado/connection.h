// ADO's Connection over SQLite: opens the database the connection string's "Data Source" names.
// Failures raise ComError.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

#include "ado/object_state.h"

namespace ADO {

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The database must exist; it is opened for reading and writing.
    void Open(const std::u16string& connectionString);
    void Close();
    int State() const;

private:
    sqlite3* database_ = nullptr;
};

}  // namespace ADO
