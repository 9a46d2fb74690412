// A script element's text past the largest string is "" at once, for the host's reads and the
// page's alike, before anything of it is copied.
#include "HTMLTestSupport.h"

#include <string>

#include "html/HTMLScriptElement.h"
#include "platform/NativeMemoryBudget.h"

namespace {

using namespace htmltest;

class ScriptTextLengthTest : public HTMLTest {
protected:
    void TearDown() override
    {
        NativeMemoryBudget::setLimit(0);
        HTMLTest::TearDown();
    }
};

// 2049 text children sharing one body of 2^20 units: 2^31 + 2^20 units in all.
TEST_F(ScriptTextLengthTest, TextPastTheLargestStringIsEmptyAtOnce)
{
    CountedPtr<HTMLScriptElement> script = makeAs<HTMLScriptElement>("script");
    const std::u16string units(size_t(1) << 20, u'x');
    const String body(reinterpret_cast<const Utf16Unit*>(units.data()), units.size());
    ExceptionCode ec = 0;
    for (int i = 0; i < 2049; ++i)
        script->appendChild(document->createTextNode(body), ec);
    NativeMemoryBudget::setLimit(1000);  // any copy of it would be refused
    const struct {
        const char* read;
        String text;
    } reads[] = {
        {"text", script->text()},
        {"untrimmedText", script->untrimmedText()},
        {"scriptContent", script->scriptContent()},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.read);
        EXPECT_FALSE(read.text.isNull());
        EXPECT_EQ(read.text.length(), 0u);
    }
}

}  // namespace
