// Reading files of the host's pattern pack: in place from its index, or from disk in file mode.
#pragma once

#include <string>

#include "lumo64.h"

namespace kova {

class PatternAccess {
public:
    // Replaced by every V8InitWorker and shared by all workers.
    static void setPack(const void* pack, int format);
    static const void* pack();
    static int format();

    // The format-1 reading (every format but 2, which finds nothing here); out is left alone
    // when nothing is found.
    static bool getPattern(const std::string& name, std::string* out);
    // The existence test's reading: format 1 as getPattern, format 2 from the store 16 bytes into
    // the host's object, other formats find nothing.
    static bool existsPattern(const std::string& name, std::string* out);

    // Index key of a name: every '/' becomes '\'.
    static std::string indexKey(const std::string& name);
    static const LumoPatternEntry* find(const LumoPatternIndex& index, const std::string& key);
    // File mode: absolute names, drive names and ".." components are not found.
    static bool readFromDisk(const char* root, const std::string& name, std::string* out);
};

}  // namespace kova
