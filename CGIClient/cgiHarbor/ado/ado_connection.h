// The database layer's connection: closes the ADO connection inside its own COM scope.
#pragma once

#include <memory>

#include "ado/connection.h"

namespace ADOHelper {

class CADOConnection {
public:
    explicit CADOConnection(std::shared_ptr<ADO::Connection> connection = nullptr)
        : connection_(std::move(connection)) {}
    virtual ~CADOConnection() { Close(); }
    CADOConnection(const CADOConnection&) = delete;
    CADOConnection& operator=(const CADOConnection&) = delete;

    // Closes and releases the connection; a failing close is ignored.
    void Close();

private:
    std::shared_ptr<ADO::Connection> connection_;
};

}  // namespace ADOHelper
