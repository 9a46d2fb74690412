/*
 * Finds and enters qualified-name records by the addresses of their three component bodies. A
 * search by Components compares the bodies, while adding and removing go by the record itself;
 * both hash the same way, so a record entered by one route is found by the other. The components
 * must stay unchanged while a record is in the set.
 */
#include "dom/QualifiedNameSet.h"

#include <cstring>

#include "platform/StringHasher.h"

unsigned QualifiedNameSet::hash(const Components& components)
{
    // The three body addresses, read as code units in prefix, local name, namespace order.
    static_assert(sizeof(Components) % sizeof(Utf16Unit) == 0, "components are whole code units");
    // With 8-byte pointers and 2-byte units this is 24 / 2 = 12 units.
    Utf16Unit units[sizeof(Components) / sizeof(Utf16Unit)];
    std::memcpy(units, &components, sizeof(Components));
    return StringHasher::hash(units, sizeof(Components) / sizeof(Utf16Unit));
}

static QualifiedNameSet::Components componentsOf(const QualifiedName::Record* record)
{
    return { record->prefix.impl(), record->localName.impl(), record->namespaceURI.impl() };
}

bool QualifiedNameSet::Translator::equal(const Bucket& bucket, const Components& key)
{
    // Comparing addresses is enough because the component strings are interned.
    return bucket.key->prefix.impl() == key.prefix && bucket.key->localName.impl() == key.localName
        && bucket.key->namespaceURI.impl() == key.namespaceURI;
}

unsigned QualifiedNameSet::RecordTranslator::hash(const QualifiedName::Record* record)
{
    return QualifiedNameSet::hash(componentsOf(record));
}

QualifiedName::Record* QualifiedNameSet::find(const Components& components) const
{
    Bucket* bucket = m_table.find<Translator>(components);
    return bucket ? bucket->key : nullptr;
}

bool QualifiedNameSet::add(QualifiedName::Record* record)
{
    auto added = m_table.add<RecordTranslator>(record);
    if (!added.first)
        return false;
    // The key is written before settling, since a bucket is hashed through its record.
    added.first->key = record;
    if (added.second)
        m_table.settle(added.first);
    return true;
}

void QualifiedNameSet::remove(QualifiedName::Record* record)
{
    if (Bucket* bucket = m_table.find<RecordTranslator>(record))
        m_table.remove(bucket);
}
