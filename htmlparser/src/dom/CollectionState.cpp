/*
 * Resets the walk record and maintains its name-to-elements maps, where each key holds one
 * reference on its string body.
 */
#include "dom/CollectionState.h"

void CollectionState::reset()
{
    current = nullptr;
    position = 0;
    namedCurrent = nullptr;
    namedPosition = 0;
    length = 0;
    hasLength = false;
    hasNameCaches = false;
    clearNameCaches();
}

void CollectionState::clearNameCaches()
{
    idCache.clear();
    nameCache.clear();
}

const CollectionState::Run* CollectionState::ElementsByName::find(StringData* name) const
{
    auto found = m_runs.find(name);
    return found == m_runs.end() ? nullptr : &found->second;
}

void CollectionState::ElementsByName::append(StringData* name, Placed element)
{
    auto entry = m_runs.try_emplace(name);
    // Only a new key takes a reference, matching the single deref per key in clear().
    if (entry.second)
        name->ref();
    entry.first->second.push_back(element);
}

void CollectionState::ElementsByName::clear()
{
    for (auto& entry : m_runs)
        entry.first->deref();
    m_runs.clear();
}
