// Connection strings: "key=value" pairs separated by ";", keys in any case, values optionally
// quoted with ' or " (a doubled quote stands for itself inside). A later key replaces an earlier one.
#pragma once

#include <map>
#include <string>

// Keys are folded to lower case (A to Z) and trimmed; values are trimmed unless quoted.
// False for a pair without "=", an empty key, an unterminated quote or text after a closing quote.
bool parseConnectionString(const std::u16string& text, std::map<std::u16string, std::u16string>& pairs);
