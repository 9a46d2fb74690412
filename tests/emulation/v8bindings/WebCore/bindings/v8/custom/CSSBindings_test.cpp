/*
 * Checks what page script sees of style sheets, rules, declarations, CSS values, media lists and
 * sheet lists. The fixture parses one fixed sheet, wraps it and leaves the globals `s`, `rules`,
 * `r` and `st` in the page; most tests then run a table of scripts through page() and compare the
 * resulting strings. Rows of one table share the page, so variables and edits made by one row are
 * seen by the later ones and their order matters. Tests that need other native objects create them
 * in C++ and bind them under a global name. Reads that the bindings report are collected through
 * reported().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WebCore/bindings/v8/CSSBindingAdapters.h"
#include "WebCore/bindings/v8/CSSObjectWrapping.h"
#include "WebCore/bindings/v8/CSSPropertyNameConversion.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "css/CSSMutableStyleDeclaration.h"
#include "css/CSSStyleSheet.h"
#include "css/StyleSheetList.h"
#include "dom/Document.h"
#include "css/CSSVariablesDeclaration.h"
#include "support/PageFixture.h"

namespace WebCore {
namespace {

using bindingstest::PageTest;

// A page with one sheet bound as `s`:
//   @charset "x"; @import url(a.css); div p {color: red; left: 10px}  @page {margin: 1px}
//   @media print {b {color: blue}}  @font-face {font-family: x}  .empty {}
// and `r` its style rule, `st` the rule's declaration.
class CSSBindingsTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        sheet = CSSStyleSheet::create(nullptr, String("http://h/s.css"), ParsedURL(), String());
        // cssRules shows these rules in text order without the charset rule: import at 0, style at
        // 1, page at 2, media at 3 and font-face at 4. Many tables count on these positions and on
        // the two declarations of the style rule.
        sheet->parseString(String("@charset \"x\"; @import url(a.css); div p {color: red; left: 10px} @page {margin: 1px} "
                                  "@media print {b {color: blue}} @font-face {font-family: x}"),
                           false);
        bind("s", convertStyleSheetToV8Object(isolate, sheet.get()));
        // kind(t) finds the first rule of a type and answers undefined if there is none. It looks
        // in the `rules` object fetched here, not in a newly read list.
        page("var rules = s.cssRules; function kind(t) { for (var i = 0; i < rules.length; ++i)"
             "  if (rules[i].type == t) return rules[i]; }"
             "var r = kind(1), st = r.style");
        // Reading `r.style` just above is itself reported, so the reports are emptied to let each
        // test start with none.
        takeReports();
    }
    void TearDown() override {
        sheet = nullptr;
        PageTest::TearDown();
    }
    // Taking the reports also uses them up, so a second call answers only what came in between. No
    // reports give an empty string; two give their lines with a newline between them.
    std::string reported() {
        std::string all;
        for (const std::string& line : takeReports())
            all += (all.empty() ? "" : "\n") + line;
        return all;
    }

    CountedPtr<CSSStyleSheet> sheet;
};

// The answer is the string form of the script's last expression. Array join prints null and
// undefined as nothing, so `[null, ''].join('|')` is just "|"; rows that must tell null from an
// empty string use JSON.stringify, which gives `[null,""]`.
struct PageCase {
    const char* script;
    const char* answer;
};

// Rows run in order in the same page, and a failed row does not stop the later ones. The trace
// adds the script text to a failure, since the line number alone would not tell the rows apart.
#define EXPECT_PAGE(table)                     \
    for (const PageCase& c : table) {          \
        SCOPED_TRACE(c.script);                \
        EXPECT_EQ(page(c.script), c.answer);   \
    }

// A list object is made anew at each read of cssRules, yet the rules inside it keep one wrapper
// each, so comparing rules with === works while comparing lists does not. Out of range, index and
// item() both print as empty. `disabled` takes any value by its truthiness: 'yes' turns it on, ''
// turns it off.
TEST_F(CSSBindingsTest, RulesAndSheetKeepTheirIdentities) {
    const PageCase cases[] = {
        {"Array.prototype.map.call(rules, function(x) { return x.type }).join()", "3,1,6,4,5"},
        {"Array.prototype.map.call(rules, function(x) { return String(x) }).join()",
         "[object CSSImportRule],[object CSSStyleRule],[object CSSPageRule],[object CSSMediaRule],[object CSSFontFaceRule]"},
        {"r instanceof CSSRule && s instanceof StyleSheet && String(s)", "[object CSSStyleSheet]"},
        {"r.parentStyleSheet === s && r.style.parentRule === r && r.style === r.style", "true"},
        {"s.cssRules !== s.cssRules && s.cssRules[1] === s.cssRules.item(1)", "true"},
        {"[rules[5], rules.item(5), rules.item(-1)].join('|')", "||"},
        {"[s.ownerRule, s.parentStyleSheet, s.ownerNode, r.parentRule].join('|')", "|||"},
        {"JSON.stringify([s.type, s.href, s.title, s.disabled])", "[\"text/css\",\"http://h/s.css\",null,false]"},
        {"s.disabled = 'yes'; s.disabled", "true"},
        {"s.disabled = ''; s.disabled", "false"},
        // The parser leaves the parent of a media rule's rules at the sheet.
        {"kind(4).cssRules[0].parentRule + ',' + (kind(4).cssRules[0].parentStyleSheet === s)", "null,true"},
        {"s.rules.length + ',' + s.cssRules.length", "5,5"},
    };
    EXPECT_PAGE(cases);
}

// The script is not in strict mode, so a write to a read-only constant is dropped silently instead
// of throwing. If the constants were writable, the second row would answer 7,8,0 instead of 1,1,3.
TEST_F(CSSBindingsTest, ConstantsAreReadOnly) {
    const PageCase cases[] = {
        {"[CSSRule.STYLE_RULE, r.STYLE_RULE, CSSRule.WEBKIT_KEYFRAME_RULE, CSSValue.CSS_VALUE_LIST].join()", "1,1,9,2"},
        {"CSSRule.STYLE_RULE = 7; r.STYLE_RULE = 8; CSSValue.CSS_CUSTOM = 0; [CSSRule.STYLE_RULE, r.STYLE_RULE, CSSValue.CSS_CUSTOM].join()",
         "1,1,3"},
    };
    EXPECT_PAGE(cases);
}

// A report reads member, class and value, with "get" in place of the value for `style`. Reports
// are made per read, not per object: comparing `r.style` with itself leaves two lines though both
// reads give one wrapper. The page and font-face rules report nothing. In the last row both writes
// are ignored and unreported, and so are the cssText reads; only the closing selectorText read
// leaves a line.
TEST_F(CSSBindingsTest, StyleRuleReadsReport) {
    const struct {
        const char* script;
        const char* answer;
        const char* reports;
    } cases[] = {
        {"r.selectorText", "div p", "selectorText|CSSStyleRule|div p"},
        {"r.style.length", "2", "style|CSSStyleRule|get"},
        {"r.style === r.style", "true", "style|CSSStyleRule|get\nstyle|CSSStyleRule|get"},
        {"kind(6).selectorText + typeof kind(6).style", "@pageobject", ""},
        {"typeof kind(5).style", "object", ""},
        {"var before = r.cssText; r.selectorText = 'b'; r.cssText = 'b {}'; r.cssText === before && r.selectorText",
         "div p", "selectorText|CSSStyleRule|div p"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Drops whatever is pending, so that the comparison below sees the reports of this row
        // alone.
        takeReports();
        EXPECT_EQ(page(c.script), c.answer);
        EXPECT_EQ(reported(), c.reports);
    }
}

// Failed edits throw the value undefined, hence `typeof e` is "undefined"; had nothing been
// thrown, the row would answer 'no'. addRule answers -1 with or without an index. `m` is set in
// one row and used by the later ones, and the last deletion fails because the row before has
// emptied the rule.
TEST_F(CSSBindingsTest, SheetAndMediaRuleEdits) {
    const PageCase cases[] = {
        {"s.insertRule('i {}', 0)", "0"},
        {"s.cssRules.length", "6"},
        // The sheet's own index 0 is the charset rule, which cssRules leaves out.
        {"s.deleteRule(0); s.removeRule(0); s.cssRules.length + ',' + s.cssRules[0].type", "5,1"},
        {"[s.addRule('u', 'color: red'), s.addRule('u', 'color: red', 0)].join()", "-1,-1"},
        {"try { s.deleteRule(99); 'no' } catch (e) { typeof e }", "undefined"},
        {"var m = kind(4); try { m.insertRule('q {}', 9); 'no' } catch (e) { typeof e }", "undefined"},
        {"m.deleteRule(0); m.cssRules.length", "0"},
        {"try { m.deleteRule(5); 'no' } catch (e) { typeof e }", "undefined"},
    };
    EXPECT_PAGE(cases);
}

// The media lists of the import and media rules both have length 0, and deleting an absent medium
// throws undefined. The `margin: 1px` shorthand of the page rule is read back through its longhand
// margin-top. A charset rule made by `new` has no native rule, so both its attributes are
// undefined and join to "|".
TEST_F(CSSBindingsTest, OtherRuleKinds) {
    const PageCase cases[] = {
        {"var i = kind(3); JSON.stringify([i.href, i.styleSheet, typeof i.media])", "[\"a.css\",null,\"object\"]"},
        {"var ml = i.media; ml === i.media && ml.length + ',' + ml.mediaText + ',' + ml.item(0)", "0,,null"},
        {"try { ml.deleteMedium('tv'); 'no' } catch (e) { typeof e }", "undefined"},
        {"kind(4).media.length", "0"},
        {"kind(5).style.getPropertyValue('font-family')", "x"},
        {"kind(6).style.getPropertyValue('margin-top')", "1px"},
        {"var c = new CSSCharsetRule(); [c.encoding, c.type].join('|')", "|"},
    };
    EXPECT_PAGE(cases);
}

// Attributes such as `color` answer from the text last assigned to cssText, not from the parsed
// declaration, so they start out empty. The match is by plain text: in 'background-color: blue;
// color: red' the first "color:" stands inside background-color, so `st.color` is blue. The parsed
// list is untouched by that assignment, which is why length stays 2 with color and left. Past the
// end, item() and index both give an empty string.
TEST_F(CSSBindingsTest, DeclarationAttributesReadTheKeptText) {
    const PageCase cases[] = {
        {"JSON.stringify([st.color, st.display, st.fontFamily])", "[\"\",\"\",\"\"]"},
        {"st.cssText = 'background-color: blue; color: red'; JSON.stringify([st.color, st.display])", "[\"blue\",\"\"]"},
        {"typeof st.cssText", "string"},
        {"[st.length, st[0], st[1], st.item(0), JSON.stringify(st.item(9)), JSON.stringify(st[9])].join()",
         "2,color,left,color,\"\",\"\""},
        {"var keys = []; for (var k in st) keys.push(k); keys.slice(0, 2).join() + ',' + (keys.indexOf('cssText') >= 0)",
         "0,1,true"},
        {"st[Symbol.toPrimitive] + ',' + String(st)", "undefined,[object CSSStyleDeclaration]"},
        {"st.parentRule === r", "true"},
    };
    EXPECT_PAGE(cases);
}

// Camel-case names map to hyphenated ones, and the pixel and pos prefixes read as plain numbers
// and write back with px: 20 becomes "20px". With a priority, the character before the "!" goes as
// well, so '12!important' stores 1 and '7 !IMPORTANT' stores 7. Names that are no property, such
// as `css` or `Color`, hold whatever script assigns. removeProperty answers the old value, here
// the 20px written by an earlier row.
TEST_F(CSSBindingsTest, ScriptPropertyNames) {
    const PageCase cases[] = {
        {"JSON.stringify([st.left, st.pixelLeft, st.posLeft, st.marginLeft])", "[\"10px\",10,10,\"\"]"},
        {"st.pixelLeft = 20; st.left", "20px"},
        {"st.posTop = '3'; st.top", "3px"},
        {"st.zIndex = '12!important'; st.getPropertyValue('z-index') + st.getPropertyPriority('z-index')", "1important"},
        {"st.zIndex = '7 !IMPORTANT'; st.getPropertyValue('z-index') + st.getPropertyPriority('z-index')", "7important"},
        {"st.color = 'blue'; st.getPropertyCSSValue('color') !== null && st.color", ""},
        {"st.cssFloat = 'left'; typeof st.cssFloat", "string"},
        {"st.webkitTransform = 'x'; typeof st.WebkitTransform", "string"},
        {"[st.Color, st.css, st.filter].join('|')", "||"},
        {"st.css = 1; st.filter = 'f'; st.Color = 2; [st.css, st.filter, st.Color].join()", "1,f,2"},
        {"st.getPropertyCSSValue('left').cssValueType === CSSValue.CSS_PRIMITIVE_VALUE", "true"},
        {"JSON.stringify([st.removeProperty('nonsense'), st.getPropertyValue('nonsense'), st.getPropertyCSSValue('nonsense')])",
         "[null,null,null]"},
        {"st.removeProperty('left') + ',' + st.left", "20px,"},
        {"st.setProperty('margin-left', '5px', 'important'); st.marginLeft + st.getPropertyPriority('margin-left')", "5pximportant"},
        {"[st.isPropertyImplicit('margin-left'), st.getPropertyShorthand('margin-left')].join()", "false,"},
    };
    EXPECT_PAGE(cases);
}

// The value type is 2 for a list and 1 for a primitive entry. Past the end item(2) and v[2] both
// print as nothing, giving "a|b||" for four joined parts. Assigning cssText of a value has no
// effect.
TEST_F(CSSBindingsTest, ValuesAndLists) {
    const PageCase cases[] = {
        {"st.fontFamily = 'a, b'; var v = st.getPropertyCSSValue('font-family'); [v.cssValueType, String(v), v.length].join()",
         "2,[object CSSValueList],2"},
        {"v === st.getPropertyCSSValue('font-family')", "true"},
        {"[v.item(0).cssText, v[1].cssText, v.item(2), v[2]].join('|')", "a|b||"},
        {"var keys = []; for (var k in v) keys.push(k); keys.slice(0, 2).join()", "0,1"},
        {"v.cssText = 'x'; v.cssText", "a, b"},
        {"v[0] instanceof CSSValue && v[0].cssValueType", "1"},
    };
    EXPECT_PAGE(cases);
}

// The script class follows the kind of rule, but the pointer type stored in the wrapper is CSSRule
// for each of them. That shared type lets the specific and the generic conversion find the same
// wrapper.
TEST_F(CSSBindingsTest, RulesAreWrappedByKindUnderOnePointerType) {
    // Created by hand because cssRules leaves charset rules out; passing the sheet as parent is
    // what makes `cr.parentStyleSheet === s` hold further down.
    CountedPtr<CSSRule> charset = CSSCharsetRule::create(sheet.get(), String("x"));
    const struct {
        CSSRule* rule;
        const char* className;
    } cases[] = {
        {sheet->cssRules()->item(0), "CSSImportRule"}, {sheet->cssRules()->item(1), "CSSStyleRule"},
        {sheet->cssRules()->item(2), "CSSPageRule"},   {sheet->cssRules()->item(3), "CSSMediaRule"},
        {sheet->cssRules()->item(4), "CSSFontFaceRule"}, {charset.get(), "CSSCharsetRule"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        // One handle scope per row, so local handles of a row are released before the next.
        v8::HandleScope scope(isolate);
        v8::Local<v8::Object> wrapper = convertCSSRuleToV8Object(isolate, c.rule).As<v8::Object>();
        EXPECT_EQ(*v8::String::Utf8Value(isolate, wrapper->GetConstructorName()), std::string(c.className));
        EXPECT_EQ(wrapper->GetInternalField(kPointerTypeField).As<v8::Int32>()->Value(), WrapperTypes::CSSRule);
        EXPECT_TRUE(convertCSSRuleToV8Object(isolate, c.rule)->StrictEquals(wrapper));
        // The generic conversion of a rule (type 81) answers the same wrapper.
        EXPECT_TRUE(V8DOMWrapper::convertToV8Object(isolate, WrapperTypes::CSSRule, c.rule)->StrictEquals(wrapper));
    }
    {
        v8::HandleScope scope(isolate);
        v8::Local<v8::Value> sheetWrapper = V8DOMWrapper::convertToV8Object(isolate, WrapperTypes::StyleSheet, sheet.get());
        EXPECT_TRUE(sheetWrapper->StrictEquals(convertStyleSheetToV8Object(isolate, sheet.get())));
        EXPECT_EQ(*v8::String::Utf8Value(isolate, sheetWrapper.As<v8::Object>()->GetConstructorName()),
                  std::string("CSSStyleSheet"));
    }
    // A rule kind with a wrapper type of its own maps to it, while 8 falls back to the plain
    // CSSRule type.
    EXPECT_EQ(cssRuleWrapperType(7), 89);
    EXPECT_EQ(cssRuleWrapperType(8), WrapperTypes::CSSRule);
    // A null native pointer becomes the script value null and no wrapper object.
    EXPECT_TRUE(convertCSSRuleToV8Object(isolate, nullptr)->IsNull());

    // A charset rule is left out of cssRules; its encoding is stored as written.
    bind("cr", convertCSSRuleToV8Object(isolate, charset.get()));
    // Encoding is the writable attribute here. A value is turned into a string first, so assigning
    // null stores the four letters "null".
    const PageCase scripts[] = {
        {"cr.encoding + ',' + cr.cssText + ',' + (cr.parentStyleSheet === s)", "x,@charset \"x\";,true"},
        {"cr.encoding = 'utf-8'; cr.encoding", "utf-8"},
        {"cr.encoding = null; cr.encoding", "null"},
    };
    EXPECT_PAGE(scripts);
}

TEST_F(CSSBindingsTest, SheetListsAndMediaLists) {
    CountedPtr<StyleSheetList> list = StyleSheetList::create(nullptr);
    Vector<CountedPtr<StyleSheet>> sheets;
    sheets.append(sheet);
    // Created without a document, the list gets its only sheet through this swap.
    list->swap(sheets);
    bind("sl", wrapAs<WrapperTypes::StyleSheetList, StyleSheetList>(isolate, list.get()));
    CountedPtr<MediaList> media = MediaList::create();
    bind("ml", wrapAs<WrapperTypes::MediaList, MediaList>(isolate, media.get()));
    // Indexing past the end gives undefined and item() gives null, both printed as nothing. The
    // three media edits throw undefined and must leave the list unchanged, which the last row
    // checks by its length 0.
    const PageCase cases[] = {
        {"[sl.length, sl[0] === s, sl.item(0) === s, sl[1], sl.item(1), String(sl)].join()",
         "1,true,true,,,[object StyleSheetList]"},
        {"var keys = []; for (var k in sl) keys.push(k); keys[0]", "0"},
        {"try { ml.appendMedium('?'); 'no' } catch (e) { typeof e }", "undefined"},
        {"try { ml.deleteMedium('tv'); 'no' } catch (e) { typeof e }", "undefined"},
        {"try { ml.mediaText = ','; 'no' } catch (e) { typeof e }", "undefined"},
        {"[ml.length, ml.item(0), ml[0]].join()", "0,,"},
    };
    EXPECT_PAGE(cases);
    list->destroy();
}

TEST_F(CSSBindingsTest, VariablesDeclarationMadeInCxx) {
    // Script cannot make a working one: `new CSSVariablesDeclaration()` yields an object with no
    // native behind it, as the next test relies on. So the native is created here and bound.
    CountedPtr<CSSVariablesDeclaration> variables = CSSVariablesDeclaration::create(nullptr);
    bind("vd", wrapAs<WrapperTypes::CSSVariablesDeclaration, CSSVariablesDeclaration>(isolate, variables.get()));
    // The setters are accepted without an exception but change nothing that can be read: after
    // setVariable the value is still an empty string, and so is cssText after an assignment.
    const PageCase cases[] = {
        {"JSON.stringify([vd.cssText, vd.length, vd.parentRule, String(vd)])", "[\"\",0,null,\"[object CSSVariablesDeclaration]\"]"},
        {"vd.setVariable('x', '1'); JSON.stringify([vd.getVariableValue('x'), vd.removeVariable('x'), vd.item(0), vd[0]])",
         "[\"\",\"\",\"\",\"\"]"},
        {"vd.cssText = 'a'; vd.cssText", ""},
    };
    EXPECT_PAGE(cases);
}

// Calling these constructors from script gives an object of the right class with no native object
// inside. The getters and methods must notice that and answer undefined instead of using a missing
// pointer.
TEST_F(CSSBindingsTest, NativelessObjectsAnswerUndefined) {
    const char* constructors[] = {"CSSRule", "CSSCharsetRule", "CSSFontFaceRule", "CSSImportRule", "CSSMediaRule",
                                  "CSSPageRule", "CSSStyleRule", "CSSVariablesRule", "CSSRuleList", "StyleSheet",
                                  "CSSStyleSheet", "StyleSheetList", "MediaList", "CSSStyleDeclaration", "CSSValue",
                                  "CSSValueList", "CSSVariablesDeclaration"};
    // The script walks the prototype chain up to Object.prototype and skips `constructor` and the
    // upper-case constants, which need no native. Methods are called with 0, 'a' and 'b'. A member
    // that answers anything but undefined puts its name into `seen`, so a failure shows which one
    // it was.
    for (const char* name : constructors) {
        SCOPED_TRACE(name);
        // Every member read and every method called, then index, name and for-in.
        const std::string script = std::string("var o = new ") + name +
                                   "(), seen = [];"
                                   "for (var p = o; p && p !== Object.prototype; p = Object.getPrototypeOf(p))"
                                   "  Object.getOwnPropertyNames(p).forEach(function(n) {"
                                   "    if (n === 'constructor' || /^[A-Z_]+$/.test(n)) return;"
                                   "    var v = o[n]; if (typeof v === 'function') v = v.call(o, 0, 'a', 'b');"
                                   "    if (v !== undefined) seen.push(n); });"
                                   "o.zIndex = 'red'; for (var k in o) {}"
                                   "seen.join() + '|' + o[0] + '|' + o.zIndex";
        // Three parts: no member in `seen`, nothing at index 0, and zIndex kept as an ordinary
        // property of the object.
        EXPECT_EQ(page(script), "|undefined|red");
    }
    EXPECT_EQ(page("new CSSStyleDeclaration().color + ',' + new CSSRuleList()[0]"), "undefined,undefined");
}

TEST_F(CSSBindingsTest, LargeInputsStayBounded) {
    std::string text;
    // Makes 100,000 small style rules, 300,000 characters in all, so the last valid index is
    // 99999.
    for (int i = 0; i < 100000; ++i)
        text += "a{}";
    CountedPtr<CSSStyleSheet> big = CSSStyleSheet::create(nullptr, String(), ParsedURL(), String());
    big->parseString(String(text.c_str()), false);
    bind("big", convertStyleSheetToV8Object(isolate, big.get()));
    // The for-in count is a lower bound because named members are listed besides the indexes. The
    // cssText row puts the only match after a million other characters. The long name holds
    // 500,000 capitals, the letters that name conversion has to treat specially, and as an unknown
    // property it must still read back its value.
    const PageCase cases[] = {
        {"var bl = big.cssRules; bl.length + ',' + bl.item(99999).type + ',' + bl[99999].type", "100000,1,1"},
        {"var n = 0; for (var k in bl) ++n; n >= 100000", "true"},
        {"st.cssText = 'x'.repeat(1000000) + 'color: blue'; st.color", "blue"},
        {"var longName = 'aB'.repeat(500000); st[longName] = 'v'; st[longName]", "v"},
    };
    EXPECT_PAGE(cases);
    // Wrappers collected on the way keep their rules until their weak callbacks have run.
    page("bl = null");
    fullGC();
}

}  // namespace
}  // namespace WebCore
