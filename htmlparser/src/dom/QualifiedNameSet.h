// The process-wide interning set of qualified-name records, keyed by the three component bodies.
#pragma once

#include "dom/OpenHashTable.h"
#include "dom/QualifiedName.h"

class QualifiedNameSet {
public:
    struct Components {
        StringData* prefix;
        StringData* localName;
        StringData* namespaceURI;
    };

    // The record of these components, or null when there is none.
    QualifiedName::Record* find(const Components&) const;
    // Enters a record whose components are filled; false when the table cannot grow.
    bool add(QualifiedName::Record*);
    void remove(QualifiedName::Record*);
    unsigned size() const { return m_table.size(); }

    static unsigned hash(const Components&);

private:
    struct Bucket {
        QualifiedName::Record* key;
    };
    struct Translator {
        static unsigned hash(const Components& key) { return QualifiedNameSet::hash(key); }
        static bool equal(const Bucket&, const Components&);
    };
    struct RecordTranslator {
        static unsigned hash(const QualifiedName::Record*);
        static bool equal(const Bucket& bucket, const QualifiedName::Record* key) { return bucket.key == key; }
    };
    struct HashOf {
        static unsigned hash(const Bucket& bucket) { return RecordTranslator::hash(bucket.key); }
    };

    OpenHashTable<Bucket, HashOf> m_table;
};
