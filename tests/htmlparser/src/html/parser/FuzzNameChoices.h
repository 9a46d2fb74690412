// The names a fuzz input may put into the name set of parser option 2: bit i of the chosen byte
// keeps name i.
#pragma once

#include <cstddef>
#include <string>

namespace fuzznames {

inline const char16_t* const nameChoices[] = { u"script", u"#text", u"#comment", u"b",
                                               u"title",  u"iframe", u"style",   u"p" };
inline unsigned keptNames;

inline bool isKept(const char16_t* units, size_t length)
{
    for (unsigned i = 0; i < 8; ++i)
        if ((keptNames >> i & 1) && std::u16string(units, length) == nameChoices[i])
            return true;
    return false;
}

}  // namespace fuzznames
