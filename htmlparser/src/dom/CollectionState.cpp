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

static void clearCache(CollectionState::ElementsByName& cache)
{
    cache.forEach([](StringData* name, std::vector<CollectionState::Placed>* elements) {
        delete elements;
        name->deref();
    });
    cache.clear();
}

void CollectionState::clearNameCaches()
{
    clearCache(idCache);
    clearCache(nameCache);
}

void CollectionState::addToCache(ElementsByName& cache, StringData* name, Placed element)
{
    if (std::vector<Placed>* elements = cache.get(name)) {
        elements->push_back(element);
        return;
    }
    auto* elements = new std::vector<Placed>{ element };
    if (!cache.set(name, elements)) {
        delete elements;
        return;
    }
    name->ref();
}
