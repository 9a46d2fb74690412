/*
 * Keeps a nesting count per thread, so an inner guard's end does not lift the outer one's ban.
 */
#include "engine/collection_forbidden.h"

namespace kova {

namespace {
thread_local int depth = 0;
}  // namespace

CollectionForbidden::CollectionForbidden(bool forbidden) : forbidden_(forbidden) {
    if (forbidden_)
        ++depth;
}

CollectionForbidden::~CollectionForbidden() {
    if (forbidden_)
        --depth;
}

bool CollectionForbidden::here() { return depth > 0; }

}  // namespace kova
