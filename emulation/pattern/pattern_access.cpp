/*
 * Finds a named file of the current pack and copies its contents into a string. setPack publishes
 * the pack and its format; the lookups cast the pointer to the layout that format implies, then
 * read from disk or through a binary search of the index. Names may use either slash, as each
 * route converts them to its own. The pack is read in place and not owned here, so it must stay
 * valid during lookups.
 */
#include "pattern/pattern_access.h"

#include <atomic>
#include <cstring>

#include "config/config_store.h"
#include "os/file_read.h"

namespace kova {

namespace {

std::atomic<const void*> currentPack{nullptr};
std::atomic<int> currentFormat{1};

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool escapesRoot(const std::string& name) {
    if (name.empty() || isSeparator(name[0]) || (name.size() >= 2 && name[1] == ':'))
        return true;
    size_t start = 0;
    // Running to i == name.size() closes the last component too. Whole components are compared, so
    // "a/../b" is refused while "a..b" passes.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || isSeparator(name[i])) {
            if (name.compare(start, i - start, "..") == 0)
                return true;
            start = i + 1;
        }
    }
    return false;
}

bool copyEntry(const LumoPatternIndex& index, const unsigned char* base, const std::string& name, std::string* out) {
    const LumoPatternEntry* entry = PatternAccess::find(index, PatternAccess::indexKey(name));
    if (!entry)
        return false;
    // The offset counts from base, and the size sets the length, so zero bytes in the data are
    // kept.
    out->assign(reinterpret_cast<const char*>(base) + entry->offset, entry->size);
    return true;
}

}  // namespace

void PatternAccess::setPack(const void* pack, int format) {
    currentPack = pack;
    currentFormat = format;
}

const void* PatternAccess::pack() { return currentPack; }

int PatternAccess::format() { return currentFormat; }

std::string PatternAccess::indexKey(const std::string& name) {
    std::string key = name;
    for (char& c : key)
        if (c == '/')
            c = '\\';
    return key;
}

const LumoPatternEntry* PatternAccess::find(const LumoPatternIndex& index, const std::string& key) {
    // The entries must be sorted in strcmp order. The search range is [low, high): with 3 entries
    // it starts at 1 and, for a larger key, goes on to 2. A null table gives an empty range.
    size_t low = 0, high = index.entries ? index.count : 0;
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        const int order = std::strcmp(index.entries[middle].name, key.c_str());
        if (order == 0)
            return &index.entries[middle];
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return nullptr;
}

bool PatternAccess::readFromDisk(const char* root, const std::string& name, std::string* out) {
    if (escapesRoot(name))
        return false;
    std::string path = name;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return OS::readFileBeneath(root, path, out) == OS::FileReadResult::read;
}

bool PatternAccess::getPattern(const std::string& name, std::string* out) {
    if (EngineSettings::instance().storeSelector == 2)
        return false;  // the library's own format-2 store, which nothing loads
    const auto* pack = static_cast<const LumoPatternPack*>(currentPack.load());
    if (!pack || currentFormat == 2)
        return false;
    if (pack->fileMode)
        return readFromDisk(pack->fileRoot, name, out);
    return copyEntry(pack->index, pack->base, name, out);
}

bool PatternAccess::existsPattern(const std::string& name, std::string* out) {
    if (currentFormat == 1)
        return getPattern(name, out);
    const auto* pack = static_cast<const LumoPatternPack2*>(currentPack.load());
    // The cast gives the right layout only for format 2, so the format is tested before the
    // pointer is used.
    if (currentFormat != 2 || !pack)
        return false;
    const LumoPatternStore2& store = pack->store;
    if (store.fileMode)
        return readFromDisk(store.fileRoot, name, out);
    return store.loaded && copyEntry(store.index, store.buffer, name, out);
}

}  // namespace kova
