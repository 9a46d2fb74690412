// Each entry of the parser over a text that makes selectors, value lists, functions and rules, with
// each of its heap allocations refused in turn: the parse throws std::bad_alloc or completes, and
// what it had made on the way goes with the unwind (in the sanitizer build a leak fails the try).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>

#include "css/CSSMutableStyleDeclaration.h"
#include "css/CSSNames.h"
#include "css/CSSParser.h"
#include "css/CSSRule.h"
#include "css/CSSSelectorList.h"
#include "os/heap.h"
#include "tests/htmlparser/src/css/CSSObjectModelSupport.h"

namespace {

typedef csstest::DocumentSheetTest CSSParseRefusal;

struct Entry {
    const char* name;
    std::function<unsigned(CSSParser&, CSSStyleSheet*, Document*)> parse;  // how many it made
    unsigned whole;
};

const char16_t kSheet[] = u"@media screen { div > p.note, #main a:hover { color: rgb(1, 2, 3) } }\n"
                          u"@page :first { margin: 1px 2px }\n"
                          u"@font-face { font-family: \"Some Face\", serif; src: url(face.ttf) format(\"truetype\") }\n"
                          u"ul li + li ~ span[lang|=en] { background: url(a.png) no-repeat, url(b.png) repeat-x }";

const Entry kEntries[] = {
    { "sheet", [](CSSParser& parser, CSSStyleSheet* sheet, Document* document) {
         parser.parseSheet(sheet, String(kSheet));
         return sheet->length();
     }, 4 },
    { "rule", [](CSSParser& parser, CSSStyleSheet* sheet, Document* document) {
         return parser.parseRule(sheet, String(u"a.b > c:first-child, d e { width: calc(1px) }")) ? 1u : 0u;
     }, 1 },
    { "value", [](CSSParser& parser, CSSStyleSheet*, Document*) {
         CountedPtr<CSSMutableStyleDeclaration> declaration = CSSMutableStyleDeclaration::create();
         parser.parseValue(declaration.get(), CSSPropertyBackgroundImage, String(u"url(a.png), url(b.png)"), false);
         return declaration->length();
     }, 1 },
    { "selector", [](CSSParser& parser, CSSStyleSheet* sheet, Document* document) {
         CSSSelectorList selectors;
         parser.parseSelector(String(u"div > p.note, #main a:not(.x), ul li + li ~ span[lang|=en]"),
                              document, selectors);
         unsigned count = 0;
         for (const CSSSelector* s = selectors.first(); s; s = CSSSelectorList::next(s))
             ++count;
         return count;
     }, 3 },
};

// How one try ended, as the exit code of the process that made it.
enum Outcome { threw = 10, completedWhole, completedShort, completedUnrefused };

// One parse with allocation `skip` refused, in a process of its own, whose exit runs the
// sanitizer's leak check.
int tryInAProcess(const Entry& entry, CSSStyleSheet* sheet, Document* document, int skip)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (!child) {
        int outcome = threw;
        {
            CSSParser parser(true);
            OS::setHeapFailureOnThisThread(skip, false);
            try {
                outcome = entry.parse(parser, sheet, document) == entry.whole ? completedWhole : completedShort;
            } catch (const std::bad_alloc&) {
            }
            if (outcome != threw && OS::heapFailureArmedOnThisThread())
                outcome = completedUnrefused;
            OS::setHeapFailureOnThisThread(-1);
        }
        std::exit(outcome);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST_F(CSSParseRefusal, EveryEntryThrowsOrCompletesAndLeavesNothing)
{
    for (const Entry& entry : kEntries) {
        SCOPED_TRACE(entry.name);
        int refusals = 0;
        for (int skip = 0; skip < 2000; ++skip) {
            const int outcome = tryInAProcess(entry, sheet.get(), document.get(), skip);
            if (outcome == completedUnrefused)
                break;
            ASSERT_LT(skip, 1999) << "the parse asks for more allocations than the test tries";
            ++refusals;
            EXPECT_TRUE(outcome == threw || outcome == completedWhole)
                << "allocation " << skip << " refused: " << outcome << " (" << int(completedShort)
                << ": a shorter result; any other: a leak or a crash)";
        }
        EXPECT_GT(refusals, 0) << "a refusal reaches the parse";
    }
}

}  // namespace
