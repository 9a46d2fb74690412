// Byte-chosen object-model operations: rules in and out of sheets and media rules,
// declarations, media lists and selectors, with holders kept and dropped in any order.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "css/CSSCharsetRule.h"
#include "css/CSSFontFaceRule.h"
#include "css/CSSImportRule.h"
#include "css/CSSMediaRule.h"
#include "css/CSSMutableStyleDeclaration.h"
#include "css/CSSNames.h"
#include "css/CSSRuleList.h"
#include "css/CSSSelectorList.h"
#include "css/CSSStyleRule.h"
#include "css/MediaList.h"
#include "css/StyleSheetList.h"
#include "dom/Text.h"
#include "tests/htmlparser/src/css/CSSObjectModelSupport.h"

namespace {

// Reads the fuzzer's bytes in order without owning them. Past the end byte() gives 0, so an
// operation begun on the last byte still finishes, and the main loop stops at its next atEnd()
// check.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_position >= m_size; }
    unsigned byte() { return m_position < m_size ? m_data[m_position++] : 0; }
    String text()
    {
        // The first byte sets the length, 0 to 11, and each later one picks from ten characters
        // that matter to CSS syntax. The bytes 14, 13, 24 give length 2, then '@' and '{', so the
        // text is "@{".
        unsigned length = byte() % 12;
        String result("");
        for (unsigned i = 0; i < length; ++i)
            result.append(static_cast<char>(" ,a@{}:;*!"[byte() % 10]));
        return result;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};

// Lends a pointer that the pool still owns. An empty pool gives null and uses up no byte, so the
// meaning of the following bytes depends on which pools are filled.
template <typename T>
T* pick(std::vector<CountedPtr<T>>& pool, Input& in)
{
    return pool.empty() ? nullptr : pool[in.byte() % pool.size()].get();
}

// Gives up one reference only. The object lives on while another pool, a parent or an owner holds
// it, which is how holders come to disappear in varying orders.
template <typename T>
void drop(std::vector<CountedPtr<T>>& pool, Input& in)
{
    if (!pool.empty())
        pool.erase(pool.begin() + in.byte() % pool.size());
}

// Builds a chain of one to eight selectors. Each new one takes the chain so far as its tag
// history, so the bare selector made first ends up at the tail and the returned head owns all the
// rest.
std::unique_ptr<CSSSelector> selectorChain(Input& in)
{
    auto head = std::make_unique<CSSSelector>();
    unsigned length = in.byte() % 8;
    for (unsigned i = 0; i < length; ++i) {
        auto next = std::make_unique<CSSSelector>();
        next->setMatch(static_cast<CSSSelector::Match>(in.byte() % 13));
        next->setValue(InternedString("v"));
        if (in.byte() % 2)
            next->setAttribute(anyQualifiedName());
        next->setRelation(static_cast<CSSSelector::Relation>(in.byte() % 5));
        next->setTagHistory(std::move(head));
        head = std::move(next);
    }
    return head;
}

void run(Input& in)
{
    // Declared before the pools and so destroyed after them, unless case 16 has let go of it
    // earlier.
    CountedPtr<Document> document = domtest::TestHTMLDocument::create();
    // Nothing adds to this pool or to the style elements later on. Once case 15 has emptied them,
    // case 14 does nothing and case 0 turns to the document's own sheet.
    std::vector<CountedPtr<Element>> elements { domtest::element(document.get(), "p") };
    // Sheets belong to style elements, which let go of them, or to the document.
    std::vector<CountedPtr<csstest::TestStyleElement>> styles { csstest::TestStyleElement::create(document.get()) };
    std::vector<CountedPtr<CSSStyleSheet>> sheets;
    std::vector<CountedPtr<CSSRule>> rules;
    std::vector<CountedPtr<CSSMutableStyleDeclaration>> declarations;
    std::vector<CountedPtr<MediaList>> lists;
    std::vector<CountedPtr<CSSRuleList>> ruleLists;
    // Nothing reads this code: an operation that is refused just lets the loop go on.
    ExceptionCode ec = 0;
    while (!in.atEnd()) {
        // The sheet and the rule are borrowed for this turn only. Case 17 may release either,
        // which is allowed because neither is used again after the drop.
        CSSStyleSheet* sheet = pick(sheets, in);
        CSSRule* rule = pick(rules, in);
        // The cast gives both arms one type. The parent is null while the chosen pool is empty, so
        // rules are also made without any parent.
        StyleBase* parent = in.byte() % 2 ? static_cast<StyleBase*>(sheet) : rule;
        switch (in.byte() % 20) {
        case 0:
            // A style element hands out the same sheet each time, so the pool may hold one sheet
            // several times. With neither a style element nor the document left, nothing is added.
            if (csstest::TestStyleElement* owner = pick(styles, in))
                sheets.push_back(owner->sheet());
            else if (document)
                sheets.push_back(document->elementSheet());
            break;
        case 1: {
            CountedPtr<CSSStyleRule> style = CSSStyleRule::create(parent, 0);
            std::vector<std::unique_ptr<CSSSelector>> selectors;
            selectors.push_back(selectorChain(in));
            auto list = std::make_unique<CSSSelectorList>();
            list->adoptSelectorVector(selectors);
            style->adoptSelectorList(std::move(list));
            // The declaration gets the rule as its parent and also enters its own pool, so case 17
            // can drop the rule while case 11 goes on working with the declaration.
            style->setDeclaration(CSSMutableStyleDeclaration::create(style.get(), nullptr, 0));
            declarations.push_back(style->declaration());
            rules.push_back(style);
            break;
        }
        case 2:
            rules.push_back(CSSMediaRule::create(parent, MediaList::create(), CSSRuleList::create()));
            break;
        case 3:
            rules.push_back(CSSImportRule::create(parent, in.text(), in.byte() % 2 ? MediaList::create() : nullptr));
            break;
        case 4:
            // Both arms are converted to the base pointer because a conditional needs one common
            // type.
            rules.push_back(in.byte() % 2 ? CountedPtr<CSSRule>(CSSCharsetRule::create(parent, in.text()))
                                          : CountedPtr<CSSRule>(CSSFontFaceRule::create(parent)));
            break;
        case 5:
            // The rule need not have been created with this sheet as its parent, and it may be
            // appended more than once.
            if (sheet && rule)
                sheet->append(rule);
            break;
        case 6:
            // Media rules are not nested, so no rule list holds its own rule.
            if (CSSRule* nested = pick(rules, in); rule && rule->isMediaRule() && !nested->isMediaRule())
                static_cast<CSSMediaRule*>(rule)->cssRules()->append(nested);
            break;
        case 7:
            if (sheet) {
                // Positions run from 0 to 3 whatever the sheet's length, so some lie past its end.
                if (in.byte() % 2)
                    sheet->deleteRule(in.byte() % 4, ec);
                else
                    sheet->insertRule(in.text(), in.byte() % 4, ec);
            }
            break;
        case 8:
            if (rule && rule->isMediaRule()) {
                CSSMediaRule* media = static_cast<CSSMediaRule*>(rule);
                if (in.byte() % 2)
                    media->deleteRule(in.byte() % 4, ec);
                else
                    media->insertRule(in.text(), in.byte() % 4, ec);
            }
            break;
        case 9:
            if (rule) {
                rule->cssText();
                rule->parentStyleSheet();
                rule->parentRule();
                rule->baseURL();
            }
            if (sheet) {
                sheet->baseURL();
                sheet->completeURL(in.text());
                // The list is kept apart from its sheet, so case 10 can still change it after the
                // sheet has left its pool.
                if (CountedPtr<CSSRuleList> list = sheet->cssRules())
                    ruleLists.push_back(list);
            }
            break;
        case 10:
            // This pool is filled in case 9 alone, with the lists of sheets, so a media rule
            // inserted here does not land in its own list. With no rules in the pool, the null
            // from pick is passed on.
            if (CSSRuleList* list = pick(ruleLists, in)) {
                list->deleteRule(in.byte() % 4);
                list->insertRule(pick(rules, in), in.byte() % 4);
            }
            break;
        case 11:
            if (CSSMutableStyleDeclaration* style = pick(declarations, in)) {
                // The record lives on the stack for this turn. It is either handed over as an
                // array of one or lends its id to the removal.
                CSSProperty record(firstCSSProperty + in.byte() % 255, csstest::px(in.byte()), in.byte() % 2, 0,
                                   in.byte() % 2);
                if (in.byte() % 2)
                    style->addParsedProperties(&record, 1);
                else
                    style->removeProperty(record.id(), ec);
                style->getPropertyValue(firstCSSProperty + in.byte() % 255);
                style->cssText();
                style->setCssText(in.text(), ec);
                style->getCssTextProperty(in.text());
                style->setChanged();
                // One byte value in four makes a copy, and so does the 0 read after the input has
                // run out.
                if (in.byte() % 4 == 0)
                    declarations.push_back(style->copy());
            }
            break;
        case 12:
            lists.push_back(in.byte() % 2 ? MediaList::create() : MediaList::create(parent, in.text()));
            break;
        case 13:
            if (MediaList* list = pick(lists, in)) {
                // The text is read before the byte that selects the operation, and that order is
                // part of how an input is laid out.
                String text = in.text();
                unsigned what = in.byte() % 3;
                if (what == 0)
                    list->setMediaText(text, ec);
                else if (what == 1)
                    list->appendMedium(text, ec);
                else
                    list->deleteMedium(text, ec);
                list->mediaText();
            }
            break;
        case 14:
            // The declaration can stay in the pool after case 15 has dropped its element.
            if (Element* element = pick(elements, in))
                declarations.push_back(element->inlineStyleDeclaration());
            break;
        case 15:
            if (in.byte() % 2)
                drop(elements, in);
            else
                drop(styles, in);
            break;
        case 16:
            // Only this reference goes; elements and sheets may still be in their pools. Repeating
            // it changes nothing, and case 0 checks for the null.
            document = nullptr;
            break;
        case 17:
            if (in.byte() % 2)
                drop(rules, in);
            else
                drop(sheets, in);
            break;
        case 18:
            if (in.byte() % 2)
                drop(declarations, in);
            else
                drop(lists, in);
            break;
        case 19:
            // The style element keeps its sheet after this, and its destructor calls
            // clearOwnerNode() again, so the call has to bear repetition.
            if (sheet)
                sheet->clearOwnerNode();
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The fuzzer calls this function many times in one process, while the start-up must run once.
    // The objects of a run are released when run returns, but the start-up state stays for the
    // next input.
    static bool started = false;
    if (!started) {
        domtest::startUp();
        started = true;
    }
    Input in(data, size);
    run(in);
    return 0;
}
