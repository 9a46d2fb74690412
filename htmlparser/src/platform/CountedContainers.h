// Standard containers whose blocks count in the native memory budget while they live, for what a
// page can grow: their allocator counts each block with a reclaim first and never refuses one.
// A reclaim may run a full engine collection inside the container's own change, so a container
// that the release of a collected object may change in turn counts through a Share instead.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/NativeMemoryBudget.h"

template <typename T>
using CountedVector = std::vector<T, NativeMemoryBudget::CountingAllocator<T>>;

using CountedString = std::basic_string<char, std::char_traits<char>, NativeMemoryBudget::CountingAllocator<char>>;

template <typename Key, typename Value, typename Hash = std::hash<Key>>
using CountedHashMap = std::unordered_map<Key, Value, Hash, std::equal_to<Key>,
                                          NativeMemoryBudget::CountingAllocator<std::pair<const Key, Value>>>;
