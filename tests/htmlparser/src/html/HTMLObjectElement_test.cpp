/*
 * Checks object elements through what they return and through the host log lines they send.
 * parsedObject builds an element with its attributes installed in one step, and logged turns the
 * recorded lines into pairs of line number and narrowed text that tests compare as sequences. The
 * lines live in a static list that a new HostLogRecorder empties, so the recorder has to exist
 * before the work whose lines are wanted, and tests interested only in later lines clear the list
 * again. Other tests cover child rules, tag priorities and attributes read back through accessors,
 * with applet and embed for comparison.
 */
#include "HTMLTestSupport.h"
#include "HostLogRecorder.h"
#include "dom/Attribute.h"
#include "dom/EventTypeNames.h"
#include "dom/NamedNodeMap.h"
#include "html/HTMLElementClasses.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace htmltest;

// Gives one byte for each UTF-16 unit: units below 0x80 pass unchanged and others become '?', so a
// surrogate pair yields two question marks.
std::string narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t unit : text)
        out += unit < 0x80 ? static_cast<char>(unit) : '?';
    return out;
}

// (line, text) of every recorded line; all are level 0 from the object element's source file.
std::vector<std::pair<int, std::string>> logged()
{
    std::vector<std::pair<int, std::string>> out;
    // A line with an unexpected level or file fails the calling test but is still copied, so the
    // caller's own comparison also runs.
    for (const LogLine& line : HostLogRecorder::lines()) {
        EXPECT_EQ(line.level, 0);
        EXPECT_EQ(line.file, "..\\htmlparser\\src\\html\\HTMLObjectElement.cpp");
        out.emplace_back(line.line, narrow(line.text));
    }
    return out;
}

class HTMLObjectElementTest : public HTMLTest {
protected:
    // An object element whose attributes are installed at once, as the tree builder does.
    CountedPtr<HTMLObjectElement> parsedObject(std::vector<std::pair<const char*, const char*>> attributes)
    {
        // The true argument marks the element as created by the parser; the fixture's make passes
        // false.
        CountedPtr<Element> made = document->createElement(domtest::htmlName("object"), true);
        if (attributes.empty())
            return static_cast<HTMLObjectElement*>(made.get());
        // The map is filled before it is attached, so the element receives all attributes in one
        // setAttributeMap call instead of one change per attribute.
        CountedPtr<NamedNodeMap> map = adoptRef(NamedMappedAttrMap::create());
        for (const auto& attribute : attributes)
            map->addAttribute(adoptRef(MappedAttribute::create(QualifiedName(nullInterned, InternedString(attribute.first), nullInterned), InternedString(attribute.second))));
        made->setAttributeMap(map);
        return static_cast<HTMLObjectElement*>(made.get());
    }
};

TEST_F(HTMLObjectElementTest, DataURLPayloads)
{
    // The explicit length keeps the zero byte; built from the literal alone, the string would end
    // after "a".
    const std::string nul("a\0b", 3);
    struct Case {
        const char* data;
        std::string bytes;
        const char* line402;  // null: no decoding was logged
    };
    // PGI+ decodes to "<b>", aGk8 to "hi<" and L2I+ to "/b>". The prefix must match exactly at the
    // start: a capital D or a leading space means no decoding and no log line. Whitespace inside
    // the payload is skipped, while a wrong character such as '*' empties the whole result but
    // still logs. YQBi decodes to 'a', zero, 'b', and its logged text stops at the zero.
    const Case cases[] = {
        { "data:text/html;base64,PGI+aGk8L2I+", "<b>hi</b>", "<b>hi</b>" },
        { "Data:text/html;base64,PGI+aGk8L2I+", "", nullptr },
        { " data:text/html;base64,PGI+aGk8L2I+", "", nullptr },
        { "data:text/html;base64, PGI+\taGk8\nL2I+ ", "<b>hi</b>", "<b>hi</b>" },
        { "data:text/html;base64,PGI+data:text/html;base64,aGk8L2I+", "<b>hi</b>", "<b>hi</b>" },
        { "data:text/html;base64,PGI*aGk8L2I+", "", "" },
        { "data:text/html;base64,YQ==", "a", "a" },
        { "data:text/html;base64,YWI=", "ab", "ab" },
        { "data:text/html;base64,YQBi", nul, "a" },
        { "data:text/html;base64,", "", "" },
        { "data:text/html;base64,Y", "", "" },
        { "http://example.com/x.swf", "", nullptr },
        // Removal is one pass: a prefix formed by a removal stays, and breaks the payload.
        { "data:text/html;base64,dadata:text/html;base64,ta:text/html;base64,YQ==", "", "" },
        { "data:text/html;base64,YQ==data:text/html; base64,", "", "" },
    };
    for (const Case& c : cases) {
        HostLogRecorder recorder;
        CountedPtr<HTMLObjectElement> object = parsedObject({ { "data", c.data } });
        // Making the element already logs its constructor line; after this only the lines of
        // decodedData remain.
        HostLogRecorder::lines().clear();
        EXPECT_EQ(object->decodedData(), c.bytes) << c.data;
        auto lines = logged();
        if (!c.line402) {
            EXPECT_TRUE(lines.empty()) << c.data;
            continue;
        }
        // Stops the test here if there is no line, because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u) << c.data;
        EXPECT_EQ(lines[0].first, 402);
        EXPECT_EQ(lines[0].second, std::string("[lumo] HTMLObjectElement base64DecodeData=[") + c.line402 + "]");
    }
}

TEST_F(HTMLObjectElementTest, UnitsAboveTheLowByteGiveBothBytes)
{
    // U+5159 gives "YQ" and U+3D3D "==": the payload reads "YQ==".
    CountedPtr<HTMLObjectElement> object = parsedObject({});
    String value = String("data:text/html;base64,");
    // Each unit supplies its low byte first: 0x5159 is 0x59 'Y' then 0x51 'Q', and 0x3D3D is "==".
    const Utf16Unit units[] = { 0x5159, 0x3D3D };
    value.append(units, 2);
    ExceptionCode ec = 0;
    object->setAttributeQName(HTMLNames::dataAttr(), InternedString(value), ec);
    EXPECT_EQ(object->decodedData(), "a");
}

TEST_F(HTMLObjectElementTest, AWrongPayloadLeavesTheEarlierBytesWhenNoDataURLFollows)
{
    CountedPtr<HTMLObjectElement> object = parsedObject({ { "data", "data:text/html;base64,YQ==" } });
    EXPECT_EQ(object->decodedData(), "a");
    object->setData("x.html");
    EXPECT_EQ(object->decodedData(), "a");
    // The prefix makes this value decode afresh, and the bad payload replaces the old "a" with
    // nothing. The plain x.html before it had no prefix and left the bytes as they were.
    object->setData("data:text/html;base64,*");
    EXPECT_EQ(object->decodedData(), "");
}

TEST_F(HTMLObjectElementTest, LogSequenceOfAParsedObject)
{
    // Installed before the element is made, so that the constructor's line is recorded too.
    HostLogRecorder recorder;
    CountedPtr<HTMLObjectElement> object = parsedObject({ { "id", "o" }, { "data", "data:text/html;base64,YQ==" }, { "width", "10" } });
    object->decodedData();
    // Order follows the calls: constructor, attribute map, decoding. Only id produces the 80 and
    // 84 pair; data and width add no line while the map is installed. The first number is the one
    // sent with the message, so changing it fails the test even when the text stays the same.
    const std::vector<std::pair<int, std::string>> expected = {
        { 61, "[LUMO] HTMLObjectElement::HTMLObjectElement" },
        { 80, "[LUMO] HTMLObjectElement::parseMappedAttribute" },
        { 84, "[LUMO] object element, name=[id], Value=[o]" },
        { 402, "[lumo] HTMLObjectElement base64DecodeData=[a]" },
    };
    EXPECT_EQ(logged(), expected);
    EXPECT_TRUE(object->hasId());
}

TEST_F(HTMLObjectElementTest, RemovingClassAndReadingDataLog)
{
    CountedPtr<HTMLObjectElement> object = parsedObject({ { "class", "c" } });
    // Created after the element, so neither the constructor nor the initial class attribute
    // appears in the expected lines.
    HostLogRecorder recorder;
    ExceptionCode ec = 0;
    // A null value removes the attribute, and the log shows the removal as an empty Value.
    object->setAttributeQName(HTMLNames::classAttr(), InternedString(), ec);
    EXPECT_TRUE(object->data().string().isNull());
    document->setURL(ParsedURL("http://example.com/d/"));
    object->setData("f.swf");
    EXPECT_EQ(utf8(object->data().string()), "http://example.com/d/f.swf");
    // Each data() read logs one 381 line with the attribute as written: f.swf is logged although
    // the returned URL is completed against the document's, and an absent attribute is logged as
    // empty.
    const std::vector<std::pair<int, std::string>> expected = {
        { 80, "[LUMO] HTMLObjectElement::parseMappedAttribute" },
        { 84, "[LUMO] object element, name=[class], Value=[]" },
        { 381, "[lumo] HTMLObjectElement data_value=[]" },
        { 381, "[lumo] HTMLObjectElement data_value=[f.swf]" },
    };
    EXPECT_EQ(logged(), expected);
}

TEST_F(HTMLObjectElementTest, OnclickMakesAListenerOnObjectOnly)
{
    HostLogRecorder recorder;
    struct Case {
        const char* tag;
        bool listener;
        size_t lines;
    };
    for (const Case& c : { Case{ "object", true, 2 }, Case{ "embed", false, 0 }, Case{ "applet", false, 0 } }) {
        CountedPtr<HTMLElement> element = make(c.tag);
        setAttribute(element.get(), HTMLNames::onclickAttr(), "f()");
        setAttribute(element.get(), HTMLNames::idAttr(), "i");
        // Cleared after both attributes are set, so the lines counted below come from fetching the
        // listener alone.
        HostLogRecorder::lines().clear();
        EXPECT_EQ(element->getAttributeEventListener(eventTypeNames().clickEvent()) != nullptr, c.listener) << c.tag;
        EXPECT_EQ(HostLogRecorder::lines().size(), c.lines) << c.tag;
        // The listener column also serves as the expected hasId: among these three tags only
        // object takes up its id.
        EXPECT_EQ(element->hasId(), c.listener) << c.tag;
    }
}

TEST_F(HTMLObjectElementTest, ChildrenOfPlugIns)
{
    for (const char* tag : { "object", "applet" }) {
        CountedPtr<HTMLElement> element = make(tag);
        // The temporary pointer from make lives until the end of the full expression, so the raw
        // pointer stays valid during the call.
        EXPECT_TRUE(element->childAllowed(make("param").get())) << tag;
        EXPECT_TRUE(element->childAllowed(make("div").get())) << tag;
        EXPECT_TRUE(element->childAllowed(text("t").get())) << tag;
        EXPECT_EQ(element->endTagRequirement(), HTMLElement::EndTagRequired);
    }
    CountedPtr<HTMLElement> embed = make("embed");
    EXPECT_FALSE(embed->childAllowed(make("param").get()));
    EXPECT_FALSE(embed->childAllowed(text("t").get()));
    EXPECT_EQ(embed->endTagRequirement(), HTMLElement::EndTagForbidden);
    EXPECT_EQ(embed->tagPriority(), 0);
    EXPECT_EQ(make("object")->tagPriority(), 5);
    EXPECT_EQ(make("applet")->tagPriority(), 1);
}

TEST_F(HTMLObjectElementTest, ReflectedAttributes)
{
    CountedPtr<HTMLObjectElement> object = parsedObject({});
    object->setHspace(-12);
    EXPECT_EQ(utf8(object->getAttributeQName(HTMLNames::hspaceAttr())), "-12");
    EXPECT_EQ(object->hspace(), -12);
    // Text after the digits is ignored, as the platform's integer reading does.
    for (const char* value : { " 7 ", "+7", "7px" }) {
        setAttribute(object.get(), HTMLNames::vspaceAttr(), value);
        EXPECT_EQ(object->vspace(), 7) << value;
    }
    // Text before the digits, no digits, and a number beyond the int range all read as 0.
    // 99999999999 is above 2147483647 and is not clamped to it.
    for (const char* value : { "px7", "", "99999999999" }) {
        setAttribute(object.get(), HTMLNames::vspaceAttr(), value);
        EXPECT_EQ(object->vspace(), 0) << value;
    }
    EXPECT_FALSE(object->declare());
    object->setDeclare(true);
    EXPECT_TRUE(object->declare());
    object->setCodeBase("cb");
    EXPECT_EQ(utf8(object->getAttributeQName(HTMLNames::codebaseAttr())), "cb");
    object->setType("application/x-shockwave-flash");
    EXPECT_EQ(utf8(object->type()), "application/x-shockwave-flash");
    // Width is kept as text, so the percent sign survives; height was not set and reads as null
    // rather than empty.
    object->setWidth("100%");
    EXPECT_EQ(utf8(object->width()), "100%");
    EXPECT_TRUE(object->height().isNull());
}

}  // namespace
