/*
 * Tests the ADO connection and the wrapper that closes it, on small SQLite files and on a
 * connection that was never opened. The wrapper tests run on a thread of their own and check that
 * no COM apartment join is left over there. The last test feeds Open a table of connection strings
 * and compares both the error and the state that follow.
 */
#include <gtest/gtest.h>

#include <thread>

#include "CGIClient/cgiHarbor/support/sqlite_file.h"
#include "CGIClient/cgiHarbor/support/layer_trace_capture.h"
#include "ado/ado_connection.h"
#include "com/com_error.h"
#include "os/com_apartment.h"
#include "os/utf8_conversion.h"

namespace {

TEST(CADOConnection, ClosesTheConnectionInsideItsOwnComScope) {
    SqliteFile database("CREATE TABLE t (a INTEGER);");
    auto connection = std::make_shared<ADO::Connection>();
    connection->Open(database.connectionString());
    ASSERT_EQ(connection->State(), ADO::adStateOpen);
    std::thread([&] {
        {
            ADOHelper::CADOConnection wrapper(connection);
            wrapper.Close();
            // Checked while the wrapper still lives: a join held until its destructor ran would
            // show up here.
            EXPECT_EQ(OS::apartmentJoinCount(), 0u);
        }
        EXPECT_EQ(OS::apartmentJoinCount(), 0u);
    }).join();
    // The test shares ownership of the connection, so it can still look at it after the wrapper is
    // gone.
    EXPECT_EQ(connection->State(), ADO::adStateClosed);
}

TEST(CADOConnection, IgnoresAFailingCloseAndStillBalancesCom) {
    std::thread([] {
        LayerTraceCapture trace;
        auto neverOpened = std::make_shared<ADO::Connection>();
        { ADOHelper::CADOConnection wrapper(neverOpened); }
        EXPECT_EQ(OS::apartmentJoinCount(), 0u);
        EXPECT_TRUE(trace.texts().empty());
    }).join();
}

TEST(Connection, OpensTheDataSourceOnly) {
    SqliteFile database("CREATE TABLE t (a INTEGER);");
    struct Case {
        std::u16string connectionString;
        HRESULT error;  // S_OK: opens
    };
    // Key names match in either case and with spaces around them, and quotes around the path are
    // dropped. A missing, empty or unterminated data source is a bad argument; a well-formed path
    // that cannot be opened is a plain failure.
    const Case cases[] = {
        {u"Provider=SQLite; data source = " + database.widePath(), S_OK},
        {u"Data Source='" + database.widePath() + u"';Mode=Read", S_OK},
        {u"Provider=SQLite", E_INVALIDARG},
        {u"Data Source=", E_INVALIDARG},
        {u"Data Source='unterminated", E_INVALIDARG},
        {u"Data Source=/nonexistent/folder/db.sqlite", E_FAIL},
    };
    for (const Case& c : cases) {
        ADO::Connection connection;
        // Stays S_OK when Open does not throw, so one comparison serves both outcomes.
        HRESULT result = S_OK;
        try {
            connection.Open(c.connectionString);
        } catch (const ComError& error) {
            result = error.Error();
        }
        EXPECT_EQ(result, c.error) << OS::utf8FromWide(c.connectionString);
        EXPECT_EQ(connection.State(), c.error == S_OK ? ADO::adStateOpen : ADO::adStateClosed);
    }
}

}  // namespace
