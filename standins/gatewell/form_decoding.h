// Decoding of application/x-www-form-urlencoded text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gatewell {

using FormField = std::pair<std::string, std::string>;

// Splits at '&', then at the first '='; '+' is a space and %XX a byte (a malformed escape stays
// as written). Empty pairs are skipped. Null when a field would hold a NUL byte.
std::optional<std::vector<FormField>> decodeFormFields(std::string_view text);

}  // namespace gatewell
