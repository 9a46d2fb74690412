#include "dom/AttributeNameIndex.h"

#include "dom/NamedNodeMap.h"
#include "dom/QualifiedNameSet.h"

namespace {

// Up to this many attributes a search in turn costs less than a table.
constexpr unsigned linearSearchLimit = 8;

}  // namespace

unsigned AttributeNameIndex::Translator::hash(const QualifiedName& name)
{
    return QualifiedNameSet::hash({ nullptr, name.localName().impl(), name.namespaceURI().impl() });
}

bool AttributeNameIndex::Translator::equal(const Bucket& bucket, const QualifiedName& name)
{
    return bucket.key->name().matches(name);
}

unsigned AttributeNameIndex::HashOf::hash(const Bucket& bucket)
{
    return Translator::hash(bucket.key->name());
}

AttributeNameIndex::AttributeNameIndex(const NamedNodeMap& map)
    : m_map(map)
{
    if (map.length() <= linearSearchLimit)
        return;
    for (unsigned i = 0; i < map.length(); ++i) {
        Attribute* attribute = map.attributeItem(i);
        auto added = m_table.add<Translator>(attribute->name());
        if (added.first && added.second) {
            added.first->key = attribute;
            m_table.settle(added.first);
        }
        // A table that could not grow is left before it fills up.
        if (!added.first || m_table.size() * 2 >= m_table.tableSize()) {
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
    Bucket* bucket = m_table.find<Translator>(name);
    return bucket ? bucket->key : nullptr;
}
