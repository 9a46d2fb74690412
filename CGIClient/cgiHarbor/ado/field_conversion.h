// The typed readings of a field value that the recordset's getters give.
#pragma once

#include <cstdint>
#include <string>

#include "ado/variant.h"

int32_t FieldAsLong(const Variant& value, int32_t defaultValue);
int32_t FieldAsInt(const Variant& value, int32_t defaultValue);
uint32_t FieldAsDWord(const Variant& value, uint32_t defaultValue);
// False (text untouched) for a type that has no text form.
bool FieldAsString(const Variant& value, std::u16string& text, const std::u16string& defaultValue);
