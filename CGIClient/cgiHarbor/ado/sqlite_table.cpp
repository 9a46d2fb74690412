/*
 * Loads a persisted recordset from its SQLite file into memory. The file is opened read-only, its
 * single table is looked up and selected, and each cell passes through a StoredValue, the form
 * SQLite holds, before becoming a variant of the column's declared type. Connection and statements
 * are held by owning pointers, so a raise part-way still releases them, the statements ahead of
 * the connection.
 */
#include "ado/sqlite_table.h"

#include <sqlite3.h>

#include <memory>

#include "ado/column_value.h"
#include "com/com_error.h"
#include "os/utf8_conversion.h"

namespace {

constexpr const char16_t* kErrorSource = u"ADODB.Recordset";

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

[[noreturn]] void fail(HRESULT hr, const std::string& description) {
    throw ComError(hr, kErrorSource, OS::wideFromUtf8(description));
}

[[noreturn]] void failFromDatabase(sqlite3* database, const char* what) {
    // sqlite3_errmsg describes the latest call on the connection, so this must run before another
    // SQLite call is made on it.
    fail(E_FAIL, std::string(what) + ": " + sqlite3_errmsg(database));
}

Statement prepare(sqlite3* database, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    // A failed prepare sets the statement to null, so there is nothing to finalize before raising.
    if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        failFromDatabase(database, "The persisted recordset cannot be read");
    return Statement(statement, sqlite3_finalize);
}

// An identifier in double quotes, each inner quote doubled.
std::string quotedIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

std::string onlyTableName(sqlite3* database) {
    // SQLite reserves the "sqlite_" prefix for its own tables, such as sqlite_sequence. The escape
    // makes the underscore literal; as a LIKE wildcard it would also exclude a table called
    // "sqliteXdata".
    Statement tables = prepare(database,
                               "SELECT name FROM sqlite_master WHERE type = ?1 AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    // SQLITE_STATIC means SQLite does not copy the text, which suits a literal that outlives the
    // statement.
    sqlite3_bind_text(tables.get(), 1, "table", -1, SQLITE_STATIC);
    std::vector<std::string> names;
    int step;
    while ((step = sqlite3_step(tables.get())) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(tables.get(), 0)));
    if (step != SQLITE_DONE)
        failFromDatabase(database, "The persisted recordset cannot be read");
    // No table at all is refused here too, so front() below has an element to return.
    if (names.size() != 1)
        fail(ADO_E_OPENING_FILE, "A persisted recordset holds one table; the file holds " +
                                     std::to_string(names.size()));
    return names.front();
}

StoredValue storedValue(sqlite3_stmt* statement, int column) {
    StoredValue stored;
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        stored.kind = StoredValue::Integer;
        stored.integer = sqlite3_column_int64(statement, column);
        break;
    case SQLITE_FLOAT:
        stored.kind = StoredValue::Real;
        stored.real = sqlite3_column_double(statement, column);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        stored.kind = sqlite3_column_type(statement, column) == SQLITE_TEXT ? StoredValue::Text : StoredValue::Blob;
        const void* data = stored.kind == StoredValue::Text
                               ? static_cast<const void*>(sqlite3_column_text(statement, column))
                               : sqlite3_column_blob(statement, column);
        // Asked after the text or blob call, because that call may convert the value and the size
        // must belong to the converted form.
        int size = sqlite3_column_bytes(statement, column);
        // The pointer lasts only until the next step or finalize, so the bytes are copied. An
        // empty blob comes back as a null pointer and leaves them empty.
        if (data && size > 0)
            stored.bytes.assign(static_cast<const char*>(data), static_cast<size_t>(size));
        break;
    }
    default:
        break;
    }
    return stored;
}

}  // namespace

PersistedTable readPersistedTable(const std::u16string& path) {
    sqlite3* opened = nullptr;
    int status = sqlite3_open_v2(OS::utf8FromWide(path).c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    // Takes ownership before the status is checked, since a failed open usually still returns a
    // handle that has to be closed.
    Database database(opened, sqlite3_close);
    if (status != SQLITE_OK)
        fail(ADO_E_OPENING_FILE, "The file could not be opened: " + OS::utf8FromWide(path));

    Statement select = prepare(database.get(), "SELECT * FROM " + quotedIdentifier(onlyTableName(database.get())));
    PersistedTable table;
    int columns = sqlite3_column_count(select.get());
    std::vector<VARTYPE> types;
    // Types are settled once per column, because SQLite may store different kinds of value in the
    // rows of one column.
    for (int c = 0; c < columns; ++c) {
        table.columns.push_back(OS::wideFromUtf8(sqlite3_column_name(select.get(), c)));
        // SQLite returns null for a column declared without a type; an empty string stands in for
        // it.
        const char* declared = sqlite3_column_decltype(select.get(), c);
        types.push_back(columnVariantType(declared ? declared : ""));
    }
    int step;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::vector<Variant> row;
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c)
            row.push_back(decodeColumnValue(types[static_cast<size_t>(c)], storedValue(select.get(), c)));
        table.rows.push_back(std::move(row));
    }
    // An error ends the loop just as the last row does, so the rows are returned only after
    // SQLITE_DONE.
    if (step != SQLITE_DONE)
        failFromDatabase(database.get(), "The persisted recordset cannot be read");
    return table;
}
