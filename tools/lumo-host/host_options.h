// The demo host's command line.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lumohost {

struct HostOptions {
    bool html = false;                                       // walk the file as a page through the document exports
    size_t chunk = 0;                                        // the page in pieces of this many units
    std::vector<std::string> attrs;                          // attributes the walk prints besides its own
    int timeoutMs = 10000;
    std::vector<std::pair<int, std::string>> parserOptions;  // in the order given
    int quietLogBelow = 0;                                   // slot-6 lines below this level are dropped
    std::string library;                                     // empty: next to the program
    std::string packDir;                                     // a pattern pack made of this folder's files
    bool packFileMode = false;                               // passed as a folder in file mode instead
    std::string url;                                         // a page's URL; empty: http://localhost/ + file name
    std::string file;
};

// False with a message in *error for an unknown flag, a bad number or a missing file name.
bool parseHostOptions(int argc, char** argv, HostOptions* options, std::string* error);

// The bytes SetParserOption takes for this option's text value: option 2 its text, option 3 one
// byte, options 9 and 11 eight bytes, the others a 32-bit integer. False for a bad number.
bool parserOptionBytes(int option, const std::string& value, std::vector<unsigned char>* bytes);

}  // namespace lumohost
