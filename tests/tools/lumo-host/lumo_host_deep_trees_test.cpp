// End to end: deep trees that a page builds by writing, by innerHTML and by cloneNode(true) come
// out whole, and the live node lists read around them answer the tree of the moment.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host_run.h"

namespace {

using lumohosttest::reportLines;

// The page's alert reports, without its write reports.
std::vector<std::string> alerts(const lumohosttest::HostRun& run) {
    std::vector<std::string> found;
    for (const std::string& line : reportLines(run)) {
        if (line.find(R"("name":"alert")") != std::string::npos)
            found.push_back(line);
    }
    return found;
}

// Writes a page whose one script first defines `shape(root)`: the count of each tag below the
// root and the depth of its deepest element.
std::string writeShapePage(const std::string& name, const std::string& script) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path)
        << "<html><body><script>"
           "function shape(root) {"
           "  var counts = {}, deepest = 0, stack = [[root, 0]];"
           "  while (stack.length) {"
           "    var entry = stack.pop();"
           "    if (entry[1] > deepest) deepest = entry[1];"
           "    for (var c = entry[0].firstChild; c; c = c.nextSibling)"
           "      if (c.nodeType == 1) { counts[c.tagName] = (counts[c.tagName] || 0) + 1; stack.push([c, entry[1] + 1]); }"
           "  }"
           "  var parts = [];"
           "  for (var tag in counts) parts.push(tag + ':' + counts[tag]);"
           "  return parts.sort().join(',') + ' depth ' + deepest;"
           "}"
        << script << "</script></body></html>";
    return path;
}

// Lists read before, between and after deep changes: each read answers the tree as it is then,
// also for a list whose root a deep chain was moved under by insertBefore (which tells no list)
// before a change at the chain's bottom.
TEST(LumoHostDeepTrees, NodeListsFollowDeepWrites) {
    RUN_PAGE(run, writeShapePage("deep-lists.html",
        "var spans = document.getElementsByTagName('span'), kids = document.body.childNodes;"
        "var seen = [spans.length, kids.length];"
        "var s = ''; for (var i = 0; i < 3000; i++) s += '<span>';"
        "document.write(s);"
        "seen.push(spans.length, kids.length, spans[2999].parentNode === spans[2998]);"
        "var inner = spans[1000].getElementsByTagName('span'), innerKids = spans[2999].childNodes;"
        "seen.push(inner.length, innerKids.length);"
        "spans[2999].appendChild(document.createElement('span'));"
        "seen.push(spans.length, inner.length, innerKids.length, innerKids[0] === spans[3000]);"
        "spans[1500].parentNode.removeChild(spans[1500]);"
        "seen.push(spans.length, inner.length);"
        "var holder = document.createElement('div'); document.body.appendChild(holder);"
        "holder.appendChild(document.createElement('i'));"
        "var held = holder.getElementsByTagName('span'); seen.push(held.length);"
        "var chain = document.createElement('span'), d = chain;"
        "for (var i = 0; i < 2000; i++) d = d.appendChild(document.createElement('span'));"
        "holder.insertBefore(chain, holder.firstChild);"
        "d.appendChild(document.createElement('span'));"
        "seen.push(held.length, shape(holder));"
        "alert(seen.join('|')); document.body.removeChild(holder); spans[0].parentNode.removeChild(spans[0])"));
    EXPECT_EQ(alerts(run), std::vector<std::string>{lumohosttest::alertLine(
        "0|1|3000|1|true|1999|0|3001|2000|1|true|1500|499|0|2002|I:1,SPAN:2002 depth 2002")});
}

// innerHTML of deep markup (inline elements, and anchors closed and bold reopened at each step)
// and a copy of a deep chain keep every element at its depth.
TEST(LumoHostDeepTrees, DeepInnerHTMLAndClonesKeepTheirShape) {
    const struct {
        const char* name;
        const char* script;
        const char* shape;
    } cases[] = {
        {"inner-spans", "var s = ''; for (var i = 0; i < 20000; i++) s += '<span>'; document.body.innerHTML = s;"
                        "alert(shape(document.body)); document.body.innerHTML = ''",
         "SPAN:20000 depth 20000"},
        {"inner-anchor-bold", "var s = ''; for (var i = 0; i < 3000; i++) s += '<a><b>'; document.body.innerHTML = s;"
                              "alert(shape(document.body)); document.body.innerHTML = ''",
         "A:3000,B:5999 depth 3001"},
        {"clone-chain", "var chain = document.createElement('div'), d = chain;"
                        "for (var i = 0; i < 10000; i++) { d = d.appendChild(document.createElement(i % 2 ? 'p' : 'div'));"
                        "  d.appendChild(document.createTextNode('t')); }"
                        "var copy = chain.cloneNode(true);"
                        "alert(shape(copy) + ' ' + copy.getElementsByTagName('p').length + ' ' + (copy.firstChild !== chain.firstChild))",
         "DIV:5000,P:5000 depth 10000 5000 true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RUN_PAGE(run, writeShapePage(std::string(c.name) + ".html", c.script));
        EXPECT_EQ(alerts(run), std::vector<std::string>{lumohosttest::alertLine(c.shape)});
    }
}

}  // namespace
