/*
 * Tests the recordset wrapper on SQLite files: opening, moving, typed reading, sorting, changes in
 * memory and failures. The fixture supplies a table of three rows, a fake notification library and
 * a trace capture. Failures take two paths: a failed accessor only keeps its error in the
 * recordset, while a failed move is also traced and sent to the event log. The conversion tests at
 * the end need no open recordset and so no fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "CGIClient/cgiHarbor/support/fake_notify.h"
#include "CGIClient/cgiHarbor/support/sqlite_file.h"
#include "CGIClient/cgiHarbor/support/layer_trace_capture.h"
#include "ado/ado_recordset.h"
#include "os/utf8_conversion.h"

namespace {

// The ids are stored as 3, 1, 2, so file order cannot be mistaken for a sorted order. The first
// row fills all columns; the other two leave nulls, which the tests of default values rely on.
constexpr const char* kAgents = R"(
CREATE TABLE agents (id INTEGER, name TEXT, port SMALLINT, enabled BIT, weight DECIMAL(10,2), seen DATETIME,
                     guid GUID, address TEXT, ratio DOUBLE);
INSERT INTO agents VALUES (3, 'gamma', 8080, 1, '12.5', '2023-03-15 18:00:00',
                           '{0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D}', '00000000000000000000FFFF0A000001', 0.1);
INSERT INTO agents VALUES (1, 'alpha', 443, 0, '-0.25', NULL, NULL, NULL, NULL);
INSERT INTO agents VALUES (2, 'beta', NULL, 1, NULL, '2000-01-01', NULL, NULL, 2.5);
)";

class CADORecordsetTest : public ::testing::Test {
protected:
    // Stored dates name no time zone and are read as local time, so the zone is fixed to make the
    // expected seconds the same on every machine.
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        ASSERT_TRUE(agents.ok());
        ASSERT_TRUE(fake.loaded());
    }
    void TearDown() override {
        ::unsetenv("TZ");
        ::tzset();
    }

    // Lists the name column in the current row order. It starts from the first row wherever the
    // cursor was, and leaves the recordset at its end.
    std::vector<std::string> names(ADOHelper::CADORecordset& recordset) {
        std::vector<std::string> out;
        for (recordset.MoveFirst(); !recordset.IsEOF(); recordset.MoveNext()) {
            std::u16string name;
            EXPECT_TRUE(recordset.GetFieldString(u"name", name, u""));
            out.push_back(OS::utf8FromWide(name));
        }
        return out;
    }

    SqliteFile agents{kAgents};
    FakeNotify fake;
    LayerTraceCapture trace;
};

TEST_F(CADORecordsetTest, OpensAndMovesThroughTheRows) {
    ADOHelper::CADORecordset recordset;
    EXPECT_FALSE(recordset.IsOpened());
    // Before opening, both ends are reported at once, so a loop that runs until EOF stops
    // immediately.
    EXPECT_TRUE(recordset.IsEOF() && recordset.IsBOF());
    EXPECT_EQ(recordset.GetRecordCount(), 0);
    ASSERT_TRUE(recordset.OpenFile(agents.widePath())) << OS::utf8FromWide(recordset.GetLastErrorText());
    EXPECT_TRUE(recordset.IsOpened());
    EXPECT_EQ(recordset.GetRecordCount(), 3);
    EXPECT_FALSE(recordset.IsBOF());
    EXPECT_FALSE(recordset.IsEOF());
    // Moves are relative: two steps from the first row reach the third, whose id is 2. The field
    // is asked for as "ID", so names match in either case.
    recordset.Move(2);
    int32_t id = 0;
    EXPECT_TRUE(recordset.GetFieldLong(u"ID", id, -1));
    EXPECT_EQ(id, 2);
    // Running past the last row is no failure. The cursor stops at the end, BOF stays false, and
    // MoveFirst inside names() can bring it back.
    recordset.Move(5);
    EXPECT_TRUE(recordset.IsEOF());
    EXPECT_FALSE(recordset.IsBOF());
    EXPECT_EQ(names(recordset), (std::vector<std::string>{"gamma", "alpha", "beta"}));
    recordset.Close();
    EXPECT_FALSE(recordset.IsOpened());
    EXPECT_TRUE(trace.texts().empty());
}

TEST_F(CADORecordsetTest, MoveFirstOnAnEmptyRecordsetDoesNothing) {
    SqliteFile empty("CREATE TABLE t (a INTEGER);");
    ADOHelper::CADORecordset recordset;
    ASSERT_TRUE(recordset.OpenFile(empty.widePath()));
    EXPECT_TRUE(recordset.IsBOF() && recordset.IsEOF());
    // With no rows even a backward move is silent, unlike in the next test, where the same call on
    // a filled table is reported as an error.
    recordset.MoveFirst();
    recordset.MoveNext();
    recordset.Move(-1);
    EXPECT_EQ(recordset.GetRecordCount(), 0);
    EXPECT_TRUE(trace.texts().empty());
}

TEST_F(CADORecordsetTest, AFailedMoveLeavesEofAndBofTrueUntilTheNextOpen) {
    ADOHelper::CADORecordset recordset;
    ASSERT_TRUE(recordset.OpenFile(agents.widePath()));
    recordset.MoveNext();
    recordset.Move(-1);  // the file's cursor only moves forward
    EXPECT_TRUE(recordset.IsEOF());
    EXPECT_TRUE(recordset.IsBOF());
    // Once a move has failed, the later ones do nothing, not even MoveFirst. The row count is
    // still known, but the rows can be reached again only after another OpenFile.
    recordset.MoveNext();
    recordset.MoveFirst();
    EXPECT_TRUE(recordset.IsEOF());
    EXPECT_EQ(recordset.GetRecordCount(), 3);

    std::vector<LayerTraceCapture::Entry> entries;
    // Only the entries of this layer are counted. The two moves made after the failure must not
    // add reports of their own.
    for (const auto& entry : trace.entries())
        if (entry.source == "ADOHelper")
            entries.push_back(entry);
    ASSERT_EQ(entries.size(), 1u) << "one report, by the failed move";
    EXPECT_NE(entries[0].text.find("Error Code[ -2146825037(0x800a0cb3) ]"), std::string::npos) << entries[0].text;
    EXPECT_NE(entries[0].text.find("Function:[ADOHelper::CADORecordset::Move] Source file:[ CADORecordSet(449) ]"),
              std::string::npos)
        << entries[0].text;
    EXPECT_NE(fake.take().find("ReportEventLogEx("), std::string::npos);

    ASSERT_TRUE(recordset.OpenFile(agents.widePath()));
    EXPECT_FALSE(recordset.IsEOF());
}

TEST_F(CADORecordsetTest, TypedGettersOfTheStoredColumns) {
    ADOHelper::CADORecordset recordset;
    ASSERT_TRUE(recordset.OpenFile(agents.widePath()));
    struct Case {
        const char16_t* field;
        std::string text;
    };
    // The text form follows the column type: a bit reads T or F, decimals and doubles get ten
    // decimal places (12.5 becomes 12.5000000000), and whole numbers get none.
    const Case first[] = {
        {u"enabled", "T"},     {u"weight", "12.5000000000"}, {u"seen", "2023-03-15 18:00:00"},
        {u"port", "8080"},     {u"id", "3"},                 {u"ratio", "0.1000000000"},
        {u"name", "gamma"},
    };
    for (const Case& c : first) {
        std::u16string text;
        EXPECT_TRUE(recordset.GetFieldString(c.field, text, u"none")) << OS::utf8FromWide(c.field);
        EXPECT_EQ(OS::utf8FromWide(text), c.text);
    }
    std::u16string guid;
    EXPECT_TRUE(recordset.GetFieldGuid(u"guid", guid));
    // Stored in upper case with braces, returned in lower case without them.
    EXPECT_EQ(guid, u"0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d");
    int32_t time = 0;
    EXPECT_TRUE(recordset.GetFieldTime(u"seen", time));
    EXPECT_EQ(time, 1678903200);
    // A text column is not a time: the getter fails and the earlier result stays in place.
    EXPECT_FALSE(recordset.GetFieldTime(u"name", time));
    EXPECT_EQ(time, 1678903200);

    recordset.MoveNext();
    std::u16string text;
    EXPECT_TRUE(recordset.GetFieldString(u"enabled", text, u""));
    EXPECT_EQ(text, u"F");
    // A null field counts as success and yields the caller's default, here "never" and, for the
    // port of the third row, 1234. The default 9 below goes unused, since that row has a port.
    EXPECT_TRUE(recordset.GetFieldString(u"seen", text, u"never"));
    EXPECT_EQ(text, u"never");
    EXPECT_TRUE(recordset.GetFieldString(u"weight", text, u""));
    EXPECT_EQ(text, u"-0.2500000000");
    uint32_t port = 0;
    EXPECT_TRUE(recordset.GetFieldDWord(u"port", port, 9));
    EXPECT_EQ(port, 443u);

    recordset.MoveNext();
    int32_t missingPort = 0;
    EXPECT_TRUE(recordset.GetFieldInt(u"port", missingPort, 1234));
    EXPECT_EQ(missingPort, 1234);
    Variant raw;
    // The raw getter takes no default and converts nothing: a DOUBLE column arrives as VT_R8.
    EXPECT_TRUE(recordset.GetFieldValue(u"ratio", raw));
    EXPECT_EQ(raw, Variant::of<double>(VT_R8, 2.5));
}

TEST_F(CADORecordsetTest, SortsByTheCriteria) {
    ADOHelper::CADORecordset recordset;
    // Sorting needs an open recordset.
    EXPECT_FALSE(recordset.SetSort(u"name"));
    ASSERT_TRUE(recordset.OpenFile(agents.widePath()));
    struct Case {
        const char16_t* criteria;
        std::vector<std::string> order;
    };
    // Criteria are field names separated by commas, each with an optional direction in either case
    // and optional brackets. In "enabled desc" the row that is not enabled comes first, because a
    // true variant boolean is -1 and so smaller than false, which is 0; beta and gamma then tie
    // and are ordered by id. Empty criteria bring back the order of the file.
    const Case cases[] = {
        {u"name DESC", {"gamma", "beta", "alpha"}},
        {u"port", {"beta", "alpha", "gamma"}},  // null first
        {u"enabled desc, [id] asc", {"alpha", "beta", "gamma"}},
        {u"", {"gamma", "alpha", "beta"}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(recordset.SetSort(c.criteria)) << OS::utf8FromWide(c.criteria);
        EXPECT_EQ(names(recordset), c.order) << OS::utf8FromWide(c.criteria);
    }
    // An unknown field and an unknown direction are told apart by their error codes.
    EXPECT_FALSE(recordset.SetSort(u"nosuch"));
    EXPECT_EQ(recordset.GetLastErrorCode(), ADO_E_ITEM_NOT_FOUND);
    EXPECT_FALSE(recordset.SetSort(u"name sideways"));
    EXPECT_EQ(recordset.GetLastErrorCode(), E_INVALIDARG);
}

TEST_F(CADORecordsetTest, AccessorFailuresKeepTheErrorAndLeaveOutputsAlone) {
    ADOHelper::CADORecordset recordset;
    // 77 is neither a stored value nor the default passed below, so a getter that wrote to its
    // output on failure would be noticed.
    int32_t value = 77;
    EXPECT_FALSE(recordset.GetFieldLong(u"id", value, 0));
    EXPECT_EQ(value, 77);
    EXPECT_EQ(OS::utf8FromWide(recordset.GetLastErrorText()),
              "CADORecordset Error\n\tCode = 80004003\n\tCode meaning = Invalid pointer\n\tSource = \n\tDescription = \n");
    EXPECT_FALSE(recordset.SetFieldValue(u"id", 1));

    ASSERT_TRUE(recordset.OpenFile(agents.widePath()));
    EXPECT_FALSE(recordset.GetFieldLong(u"nosuch", value, 0));
    EXPECT_EQ(value, 77);
    EXPECT_EQ(recordset.GetLastErrorCode(), ADO_E_ITEM_NOT_FOUND);
    EXPECT_EQ(OS::utf8FromWide(recordset.GetLastErrorText()),
              "CADORecordset Error\n\tCode = 800a0cc1\n\tCode meaning = Unknown error 0x800A0CC1\n\tSource = "
              "ADODB.Recordset\n\tDescription = No field of that name is in the recordset.\n");
    // Three steps from the first of three rows land just behind the last one. The move itself
    // succeeds; it is the read that fails, for want of a current row.
    recordset.Move(3);
    std::u16string text = u"kept";
    EXPECT_FALSE(recordset.GetFieldString(u"name", text, u""));
    EXPECT_EQ(text, u"kept");
    EXPECT_EQ(recordset.GetLastErrorCode(), ADO_E_NO_CURRENT_RECORD);
    EXPECT_TRUE(trace.texts().empty()) << "accessor failures are not traced";
}

TEST_F(CADORecordsetTest, OpenFileFailures) {
    SqliteFile twoTables("CREATE TABLE a (x INTEGER); CREATE TABLE b (y INTEGER);");
    SqliteFile notADatabase("");
    std::ofstream(notADatabase.path()) << "this is not a database file, just some text to fill a page";
    struct Case {
        std::u16string path;
        HRESULT code;
    };
    // A file with two tables does not say which one to read, so it fails like a file that cannot
    // be opened. The text file can be opened but holds no database, which gives the general error.
    const Case cases[] = {
        {u"/nonexistent/folder/file.db", ADO_E_OPENING_FILE},
        {twoTables.widePath(), ADO_E_OPENING_FILE},
        {notADatabase.widePath(), E_FAIL},
    };
    for (const Case& c : cases) {
        // A fresh recordset for each case, so that no error code is carried over from the case
        // before.
        ADOHelper::CADORecordset recordset;
        EXPECT_FALSE(recordset.OpenFile(c.path)) << OS::utf8FromWide(c.path);
        EXPECT_EQ(recordset.GetLastErrorCode(), c.code) << OS::utf8FromWide(c.path);
        EXPECT_FALSE(recordset.IsOpened());
    }
}

TEST_F(CADORecordsetTest, ATableNameWithQuotesIsReadAsAName) {
    // Inside a quoted SQL name two quotes stand for one, so the table is called we"ird; DROP TABLE
    // x. A query that did not double the quote again would end the name early and fail to read the
    // row.
    SqliteFile odd(R"(CREATE TABLE "we""ird; DROP TABLE x" (a TEXT); INSERT INTO "we""ird; DROP TABLE x" VALUES ('ok');)");
    ASSERT_TRUE(odd.ok());
    ADOHelper::CADORecordset recordset;
    ASSERT_TRUE(recordset.OpenFile(odd.widePath())) << OS::utf8FromWide(recordset.GetLastErrorText());
    std::u16string text;
    EXPECT_TRUE(recordset.GetFieldString(u"a", text, u""));
    EXPECT_EQ(text, u"ok");
}

TEST_F(CADORecordsetTest, SetFieldValueChangesTheRecordsetNotTheFile) {
    ADOHelper::CADORecordset recordset;
    ASSERT_TRUE(recordset.OpenFile(agents.widePath()));
    // The value fits neither the SMALLINT column nor a signed 32-bit integer. The recordset keeps
    // it with its own type, and opening the file again shows the stored 8080.
    EXPECT_TRUE(recordset.SetFieldValue(u"port", 4000000000u));
    Variant value;
    EXPECT_TRUE(recordset.GetFieldValue(u"port", value));
    EXPECT_EQ(value, Variant::of<uint32_t>(VT_UI4, 4000000000u));
    ASSERT_TRUE(recordset.OpenFile(agents.widePath()));
    int32_t port = 0;
    EXPECT_TRUE(recordset.GetFieldLong(u"port", port, 0));
    EXPECT_EQ(port, 8080);
}

TEST(CADORecordsetConversions, NormalizeGuid) {
    ADOHelper::CADORecordset recordset;
    struct Case {
        std::u16string in, out;
    };
    // A GUID loses its opening brace, is cut to 36 characters and is put in lower case. The
    // closing brace goes only through that cut, so the short "{AB}" keeps it. Letters outside
    // ASCII are not lowered.
    const Case cases[] = {
        {u"{0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D}", u"0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d"},
        {u"0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5DEXTRA", u"0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d"},
        {u"{AB}", u"ab}"},
        {u"{\u00C4B", u"{\u00C4b"},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recordset.NormalizeGuid(c.in), c.out) << OS::utf8FromWide(c.in);
}

TEST(CADORecordsetConversions, HexToByte) {
    ADOHelper::CADORecordset recordset;
    // The first character gives the high four bits and the second the low four, so 'a' and '0'
    // make 0xA0. A character that is no hex digit counts as zero: 'g' and '1' make 1.
    EXPECT_EQ(recordset.HexToByte(u'g', u'1'), 1);
    EXPECT_EQ(recordset.HexToByte(u'F', u'f'), 255);
    EXPECT_EQ(recordset.HexToByte(u'a', u'0'), 0xA0);
    EXPECT_EQ(recordset.HexToByte(u'9', u'Z'), 0x90);
}

TEST(CADORecordsetConversions, GetAddressFromHex) {
    ADOHelper::CADORecordset recordset;
    struct Case {
        std::u16string hex;
        std::u16string text;
        uint32_t ipv4;
        uint8_t address[16];
    };
    // The ffff before the last eight digits marks an IPv4 address held in IPv6 form, which is
    // written with dots. Its number keeps network byte order in memory: the bytes 10, 0, 0, 1 read
    // as 0x0100000A on a little-endian machine. Any other address gives the number 0.
    const Case cases[] = {
        {u"00000000000000000000ffff0a000001", u"10.0.0.1", 0x0100000A, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 10, 0, 0, 1}},
        {u"0000000000000000000000000000000", u"::", 0, {}},
        {u"FE800000000000000000000000000001", u"fe80::1", 0, {0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        std::u16string text;
        // Filled with a value that no case expects, so that a result of 0 must have been written
        // and not left over.
        uint32_t ipv4 = 0xDEADBEEF;
        uint8_t address[16];
        EXPECT_EQ(recordset.GetAddressFromHex(c.hex, text, &ipv4, &address), 1);
        EXPECT_EQ(text, c.text) << OS::utf8FromWide(c.hex);
        EXPECT_EQ(ipv4, c.ipv4) << OS::utf8FromWide(c.hex);
        EXPECT_EQ(std::memcmp(address, c.address, 16), 0) << OS::utf8FromWide(c.hex);
    }
    std::u16string text;
    // The number and byte outputs are optional; here only the text is asked for.
    EXPECT_EQ(recordset.GetAddressFromHex(u"00000000000000000000ffff7f000001", text), 1);
    EXPECT_EQ(text, u"127.0.0.1");
}

}  // namespace
