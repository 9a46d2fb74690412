/*
 * Picks a script element's kind from substring matches in its attributes first and in its text
 * last.
 */
#include "tools/lumo-host/script_kind.h"

namespace lumohost {

namespace {

bool containsIgnoringAsciiCase(const std::u16string& text, const char* word) {
    std::u16string lowered = text;
    for (char16_t& c : lowered) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    // Only the text is lowered, so word must be given in lower case.
    return lowered.find(std::u16string(word, word + std::char_traits<char>::length(word))) != std::u16string::npos;
}

}  // namespace

ScriptKind scriptKind(const std::u16string& type, const std::u16string& language, const std::u16string& text) {
    bool encoded = false;
    for (const std::u16string* attribute : {&type, &language}) {
        if (containsIgnoringAsciiCase(*attribute, "vbscript"))
            return ScriptKind::vbScript;
        // This only notes the match, because the language may still say VBScript: type
        // "jscript.encode" with language "vbscript" gives vbScript.
        encoded = encoded || containsIgnoringAsciiCase(*attribute, "encode");
    }
    if (encoded || text.find(u"#@~^") != std::u16string::npos)
        return ScriptKind::encoded;
    return ScriptKind::javaScript;
}

}  // namespace lumohost
