#include "dom/CollectionState.h"

void CollectionState::reset()
{
    current = nullptr;
    position = 0;
    namedCurrent = nullptr;
    length = 0;
    hasLength = false;
    hasNameCaches = false;
    clearNameCaches();
}

static void clearCache(CollectionState::ElementsByName& cache)
{
    cache.forEach([](StringData* name, std::vector<Element*>* elements) {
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

void CollectionState::addToCache(ElementsByName& cache, StringData* name, Element* element)
{
    if (std::vector<Element*>* elements = cache.get(name)) {
        elements->push_back(element);
        return;
    }
    auto* elements = new std::vector<Element*>{ element };
    if (!cache.set(name, elements)) {
        delete elements;
        return;
    }
    name->ref();
}
