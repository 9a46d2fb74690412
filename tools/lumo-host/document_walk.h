// The walk of a page through the document exports: CreateDocument (in pieces with a chunk size),
// every node by GetNextNode with the depth kept here, the script elements, the load-time code,
// the location, clicked anchors, submitted forms, OBJECT payloads and the release, each printed
// as one {"walk":...} JSON line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lumo64.h"

namespace lumohost {

struct WalkOptions {
    std::string url;                 // empty: the document keeps its default URL
    size_t chunk = 0;                // 0: the whole text in CreateDocument
    std::vector<std::string> attrs;  // attributes printed besides the fixed ones
};

using LinePrinter = std::function<void(const std::string&)>;

// Creates the document (in pieces with a chunk size), prints its walk and releases it. The exports
// come from the loaded library at |libraryPath|; 1 when one is missing or no document is made.
int walkDocument(const std::string& libraryPath, const std::u16string& html, const WalkOptions& options,
                 const LinePrinter& printLine);
// The node, script and host-list lines of a document the caller holds; false when an export is missing.
bool printDocumentWalk(const std::string& libraryPath, LumoDocument* document, const WalkOptions& options,
                       const LinePrinter& printLine);

}  // namespace lumohost
