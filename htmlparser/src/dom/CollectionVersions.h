// The values of the documents' collection versions, drawn from one count that every document of
// every thread shares: a value marks one state of one document, so a cache stamped under a
// document never passes as current in another one that the node it watches moved to.
#pragma once

#include <cstdint>

namespace CollectionVersions {

// Never 0; each call answers a value no call has answered before.
uint64_t next();

}  // namespace CollectionVersions
