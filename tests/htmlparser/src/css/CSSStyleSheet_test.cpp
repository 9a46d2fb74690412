/*
 * Exercises style sheets and their rules as an object tree: type tests, printed text, parent
 * links, base URLs, and inserting and deleting rules. The fixture supplies a document, an owner
 * element and a sheet; the tests attach rules by hand and follow the links upwards from rule to
 * sheet to document. Changes travel the same way, and a change that reaches the document makes it
 * rebuild its sheets. That is observed by counting parser entries, read before and after a call
 * because the counter keeps running.
 */
#include "css/CSSCharsetRule.h"
#include "css/CSSFontFaceRule.h"
#include "css/CSSImportRule.h"
#include "css/CSSMediaRule.h"
#include "css/CSSMutableStyleDeclaration.h"
#include "css/CSSParser.h"
#include "css/CSSRuleList.h"
#include "css/CSSSelectorList.h"
#include "css/CSSStyleRule.h"
#include "css/MediaList.h"
#include "css/StyleSheetList.h"
#include "tests/htmlparser/src/css/CSSObjectModelSupport.h"
#include "dom/Text.h"
#include "platform/text/TextEncoding.h"

namespace {

using csstest::text;

class CSSStyleSheetTest : public csstest::DocumentSheetTest {
protected:
    // A style rule for the type selector `tag`, appended to the sheet.
    CSSStyleRule* appendStyleRule(const char* tag)
    {
        // The local reference ends with the function, so the raw pointer returned stays valid only
        // while the sheet holds the rule.
        CountedPtr<CSSStyleRule> rule = CSSStyleRule::create(sheet.get(), 1);
        std::vector<std::unique_ptr<CSSSelector>> selectors;
        selectors.push_back(std::make_unique<CSSSelector>());
        // Only the local name is set; prefix and namespace stay null.
        selectors.back()->setTag(QualifiedName(nullInterned, InternedString(tag), nullInterned));
        auto list = std::make_unique<CSSSelectorList>();
        list->adoptSelectorVector(selectors);
        rule->adoptSelectorList(std::move(list));
        // The rule is passed as the declaration's parent. That link lets a change to the
        // declaration climb to the sheet and the document, which the notification test relies on.
        rule->setDeclaration(CSSMutableStyleDeclaration::create(rule.get(), nullptr, 0));
        sheet->append(rule);
        return rule.get();
    }

    CSSMediaRule* appendMediaRule()
    {
        // Both lists start out empty but not null, and the rule's parent is the shared sheet.
        CountedPtr<CSSMediaRule> rule = CSSMediaRule::create(sheet.get(), MediaList::create(), CSSRuleList::create());
        sheet->append(rule);
        return rule.get();
    }
};

TEST_F(CSSStyleSheetTest, TypeTestsAndCodes)
{
    CountedPtr<CSSStyleRule> style = CSSStyleRule::create(nullptr, 0);
    CountedPtr<CSSPageRule> page = CSSPageRule::create(nullptr, CSSSelector(), 0);
    CountedPtr<CSSMediaRule> media = CSSMediaRule::create(nullptr, MediaList::create(), CSSRuleList::create());
    CountedPtr<CSSImportRule> import = CSSImportRule::create(nullptr, "a.css", nullptr);
    CountedPtr<CSSCharsetRule> charset = CSSCharsetRule::create(nullptr, "utf-8");
    CountedPtr<CSSFontFaceRule> fontFace = CSSFontFaceRule::create(nullptr);
    CountedPtr<MediaList> list = MediaList::create();
    CountedPtr<CSSMutableStyleDeclaration> declaration = CSSMutableStyleDeclaration::create();
    // Which of: sheet, css sheet, rule, style, page, media, import, charset, font-face, mutable.
    struct Row {
        StyleBase* object;
        // -1 marks objects that are not rules. It keeps the cast to CSSRule at the end of the loop
        // away from them, where it would be invalid.
        int type;
        // One character per type test, in the order of the array below; a dot means false and any
        // letter means true. A page rule also answers as a style rule, so code that must tell them
        // apart has to ask for the page rule first.
        const char* answers;
    } rows[] = {
        { sheet.get(), -1, "SC........" },
        { style.get(), 1, "..RS......" },
        { page.get(), 6, "..RSP....." },
        { media.get(), 4, "..R..M...." },
        { import.get(), 3, "..R...I..." },
        { charset.get(), 2, "..R....H.." },
        { fontFace.get(), 5, "..R.....F." },
        { list.get(), -1, ".........." },
        { declaration.get(), -1, ".........D" },
    };
    for (const Row& row : rows) {
        StyleBase* o = row.object;
        // The order here must match the columns of the answer strings, since the two are compared
        // by position.
        bool tests[] = { o->isStyleSheet(), o->isCSSStyleSheet(), o->isRule(), o->isStyleRule(), o->isPageRule(),
                         o->isMediaRule(), o->isImportRule(), o->isCharsetRule(), o->isFontFaceRule(),
                         o->isMutableStyleDeclaration() };
        // The bound is the length of both the array and each answer string, so a new type test
        // means changing all three.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(tests[i], row.answers[i] != '.') << row.answers << " test " << i;
        EXPECT_FALSE(o->isKeyframeRule() || o->isKeyframesRule() || o->isVariablesRule() || o->isXSLStyleSheet());
        if (row.type >= 0)
            EXPECT_EQ(static_cast<CSSRule*>(o)->type(), row.type) << row.answers;
    }
    EXPECT_EQ(text(sheet->type()), "text/css");
    EXPECT_FALSE(sheet->isLoading());
    EXPECT_EQ(text(sheet->cssText()), "");
}

TEST_F(CSSStyleSheetTest, RuleTexts)
{
    CountedPtr<CSSImportRule> import = CSSImportRule::create(nullptr, "a.css", nullptr);
    CountedPtr<CSSCharsetRule> charset = CSSCharsetRule::create(nullptr, "x\"y");
    CountedPtr<CSSFontFaceRule> fontFace = CSSFontFaceRule::create(nullptr);
    fontFace->setDeclaration(CSSMutableStyleDeclaration::create(fontFace.get(), nullptr, 0));
    CSSSelector any;
    CSSSelector named;
    named.setTag(QualifiedName(nullInterned, InternedString("first"), nullInterned));
    // A tag with an empty name prints like a selector with no tag set: both pages below give a
    // bare "@page".
    CSSSelector empty;
    empty.setTag(QualifiedName(nullInterned, emptyInterned, nullInterned));
    // The selectors are moved into the page rules and must not be used after this.
    CountedPtr<CSSPageRule> anyPage = CSSPageRule::create(nullptr, std::move(any), 0);
    CountedPtr<CSSPageRule> namedPage = CSSPageRule::create(nullptr, std::move(named), 0);
    CountedPtr<CSSPageRule> emptyPage = CSSPageRule::create(nullptr, std::move(empty), 0);
    CountedPtr<CSSStyleRule> bare = CSSStyleRule::create(nullptr, 0);

    EXPECT_EQ(text(import->cssText()), "@import url(\"a.css\") ;");
    EXPECT_EQ(text(charset->cssText()), "@charset \"x\"y\";");
    EXPECT_EQ(text(fontFace->cssText()), "@font-face { }");
    EXPECT_EQ(text(anyPage->selectorText()), "@page");
    EXPECT_EQ(text(emptyPage->selectorText()), "@page");
    EXPECT_EQ(text(namedPage->selectorText()), "@page first");
    EXPECT_EQ(text(namedPage->cssText()), "@page first { }");
    // Without a selector list the text is null, not empty.
    EXPECT_EQ(text(bare->selectorText()), "(null)");

    CSSMediaRule* media = appendMediaRule();
    // The empty media list still gets its own space, hence the two blanks before the brace. The
    // rule created further down with a null list prints one blank.
    EXPECT_EQ(text(media->cssText()), "@media  { \n}");
    CountedPtr<CSSStyleRule> a = CSSStyleRule::create(media, 0);
    CountedPtr<CSSStyleRule> b = CSSStyleRule::create(media, 0);
    media->cssRules()->append(a);
    media->cssRules()->append(b);
    // These rules have no selector, so each line shows only the indent and the braces, in list
    // order.
    EXPECT_EQ(text(media->cssText()), "@media  { \n   { }\n   { }\n}");
    CountedPtr<CSSMediaRule> noList = CSSMediaRule::create(nullptr, nullptr, CSSRuleList::create());
    EXPECT_EQ(text(noList->cssText()), "@media { \n}");
}

TEST_F(CSSStyleSheetTest, ParentLinksAndNamespaces)
{
    CSSMediaRule* media = appendMediaRule();
    // The parser files rules written inside a media rule under the sheet.
    CountedPtr<CSSStyleRule> nested = CSSStyleRule::create(sheet.get(), 0);
    // Appending to the rule list does not change a rule's parent. This rule sits inside the media
    // rule but still names the sheet as parent, so parentRule() is null.
    media->cssRules()->append(nested);
    EXPECT_EQ(nested->parentRule(), nullptr);
    EXPECT_EQ(nested->parentStyleSheet(), sheet.get());
    // Created with the media rule as parent, this one reports it as parentRule() and reaches the
    // sheet by climbing through it.
    CountedPtr<CSSStyleRule> inner = CSSStyleRule::create(media, 0);
    EXPECT_EQ(inner->parentRule(), media);
    EXPECT_EQ(inner->parentStyleSheet(), sheet.get());
    EXPECT_EQ(inner->stylesheet(), sheet.get());
    EXPECT_EQ(sheet->parentStyleSheet(), nullptr);
    EXPECT_EQ(sheet->parentRule(), nullptr);

    InternedString prefix("p");
    sheet->addNamespace(nullptr, prefix, InternedString("urn:first"));
    // The same prefix is registered twice and the later address wins.
    sheet->addNamespace(nullptr, prefix, InternedString("urn:later"));
    // A prefix bound to a null address gives the same null answer as a null prefix, so the lookup
    // result cannot show whether a binding exists.
    sheet->addNamespace(nullptr, InternedString("q"), InternedString());
    EXPECT_EQ(text(sheet->namespaceForPrefix(prefix)), "urn:later");
    EXPECT_TRUE(sheet->namespaceForPrefix(InternedString("q")).isNull());
    EXPECT_TRUE(sheet->namespaceForPrefix(InternedString()).isNull());
    // The star prefix stands for any namespace and comes back unchanged without having been
    // registered.
    EXPECT_EQ(sheet->namespaceForPrefix(starInterned), starInterned);
    CSSParser parser(true);
    // The empty prefix declares the default namespace, which is also passed to the parser given
    // here. The calls above pass null because they have no parser to update.
    sheet->addNamespace(&parser, emptyInterned, InternedString("urn:default"));
    EXPECT_EQ(text(parser.defaultNamespace()), "urn:default");
}

TEST_F(CSSStyleSheetTest, BaseURLSteps)
{
    document->setURL(ParsedURL("http://host/dir/page.html"));
    // The sheet has its own base URL on another host than the document, so the result shows which
    // of the two was used.
    CountedPtr<CSSStyleSheet> own = CSSStyleSheet::create(owner.get(), String(), ParsedURL("http://other/s/"), String());
    CountedPtr<CSSStyleRule> rule = CSSStyleRule::create(own.get(), 0);
    EXPECT_EQ(text(rule->baseURL().string()), "http://other/s/");
    // No URL of its own: the owner's document gives it.
    CountedPtr<CSSStyleRule> plain = CSSStyleRule::create(sheet.get(), 0);
    EXPECT_EQ(text(plain->baseURL().string()), text(document->baseURI().string()));
    // The last segment of the document's URL is replaced: page.html gives way to x.png under
    // /dir/.
    EXPECT_EQ(text(sheet->completeURL("x.png").string()), "http://host/dir/x.png");
    // A null address stays null and is not turned into the base URL itself.
    EXPECT_TRUE(sheet->completeURL(String()).string().isNull());
    // A sheet below another takes the parent's.
    CountedPtr<CSSStyleSheet> child = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
    // The child still has its owner, whose document has a URL too. Getting the parent's address
    // shows that the parent sheet is asked before the owner's document.
    child->setParent(own.get());
    EXPECT_EQ(text(child->baseURL().string()), "http://other/s/");
    // Without an owner nothing is left to ask.
    child->setParent(nullptr);
    // Parent and owner must both be gone, because either one alone would still provide a base.
    child->clearOwnerNode();
    EXPECT_TRUE(child->baseURL().string().isNull());
    EXPECT_TRUE(CSSStyleRule::create(nullptr, 0)->baseURL().string().isNull());
    // A charset completes the query in that encoding.
    CountedPtr<CSSStyleSheet> latin = CSSStyleSheet::create(owner.get(), String(), ParsedURL("http://h/"), "ISO-8859-1");
    // This letter is the single byte E9 in ISO-8859-1 but the two bytes C3 A9 in UTF-8, so the
    // encoded query shows which encoding was used.
    String query = String("a?") + String(u"\u00e9", 1);
    EXPECT_EQ(text(latin->completeURL(query).string()),
              text(ParsedURL(ParsedURL("http://h/"), query, TextEncoding("ISO-8859-1")).string()));
    EXPECT_NE(text(latin->completeURL(query).string()), text(own->completeURL(query).string()));
    // An encoding name that is not recognised does not stop the address from being completed.
    CountedPtr<CSSStyleSheet> unknown = CSSStyleSheet::create(owner.get(), String(), ParsedURL("http://h/"), "nonesuch");
    EXPECT_EQ(text(unknown->completeURL("a.css").string()), "http://h/a.css");
}

TEST_F(CSSStyleSheetTest, CssRulesIsASnapshotWithoutCharsetRules)
{
    sheet->append(CSSCharsetRule::create(sheet.get(), "utf-8"));
    appendStyleRule("a");
    // The charset rule is left out whichever way the flag is set, so two stored rules give a list
    // of one. Positions in this list can therefore differ from positions in the sheet.
    for (bool omit : { false, true }) {
        CountedPtr<CSSRuleList> rules = sheet->cssRules(omit);
        ASSERT_TRUE(rules);
        EXPECT_EQ(rules->length(), 1u);
        EXPECT_EQ(rules->item(1), nullptr);
    }
    // The list is a copy taken at the time of the call. The rule added next appears only in a
    // newly requested list.
    CountedPtr<CSSRuleList> before = sheet->cssRules();
    appendStyleRule("b");
    EXPECT_EQ(before->length(), 1u);
    EXPECT_EQ(sheet->cssRules()->length(), 2u);
    CountedPtr<CSSStyleSheet> loaded = CSSStyleSheet::create(owner.get(), String(), ParsedURL("http://h/s.css"), String());
    // With its owner still set, a sheet with this URL answers null instead of a list, so callers
    // must check before using the result. Once the owner is cleared the list is available.
    EXPECT_EQ(loaded->cssRules(), nullptr);
    loaded->clearOwnerNode();
    EXPECT_NE(loaded->cssRules(), nullptr);
}

TEST_F(CSSStyleSheetTest, InsertDeleteAndAddRule)
{
    appendStyleRule("a");
    appendStyleRule("b");
    struct Row {
        unsigned index;
        ExceptionCode code;
        unsigned answer;
        // The number of parser entries expected. The sheet starts with 2 rules and gains 2 from
        // each accepted insert, so it holds 6 when index 7 is tried; that index is refused before
        // any parsing.
        unsigned parses;
    } rows[] = { { 0, 0, 0, 1 }, { 2, 0, 2, 1 }, { 7, INDEX_SIZE_ERR, 0, 0 } };  // p, q appended each time
    for (const Row& row : rows) {
        // Starting from 99 shows that success writes 0 instead of leaving the old code in place.
        ExceptionCode ec = 99;
        unsigned calls = CSSParser::entryCallCount();
        EXPECT_EQ(sheet->insertRule("p { } q { }", row.index, ec), row.answer);
        EXPECT_EQ(ec, row.code) << row.index;
        EXPECT_EQ(CSSParser::entryCallCount() - calls, row.parses) << row.index;
    }
    ExceptionCode ec = 99;
    // The answer is -1 on success and on failure alike, so only the exception code tells them
    // apart.
    EXPECT_EQ(sheet->addRuleAt("p", "color: red", 0, ec), -1);
    EXPECT_EQ(ec, 0);
    EXPECT_EQ(sheet->addRuleAt("p", "color: red", 8, ec), -1);
    EXPECT_EQ(ec, INDEX_SIZE_ERR);
    EXPECT_EQ(sheet->addRule("p", "color: red", ec), -1);
    EXPECT_EQ(ec, 0);

    // Two rules from the start, two from each accepted insert, and one each from addRuleAt at 0
    // and from addRule make 8.
    EXPECT_EQ(sheet->length(), 8u);
    // This reference keeps the rule alive after its deletion, so its parent link can still be
    // examined.
    CountedPtr<StyleBase> last = sheet->item(1);
    // For deletion an index equal to the length is already out of range, as no rule stands there.
    sheet->deleteRule(8, ec);
    EXPECT_EQ(ec, INDEX_SIZE_ERR);
    sheet->deleteRule(1, ec);
    EXPECT_EQ(ec, 0);
    EXPECT_EQ(sheet->length(), 7u);
    EXPECT_EQ(static_cast<CSSRule*>(last.get())->parentStyleSheet(), nullptr);
}

TEST_F(CSSStyleSheetTest, MediaRuleInsertAndDelete)
{
    CSSMediaRule* media = appendMediaRule();
    CountedPtr<CSSStyleRule> held = CSSStyleRule::create(media, 0);
    media->cssRules()->append(held);
    ExceptionCode ec = 0;
    unsigned calls = CSSParser::entryCallCount();
    // The text is parsed once but adds nothing to the media rule's own list. The call reports a
    // syntax error, returns 0 and leaves the list at one rule.
    EXPECT_EQ(media->insertRule("a { }", 0, ec), 0u);
    EXPECT_EQ(ec, SYNTAX_ERR);
    EXPECT_EQ(CSSParser::entryCallCount() - calls, 1u);
    EXPECT_EQ(media->cssRules()->length(), 1u);
    ec = 0;
    // Index 2 lies beyond the single rule held, which gives an index error instead of the syntax
    // error.
    EXPECT_EQ(media->insertRule("a { }", 2, ec), 0u);
    EXPECT_EQ(ec, INDEX_SIZE_ERR);
    // Outside any sheet the parse has nowhere to put rules.
    CountedPtr<CSSMediaRule> loose = CSSMediaRule::create(nullptr, MediaList::create(), CSSRuleList::create());
    ec = 0;
    loose->insertRule("a { }", 0, ec);
    EXPECT_EQ(ec, SYNTAX_ERR);

    ec = 99;
    media->deleteRule(1, ec);
    EXPECT_EQ(ec, INDEX_SIZE_ERR);
    ec = 99;
    media->deleteRule(0, ec);
    // A successful delete here leaves the code untouched, unlike deleteRule() on a sheet, which
    // writes 0. Callers must set the code themselves before the call.
    EXPECT_EQ(ec, 99);
    EXPECT_EQ(media->cssRules()->length(), 0u);
    EXPECT_EQ(held->parentRule(), nullptr);
}

TEST_F(CSSStyleSheetTest, RuleListInsertAndDelete)
{
    CountedPtr<CSSRuleList> list = CSSRuleList::create();
    CountedPtr<CSSStyleRule> a = CSSStyleRule::create(sheet.get(), 0);
    CountedPtr<CSSStyleRule> b = CSSStyleRule::create(sheet.get(), 0);
    // A null rule and an index past the end are both ignored without an error. The return value is
    // 0 in those cases and also for a real insert at 0, so only the length shows what happened.
    EXPECT_EQ(list->insertRule(nullptr, 0), 0u);
    EXPECT_EQ(list->insertRule(a, 1), 0u);
    EXPECT_EQ(list->length(), 0u);
    EXPECT_EQ(list->insertRule(a, 0), 0u);
    EXPECT_EQ(list->insertRule(b, 0), 0u);
    EXPECT_EQ(list->item(0), b.get());
    EXPECT_EQ(list->item(1), a.get());
    list->append(nullptr);
    list->deleteRule(5);
    EXPECT_EQ(list->length(), 2u);
    list->deleteRule(0);
    // Deleting a rule from the list also clears its link to the sheet.
    EXPECT_EQ(b->parentStyleSheet(), nullptr);
    EXPECT_EQ(list->item(0), a.get());
}

// Every notification rebuilds the document's sheets, which parses a style element's text into
// its sheet again when the text changed (here it changes before each notification).
TEST_F(CSSStyleSheetTest, NotificationsReparseRegisteredSheets)
{
    CountedPtr<csstest::TestStyleElement> style = csstest::TestStyleElement::create(document.get());
    ExceptionCode ec = 0;
    style->appendChild(document->createTextNode("a { }"), ec);
    CountedPtr<csstest::TestStyleElement> empty = csstest::TestStyleElement::create(document.get());
    CountedPtr<Element> html = domtest::element(document.get(), "html");
    document->appendChild(html, ec);
    for (Element* child : { static_cast<Element*>(style.get()), static_cast<Element*>(empty.get()), owner.get() })
        html->appendChild(child, ec);
    CSSStyleSheet* registered = style->sheet();
    // This local string hides the helper text() for the rest of the test.
    String text("a { }");
    // A trailing blank changes the element's text but not its meaning. That is enough for the next
    // rebuild to parse it again, while an unchanged text would add nothing to the count.
    auto changeText = [&] {
        text.append(' ');
        static_cast<CharacterData*>(style->firstChild())->setData(text);
    };

    unsigned calls = CSSParser::entryCallCount();
    document->styleSheetsChanged();
    // Only the element with text costs a parse. The empty one still has its sheet listed, which is
    // why two sheets are expected after one parse.
    EXPECT_EQ(CSSParser::entryCallCount() - calls, 1u);
    ASSERT_EQ(document->styleSheets()->length(), 2u);
    EXPECT_EQ(document->styleSheets()->item(0), registered);
    EXPECT_EQ(document->styleSheets()->item(1), empty->sheet());
    EXPECT_TRUE(registered->useStrictParsingFlag());

    // insertRule parses once, then the rebuild parses the element's changed text.
    changeText();
    // The counter is read after the text change, so anything counted below comes from the insert
    // and the rebuild it sets off.
    calls = CSSParser::entryCallCount();
    registered->insertRule("b { }", 0, ec);
    EXPECT_EQ(CSSParser::entryCallCount() - calls, 2u);
    // Another sheet of the document: its own parse, then the element's text again.
    changeText();
    calls = CSSParser::entryCallCount();
    sheet->insertRule("b { }", 0, ec);
    EXPECT_EQ(CSSParser::entryCallCount() - calls, 2u);
    // A sheet whose owner let it go notifies nobody.
    CountedPtr<CSSStyleSheet> unowned = CSSStyleSheet::create(owner.get(), String(), ParsedURL(), String());
    unowned->clearOwnerNode();
    changeText();
    calls = CSSParser::entryCallCount();
    unowned->insertRule("b { }", 0, ec);
    // Only the insert's own parse is counted. The changed element text stays unparsed because no
    // rebuild was triggered.
    EXPECT_EQ(CSSParser::entryCallCount() - calls, 1u);

    // Media edits and rule declarations notify too.
    CSSMediaRule* media = appendMediaRule();
    // The media list has the media rule as parent, so its change can climb through the rule and
    // the sheet to the document.
    CountedPtr<MediaList> own = MediaList::create(media, "");
    changeText();
    calls = CSSParser::entryCallCount();
    own->appendMedium("", ec);
    EXPECT_EQ(ec, 0);
    // One entry is for the medium text, even though it is empty, and one for the rebuild.
    EXPECT_EQ(CSSParser::entryCallCount() - calls, 2u);
    CSSStyleRule* rule = appendStyleRule("c");
    changeText();
    calls = CSSParser::entryCallCount();
    rule->declaration()->setChanged();
    // Marking the declaration as changed parses nothing itself, so the single entry is the
    // rebuild.
    EXPECT_EQ(CSSParser::entryCallCount() - calls, 1u);

    // After the element leaves the tree, the next rebuild drops its sheet and only the empty
    // element's sheet remains.
    html->removeChild(style.get(), ec);
    document->styleSheetsChanged();
    EXPECT_EQ(document->styleSheets()->length(), 1u);
}

TEST_F(CSSStyleSheetTest, StyleNodesKeepDocumentOrder)
{
    ExceptionCode ec = 0;
    CountedPtr<Element> html = domtest::element(document.get(), "html");
    document->appendChild(html, ec);
    CountedPtr<csstest::TestStyleElement> first = csstest::TestStyleElement::create(document.get());
    CountedPtr<csstest::TestStyleElement> second = csstest::TestStyleElement::create(document.get());
    CountedPtr<csstest::TestStyleElement> third = csstest::TestStyleElement::create(document.get());
    // Put in out of order, one of them below another element.
    CountedPtr<Element> box = domtest::element(document.get(), "div");
    // The elements go in as third, second, first. The finished tree is first, then the box holding
    // second, then third, so neither insertion order nor a list of direct children would give the
    // expected result.
    html->appendChild(third, ec);
    html->insertBefore(box, third.get(), ec);
    box->appendChild(second, ec);
    html->insertBefore(first, box.get(), ec);
    const Vector<Node*>& nodes = document->styleSheetNodes();
    // Stops the test if the count is wrong, since the checks below index the vector directly.
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0], first.get());
    EXPECT_EQ(nodes[1], second.get());
    EXPECT_EQ(nodes[2], third.get());
}

}  // namespace
