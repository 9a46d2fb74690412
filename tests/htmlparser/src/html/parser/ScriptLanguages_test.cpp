// The script language names that count as JavaScript: twelve names, A to Z folded only.
#include <iterator>

#include "TreeBuilderTestSupport.h"

namespace treetest {
namespace {

TEST_F(TreeBuilderTest, SupportedScriptLanguages)
{
    // The first twelve entries are the lower-case spellings, and the other seven repeat some of
    // them in other cases, which must match as well.
    const char* const supported[] = {
        "javascript", "javascript1.0", "javascript1.1", "javascript1.2", "javascript1.3", "javascript1.4",
        "javascript1.5", "javascript1.6", "javascript1.7", "livescript", "ecmascript", "jscript",
        "JAVASCRIPT", "JavaScript1.0", "JAVASCRIPT1.7", "LiveScript", "ECMAScript", "JScript", "jSCRIPT",
    };
    for (const char* name : supported)
        EXPECT_TRUE(isSupportedJavaScriptLanguage(String(name))) << name;
    const char16_t* const unsupported[] = {
        u"javascript1.8", u"javascript2.0", u"javascript1", u"vbscript", u"jscript.encode", u"text/javascript",
        u"application/ecmascript", u"javascript ", u" jscript", u"livescrip", u"", u"javascr\u0130pt",
        u"\uFF2AScript",
    };
    // The index names the failing entry, since a char16_t string does not print as text.
    for (size_t i = 0; i < std::size(unsupported); ++i)
        EXPECT_FALSE(isSupportedJavaScriptLanguage(String(unsupported[i]))) << "unsupported[" << i << "]";
}

}  // namespace
}  // namespace treetest
