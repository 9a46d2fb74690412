/*
 * Answers whether a script language name is one of twelve fixed ASCII names, ignoring ASCII case.
 * A lookup goes through one shared LanguageSet, whose table hashes the folded text and then
 * compares candidates. The initializer runs a lookup so that the set exists before parsing.
 */
#include "html/parser/ScriptLanguages.h"

#include <iterator>
#include <vector>

#include "dom/OpenHashTable.h"
#include "os/fatal_error.h"
#include "platform/StaticObject.h"
#include "platform/StringData.h"

namespace {

const char* const javaScriptLanguages[] = {
    "javascript", "javascript1.0", "javascript1.1", "javascript1.2", "javascript1.3", "javascript1.4",
    "javascript1.5", "javascript1.6", "javascript1.7", "livescript", "ecmascript", "jscript",
};
static_assert(std::size(javaScriptLanguages) == 12);

Utf16Unit foldASCII(Utf16Unit c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Mixes units in pairs and an odd last unit separately: for length 5 the pairs are 0-1 and 2-3,
// then unit 4. Every unit is folded first, so names that compare equal ignoring ASCII case also
// hash equal. The result is never 0.
unsigned caseFoldingHash(const String& key)
{
    unsigned h = 0x9E3779B9u;
    const Utf16Unit* units = key.characters();
    const unsigned length = key.length();
    for (unsigned i = 0; i + 1 < length; i += 2) {
        h += foldASCII(units[i]);
        h ^= (h << 16) ^ (static_cast<unsigned>(foldASCII(units[i + 1])) << 11);
        h += h >> 11;
    }
    if (length & 1) {
        h += foldASCII(units[length - 1]);
        h ^= h << 11;
        h += h >> 17;
    }
    h ^= h << 3;
    h += h >> 5;
    h ^= h << 2;
    h += h >> 15;
    h ^= h << 10;
    return h ? h : 0x80000000u;
}

struct LanguageSet {
    struct Bucket {
        StringData* key;
    };
    struct Translator {
        static unsigned hash(const String& key) { return caseFoldingHash(key); }
        static bool equal(const Bucket& bucket, const String& key)
        {
            // The same string body matches at once; otherwise lengths must agree before any
            // characters are compared.
            return bucket.key == key.impl()
                || (bucket.key->length() == key.length()
                    && !compareIgnoringASCIICase(bucket.key->characters(), key.characters(), key.length()));
        }
    };
    struct HashOf {
        // Must give the same value for a stored bucket as Translator::hash gives for its text, or
        // lookups would miss the entry.
        static unsigned hash(const Bucket& bucket) { return caseFoldingHash(String(bucket.key)); }
    };

    LanguageSet()
    {
        for (const char* name : javaScriptLanguages) {
            String key(name);
            auto added = table.add<Translator>(key);
            // A missing slot or a name already present is fatal, so the array must not hold two
            // names that differ only in case.
            if (!added.first || !added.second)
                OS::fatalError("script language set cannot be built");
            added.first->key = key.impl();
            table.settle(added.first);
            keys.push_back(key);
        }
    }

    OpenHashTable<Bucket, HashOf> table;
    std::vector<String> keys;  // holds the bodies the buckets point at
};

LanguageSet* languageSet;

}  // namespace

bool isSupportedJavaScriptLanguage(const String& name)
{
    if (name.isNull())
        return false;
    return staticObject(languageSet).table.find<LanguageSet::Translator>(name);
}

void initializeSupportedJavaScriptLanguages()
{
    // The answer is dropped; the call matters because the lookup reaches the shared set. A null
    // name would return before that.
    isSupportedJavaScriptLanguage(String(""));
}
