// End to end: pages whose scripts change the document through the operations that follow text,
// attributes and class names, and read what the document answers afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_run.h"

namespace {

using lumohosttest::alertLine;
using lumohosttest::reportLines;

const std::string pages = LUMO_HOST_PAGES;

std::string getElementByIdLine(const std::string& id) {
    return R"({"slot":0,"name":"getElementById","object":"document","args":[")" + id + R"("]})";
}

struct PageCase {
    const char* page;
    std::vector<std::string> reports;
};

TEST(LumoHostDomUpdates, PagesReadWhatTheirChangesLeft) {
    const PageCase cases[] = {
        // The body's own on-event rows: set, kept while the text stands, changed, removed.
        {"body-handlers-follow.html",
         {alertLine("onbeforeunload:null,a(),true,b(),null|onhashchange:null,a(),true,b(),null|"
                    "onmessage:null,a(),true,b(),null|onoffline:null,a(),true,b(),null|"
                    "ononline:null,a(),true,b(),null|onresize:null,a(),true,b(),null|"
                    "onstorage:null,a(),true,b(),null|onunload:bye(1),a(),true,b(),null"),
          alertLine("grow()|shrink()|null")}},
        {"title-fragment.html",
         {alertLine("old-0-1-2|1|4|0"), alertLine("2009|2004"), alertLine("2|2009"), getElementByIdLine("list"),
          alertLine("1|5|5")}},
        {"normalize-runs.html",
         {getElementByIdLine("d"), alertLine("[abc],<B>[xy]</>,<I></>,[z]|true"), alertLine("3|1|pqr|pqr"),
          alertLine("1|5000|012345678901")}},
        // Every change of the tree or of ids and names, and every collection answer read before it.
        {"collection-caches.html",
         {getElementByIdLine("box"), getElementByIdLine("f"),
          R"({"slot":0,"name":"write","object":"document","args":["<img name=\"qx\"><span id=\"qy\"></span>"]})",
          alertLine("every answer as walked")}},
        {"class-names.html",
         {alertLine("a:ab,ba,abd,inner|a_b:ab,ba,abd|b_a:ab,ba,abd|a_a_b:ab,ba,abd|_a_c_:ab,abd|a_z:-|A:cap|"
                    "d_c_b_a:abd|:-|__:-"),
          alertLine("m0,m1,m2|m0,m1|-")}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.page);
        RUN_PAGE(run, pages + "/" + c.page);
        EXPECT_EQ(reportLines(run), c.reports);
    }
}

}  // namespace
