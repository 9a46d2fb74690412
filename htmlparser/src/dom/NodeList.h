// What scripts see of children and search results: a length, items by index and by id.
#pragma once

#include "platform/InternedString.h"
#include "platform/RefCounted.h"

class Node;

class NodeList : public RefCounted<NodeList> {
public:
    virtual ~NodeList() = default;
    virtual unsigned length() = 0;
    virtual Node* item(unsigned index) = 0;
    virtual Node* itemWithName(const InternedString& name) = 0;

protected:
    NodeList() = default;
};
