#include "engine/collection_forbidden.h"

namespace kova {

namespace {
thread_local int depth = 0;
}  // namespace

CollectionForbidden::CollectionForbidden() { ++depth; }

CollectionForbidden::~CollectionForbidden() { --depth; }

bool CollectionForbidden::here() { return depth > 0; }

}  // namespace kova
