/*
 * Checks how script property names become CSS names and property ids, and how a trailing
 * "!important" is split from a value. Most tests walk a table of inputs and expected results,
 * using narrow to compare the results as std::string. Expected ids come from idOf, which looks up
 * the CSS name, so no id number is written down. State that outlives a call is the cache behind
 * cssPropertyInfo, which one test tears down in order to use it again.
 */
#include <gtest/gtest.h>

#include <string>

#include "WebCore/bindings/v8/CSSPropertyNameConversion.h"
#include "css/CSSNames.h"
#include "platform/StaticDestructors.h"

namespace WebCore {
namespace {

// Null becomes "<null>" so that a refused name can be told apart from an empty one. Each unit is
// cut to one byte, which is exact for the ASCII text used here.
std::string narrow(const String& text) {
    if (text.isNull())
        return "<null>";
    std::string out;
    for (unsigned i = 0; i < text.length(); ++i)
        out += static_cast<char>(text[i]);
    return out;
}

int idOf(const char* cssName) { return cssPropertyID(String(cssName)); }

TEST(CSSPropertyNameConversion, ScriptNamesBuildCSSNamesAndIds) {
    // Each capital turns into a hyphen and a small letter: "-webkit" has 7 units and 30 pairs add
    // 60, giving the 67 checked at the end.
    const std::string webkitCapitals = "webkit" + std::string(30, 'X');
    std::string webkitBuilt = "-webkit";
    for (int i = 0; i < 30; ++i)
        webkitBuilt += "-x";
    // "ab" and 29 times "Cd": 60 units in, too long for any property, yet it builds.
    std::string camel60 = "ab", camel60Built = "ab";
    for (int i = 0; i < 29; ++i) {
        camel60 += "Cd";
        camel60Built += "-cd";
    }
    const struct {
        std::string script;
        std::string built;  // "<null>": refused for its leading capital
        bool pixelOrPos;
        const char* resolvesTo;  // null: no property
    } cases[] = {
        {"backgroundColor", "background-color", false, "background-color"},
        {"cssFloat", "float", false, "float"},
        {"pixelLeft", "left", true, "left"},
        {"posTop", "top", true, "top"},
        {"webkitTransform", "-webkit-transform", false, "-webkit-transform"},
        {"WebkitTransform", "-webkit-transform", false, "-webkit-transform"},
        {"KhtmlUserSelect", "-khtml-user-select", false, nullptr},
        {"Color", "<null>", false, nullptr},
        // Prefixes alone are ordinary names.
        {"css", "css", false, nullptr},
        {"pixel", "pixel", false, nullptr},
        {"position", "position", false, "position"},
        {"filter", "filter", false, nullptr},
        {camel60, camel60Built, false, nullptr},
        {webkitCapitals, webkitBuilt, false, nullptr},
    };
    // Each name goes through both entry points: the builder, which accepts names no property has,
    // and the lookup, which then finds nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const String script(c.script.c_str());
        bool pixelOrPos = false;
        const String built = buildCSSPropertyName(script, pixelOrPos);
        EXPECT_EQ(narrow(built), c.built);
        // The script name must not be empty, because the unsigned bound would wrap around. For the
        // 36-unit name the bound is 71, and 67 are used.
        EXPECT_LE(built.length(), 2 * script.length() - 1);
        EXPECT_EQ(pixelOrPos, c.pixelOrPos);
        const std::optional<CSSPropertyInfo> info = cssPropertyInfo(script);
        ASSERT_EQ(info.has_value(), c.resolvesTo != nullptr);
        if (info) {
            EXPECT_EQ(info->propertyID, idOf(c.resolvesTo));
            EXPECT_EQ(info->hadPixelOrPosPrefix, c.pixelOrPos);
        }
    }
    EXPECT_EQ(camel60.size(), 60u);
    EXPECT_EQ(webkitCapitals.size(), 36u);
    EXPECT_EQ(webkitBuilt.size(), 67u);
}

// The first letter may be in either case, the rest must match exactly, and a capital has to
// follow. So "PixelTop" has the prefix, while "pIxelTop", "pixeltop" and "pixel1" do not.
TEST(CSSPropertyNameConversion, PrefixNeedsACapitalAfterIt) {
    const struct {
        const char* name;
        const char* prefix;
        bool has;
    } cases[] = {
        {"pixelTop", "pixel", true},   {"PixelTop", "pixel", true},  {"pIxelTop", "pixel", false},
        {"pixel", "pixel", false},     {"pixeltop", "pixel", false}, {"pixel1", "pixel", false},
        {"pix", "pixel", false},       {"", "css", false},           {"cssA", "css", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hasCSSPropertyNamePrefix(String(c.name), c.prefix), c.has) << c.name;
}

// The first lookup fills the cache and the teardown drops it. The second must work on a new cache
// and not touch the released one.
TEST(CSSPropertyNameConversion, CacheStartsAfreshAfterTeardown) {
    ASSERT_TRUE(cssPropertyInfo(String("marginLeft")));
    runStaticDestructors();
    const std::optional<CSSPropertyInfo> again = cssPropertyInfo(String("marginLeft"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->propertyID, idOf("margin-left"));
}

// The marker is found in either case, and the kept text ends one unit before it, normally at the
// space. In "red!important" that unit is the "d", leaving "re". A marker at the very start leaves
// the text whole, and a space after the "!" means no match.
TEST(CSSPropertyNameConversion, ImportantMarkerSplits) {
    const struct {
        const char* text;
        const char* kept;
        bool important;
    } cases[] = {
        {"red !important", "red", true},
        {"red!important", "re", true},
        {"!important", "!important", true},
        {" !important", "", true},
        {"RED !IMPORTANT", "RED", true},
        {"red ! important", "red ! important", false},
        {"red", "red", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ImportantSplit split = splitImportant(String(c.text));
        EXPECT_EQ(narrow(split.text), c.kept);
        EXPECT_EQ(split.important, c.important);
    }
}

}  // namespace
}  // namespace WebCore
