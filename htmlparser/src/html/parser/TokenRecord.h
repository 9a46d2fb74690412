// The records the tokenizer hands to the tree builder: a token (tag, text or comment) and a
// DOCTYPE.
#pragma once

#include <string>
#include <unordered_set>

#include "dom/NamedNodeMap.h"
#include "platform/CountedPtr.h"
#include "platform/InternedString.h"

class TokenRecord {
public:
    CountedPtr<NamedMappedAttrMap> attributes;  // source order, first occurrence of each name
    String text;                                // text or comment data without NUL units
    InternedString tagName;                     // null when nothing is pending
    bool isStartTag = true;
    bool selfClosing = false;
    bool slashBeforeClose = false;
    int sourcePosition = -1;

    void reset();
    // Appends (name, value) unless the name is empty or already present; empties the name.
    void addAttribute(InternedString& name, const InternedString& value);

private:
    bool hasAttribute(const InternedString& name) const;

    // Names held, kept once a tag has more attributes than a linear look-up suits.
    std::unordered_set<const StringData*> m_names;
};

struct DoctypeRecord {
    enum State {
        Begin, BeforeName, Name, AfterName, BeforePublicId, PublicId, AfterPublicId,
        BeforeSystemId, SystemId, AfterSystemId, Bogus
    };
    std::u16string name;
    std::u16string publicId;
    std::u16string systemId;
    int state = Begin;

    void reset()
    {
        name.clear();
        publicId.clear();
        systemId.clear();
        state = Begin;
    }
};
