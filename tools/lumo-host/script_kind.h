// Which script elements of a page the demo host runs, by the library's own rule for written
// scripts: "vbscript" or "encode" in the type or the language attribute, in any letter case.
#pragma once

#include <string>

namespace lumohost {

enum class ScriptKind { javaScript, vbScript, encoded };

// type and language are empty when the element lacks them. VBScript wins over encoded; without
// either in the attributes, a text carrying the encoded-script marker "#@~^" is encoded.
ScriptKind scriptKind(const std::u16string& type, const std::u16string& language, const std::u16string& text);

}  // namespace lumohost
