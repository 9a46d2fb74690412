// Qualified names (prefix, local name, namespace) of tags and attributes: handles to interned,
// shared records, so that two names are equal exactly when their records are the same.
#pragma once

#include "platform/InternedString.h"

class QualifiedName {
public:
    struct Record {
        int refCount;
        InternedString prefix;
        InternedString localName;
        InternedString namespaceURI;  // an empty namespace is stored as the null string
        int permanent;
    };

    QualifiedName(const InternedString& prefix, const InternedString& localName,
                  const InternedString& namespaceURI);
    QualifiedName(const QualifiedName& other);
    QualifiedName& operator=(const QualifiedName& other);
    ~QualifiedName();

    const InternedString& prefix() const { return m_record->prefix; }
    const InternedString& localName() const { return m_record->localName; }
    const InternedString& namespaceURI() const { return m_record->namespaceURI; }

    // Same record, or same local name and namespace bodies; the prefix is ignored.
    bool matches(const QualifiedName& other) const;
    bool operator==(const QualifiedName& other) const { return m_record == other.m_record; }
    bool operator!=(const QualifiedName& other) const { return m_record != other.m_record; }

    // The local name, or prefix ":" local name when the prefix is not null.
    String toString() const;

    void setPermanent(bool permanent) { m_record->permanent = permanent; }
    Record* record() const { return m_record; }

    // Makes the any-name once; teardown releases it and allows a later init. The any-name holds
    // the static "*" uncounted, so teardown runs before InternedString::destroyStatics.
    static void init();
    static void teardown();

private:
    static void retain(Record*);
    static void release(Record*);

    Record* m_record;
};

// The any-name (null prefix, local name "*", namespace "*"), valid between init and teardown.
const QualifiedName& anyQualifiedName();
