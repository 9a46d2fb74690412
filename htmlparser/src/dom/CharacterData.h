// A leaf node holding a string, with the editing operations and their offset checks.
#pragma once

#include "dom/Node.h"

class CharacterData : public Node {
public:
    String data() const { return m_data; }
    void setData(const String&);
    unsigned length() const { return m_data.length(); }
    String substringData(unsigned offset, unsigned count, ExceptionCode&) const;
    void appendData(const String&);
    void insertData(unsigned offset, const String&, ExceptionCode&);
    void deleteData(unsigned offset, unsigned count, ExceptionCode&);
    void replaceData(unsigned offset, unsigned count, const String&, ExceptionCode&);
    bool containsOnlyWhitespace() const;

    String nodeValue() const override { return m_data; }
    void setNodeValue(const String& value, ExceptionCode&) override { setData(value); }

protected:
    CharacterData(Document*, const String& data, int constructionFlags);

private:
    // Replaces `count` units from `offset` (cut at the end) by the inserted text.
    bool splice(unsigned offset, unsigned count, const String& inserted, ExceptionCode&);

    String m_data;
};
