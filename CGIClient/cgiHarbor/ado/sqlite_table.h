// A recordset persisted as an SQLite file: the file holds exactly one table.
#pragma once

#include <string>
#include <vector>

#include "ado/variant.h"

struct PersistedTable {
    std::vector<std::u16string> columns;
    std::vector<std::vector<Variant>> rows;
};

// Reads the file's one table, each value as the variant of its declared column type.
// Raises ComError when the file cannot be opened or read, or holds no table or several.
PersistedTable readPersistedTable(const std::u16string& path);
