/*
 * Lets equal names share one counted record. Construction looks up the three component bodies in
 * the process-wide set and either joins the record found there or enters a new one. Copies and
 * assignments only adjust counts, and the last release takes the record out of the set before
 * deleting it.
 */
#include "dom/QualifiedName.h"

#include "dom/ProcessGlobalData.h"
#include "dom/QualifiedNameSet.h"

static QualifiedName* anyName;

QualifiedName::QualifiedName(const InternedString& prefix, const InternedString& localName,
                             const InternedString& namespaceURI)
{
    // Null and empty namespaces must give the same key, or one name would get two records.
    const InternedString& storedNamespace = namespaceURI.isEmpty() ? nullInterned : namespaceURI;
    QualifiedNameSet& set = processGlobalData()->qualifiedNames;
    QualifiedNameSet::Components components = { prefix.impl(), localName.impl(), storedNamespace.impl() };
    if (Record* existing = set.find(components)) {
        m_record = existing;
        retain(existing);
        return;
    }
    // The count starts at 1 for this handle; the set itself holds no count.
    m_record = new Record { 1, prefix, localName, storedNamespace, 0 };
    set.add(m_record);
}

QualifiedName::QualifiedName(const QualifiedName& other)
    : m_record(other.m_record)
{
    retain(m_record);
}

QualifiedName& QualifiedName::operator=(const QualifiedName& other)
{
    // Retaining first keeps a record with count 1 alive when a name is assigned to itself.
    retain(other.m_record);
    release(m_record);
    m_record = other.m_record;
    return *this;
}

QualifiedName::~QualifiedName()
{
    release(m_record);
}

void QualifiedName::retain(Record* record)
{
    if (!record->permanent)
        ++record->refCount;
}

void QualifiedName::release(Record* record)
{
    if (record->permanent)
        return;
    // The record leaves the set while its components are still filled, because the set finds it by
    // hashing them.
    if (record->refCount == 1) {
        // A name released after the process-wide data is gone has no set to leave.
        if (ProcessGlobalData* data = ProcessGlobalData::existing())
            data->qualifiedNames.remove(record);
    }
    if (--record->refCount)
        return;
    record->namespaceURI = nullInterned;
    record->localName = nullInterned;
    record->prefix = nullInterned;
    delete record;
}

bool QualifiedName::matches(const QualifiedName& other) const
{
    // Two records that differ only in prefix match here, though operator== tells them apart.
    return m_record == other.m_record
        || (localName().impl() == other.localName().impl() && namespaceURI().impl() == other.namespaceURI().impl());
}

String QualifiedName::toString() const
{
    if (prefix().isNull())
        return localName();
    return prefix() + ":" + localName();
}

void QualifiedName::init()
{
    if (anyName)
        return;
    anyName = new QualifiedName(nullInterned, starInterned, starInterned);
}

void QualifiedName::teardown()
{
    delete anyName;
    anyName = nullptr;
}

const QualifiedName& anyQualifiedName()
{
    return *anyName;
}
