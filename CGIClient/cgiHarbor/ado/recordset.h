// ADO's Recordset over a persisted SQLite file: the rows are read at Open and moved through in
// memory; field changes stay in the recordset (the file is never written). Failures raise ComError.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ado/object_state.h"
#include "ado/sqlite_table.h"
#include "ado/variant.h"
#include "com/hresult.h"

namespace ADO {

constexpr int adOpenForwardOnly = 0;
constexpr int adLockReadOnly = 1;
constexpr int adLockOptimistic = 3;
constexpr int adCmdFile = 256;

class Recordset {
public:
    // A new recordset object; raises ComError(E_OUTOFMEMORY) when none can be made.
    static std::shared_ptr<Recordset> create();

    // Source names the file; the connection must name the persistence provider
    // ("Provider=MSPersist;") and options must hold adCmdFile.
    HRESULT Open(const std::u16string& source, const std::u16string& activeConnection, int cursorType, int lockType,
                 int options);
    void Close();
    int State() const { return open_ ? adStateOpen : adStateClosed; }

    bool EndOfFile() const;
    bool BeginningOfFile() const;
    void MoveFirst();
    void MoveNext();
    // Moves count rows from the current one (start must be the missing argument); a forward-only
    // cursor cannot move back.
    void Move(int32_t count, const Variant& start);
    int32_t RecordCount() const;
    // Orders the rows by the criteria (blank: the stored order) and moves to the first.
    void PutSort(const std::u16string& criteria);

    // Fields.Item(name).Value of the current row; the name in any case.
    Variant GetFieldValue(const std::u16string& name) const;
    void PutFieldValue(const std::u16string& name, const Variant& value);

private:
    void requireOpen() const;
    size_t columnOf(const std::u16string& name) const;
    size_t currentRow() const;

    bool open_ = false;
    int cursorType_ = adOpenForwardOnly;
    int lockType_ = adLockReadOnly;
    PersistedTable table_;
    std::vector<size_t> order_;  // row indices in sorted order
    long position_ = 0;          // -1 before the first row, order_.size() after the last
};

}  // namespace ADO
