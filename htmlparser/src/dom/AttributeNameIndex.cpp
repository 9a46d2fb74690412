/*
 * Builds a hash table over a map's attributes once, in the constructor; find then uses either that
 * table or the map's own search.
 */
#include "dom/AttributeNameIndex.h"

#include "dom/NamedNodeMap.h"
#include "dom/QualifiedNameSet.h"

namespace {

// Up to this many attributes a search in turn costs less than a table.
constexpr unsigned linearSearchLimit = 8;

unsigned hashOf(const QualifiedName& name)
{
    // The prefix is passed as null because names that differ only in prefix match and so must hash
    // alike.
    return QualifiedNameSet::hash({ nullptr, name.localName().impl(), name.namespaceURI().impl() });
}

}  // namespace

unsigned AttributeNameIndex::Translator::hash(const Name& key)
{
    return key.hash;
}

bool AttributeNameIndex::Translator::equal(const Bucket& bucket, const Name& key)
{
    // Comparing the stored hashes first avoids reading the attribute for most other names.
    return bucket.hash == key.hash && bucket.key->name().matches(key.name);
}

unsigned AttributeNameIndex::HashOf::hash(const Bucket& bucket)
{
    return bucket.hash;
}

AttributeNameIndex::AttributeNameIndex(const NamedNodeMap& map)
    : m_map(map)
{
    if (map.length() <= linearSearchLimit)
        return;
    for (unsigned i = 0; i < map.length(); ++i) {
        Attribute* attribute = map.attributeItem(i);
        const Name name{ attribute->name(), hashOf(attribute->name()) };
        auto added = m_table.add<Translator>(name);
        // When the name is already present, the earlier bucket is left alone, which makes the
        // first attribute in map order win.
        if (added.first && added.second) {
            *added.first = { attribute, name.hash };
            m_table.settle(added.first);
        }
        // A table that could not grow is left before it fills up.
        if (!added.first || m_table.size() * 2 >= m_table.tableSize()) {
            // At half full or more the table is given up; m_indexed stays false, so find searches
            // the map.
            m_table.clear();
            return;
        }
    }
    m_indexed = true;
}

Attribute* AttributeNameIndex::find(const QualifiedName& name) const
{
    if (!m_indexed)
        return m_map.getAttributeItem(name);
    Bucket* bucket = m_table.find<Translator>(Name{ name, hashOf(name) });
    return bucket ? bucket->key : nullptr;
}
