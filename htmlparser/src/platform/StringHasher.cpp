/*
 * Hashes a NUL-terminated byte string by measuring it and passing the length on to the overload
 * that takes one.
 */
#include "platform/StringHasher.h"

#include <cstring>

unsigned StringHasher::hash(const char* nulTerminatedBytes) {
    return hash(nulTerminatedBytes, static_cast<unsigned>(std::strlen(nulTerminatedBytes)));
}
