// A row of columns as the database layer keeps it: column positions by name and the fields.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ado/ado_variant.h"

namespace ADOHelper {

class CADODataField {
public:
    virtual ~CADODataField() = default;

    int32_t ordinal = 0;
    std::u16string name;
    int32_t type = 0;
    CADOVariant value;
};

class CADODataRow {
public:
    virtual ~CADODataRow() = default;

    std::map<std::u16string, int32_t> columns;
    std::vector<CADODataField> fields;  // destroyed before the map
};

}  // namespace ADOHelper
