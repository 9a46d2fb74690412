// The attributes of one map found by name as NamedNodeMap::getAttributeItem finds them (the same
// local name and namespace, the prefix aside; the first in map order), in constant time for a
// large map. The map must not change while the index is used.
#pragma once

#include "dom/OpenHashTable.h"

class Attribute;
class NamedNodeMap;
class QualifiedName;

class AttributeNameIndex {
public:
    explicit AttributeNameIndex(const NamedNodeMap&);

    Attribute* find(const QualifiedName&) const;

private:
    // The name's hash is kept beside the attribute, so that neither a probe past another name nor
    // a rebuild of the table reads the attribute itself.
    struct Bucket {
        Attribute* key;
        unsigned hash;
    };
    struct Name {
        const QualifiedName& name;
        unsigned hash;
    };
    struct Translator {
        static unsigned hash(const Name&);
        static bool equal(const Bucket&, const Name&);
    };
    struct HashOf {
        static unsigned hash(const Bucket&);
    };

    const NamedNodeMap& m_map;
    OpenHashTable<Bucket, HashOf> m_table;
    // False for a small map, and for one whose table could not grow: those are searched in turn.
    bool m_indexed = false;
};
