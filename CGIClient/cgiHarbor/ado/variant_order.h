// The order of field values when sorting: nulls first, then numbers and dates by value, then
// text by code unit, then byte arrays; values of other types after those, in type order.
#pragma once

#include "ado/variant.h"

// Negative, zero or positive as a sorts before, with or after b.
int compareVariants(const Variant& a, const Variant& b);

// The numeric value of a number, date or boolean variant; false for other types.
bool numericValue(const Variant& value, long double& number);
