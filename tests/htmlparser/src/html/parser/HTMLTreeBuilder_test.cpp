// Golden trees of the tree builder: each case is parsed in pieces of 1, 2, 7 and 65536 code units
// and must give the same tree.
#include "TreeBuilderTestSupport.h"

namespace treetest {
namespace {

// One row of the table, and the parameter of one test instance. Markup and tree are plain C
// strings, so neither can hold a zero unit. The name serves only to identify the row in a failure
// message.
struct TreeCase {
    const char* name;
    const char* markup;
    // Switches the content model on for the parse. The markup "<table><tr>z<td>y</table>" stands
    // in the table both ways: switched on, a tbody is implied and "z" moves in front of the table;
    // switched off, "z" stays inside the tr.
    bool contentModel;
    // Strict instead of quirks mode. It decides, for example, whether a table closes an open p or
    // nests in it, and whether "</br>" makes a br or nothing.
    bool strict;
    // One node to a line: "| ", two spaces for each level, then the node, with text in quotes and
    // attributes on lines of their own one level below their element. The whole string is
    // compared, so spaces and the last line break count too.
    const char* tree;
};

// The repair rows are easiest to read as moves. For "<b>1<p>2</b>3</p>" the end tag finds the p
// inside the b: the b keeps "1", the p moves out beside it, "2" is wrapped in a new b inside the
// p, and "3" follows in the p without a b. A td stops this, so in the barrier row "</b>" leaves
// "b" and "c" as two texts side by side. Closing a div reopens an i that was open in it, while
// closing a td does not.
const TreeCase treeCases[] = {
    // Without the content-model switch nothing is implied but the final html element.
    { "plain text lands at the root", "hello", false, false, "| \"hello\"\n| <html>\n" },
    { "p closes an open p", "<p>a<p>b", false, false, "| <p>\n|   \"a\"\n| <p>\n|   \"b\"\n" },
    { "table keeps p open in quirks mode", "<p>a<table><p>b</table>", false, false,
      "| <p>\n|   \"a\"\n|   <table>\n|     <p>\n|       \"b\"\n" },
    { "table closes p in strict mode", "<p>a<table><p>b</table>", false, true,
      "| <p>\n|   \"a\"\n| <table>\n|   <p>\n|     \"b\"\n" },
    { "dd and dt close each other", "<dl><dt>a<dd>b<dt>c</dl>", false, false,
      "| <dl>\n|   <dt>\n|     \"a\"\n|   <dd>\n|     \"b\"\n|   <dt>\n|     \"c\"\n" },
    { "li closes li", "<ul><li>a<li>b</ul>", false, false,
      "| <ul>\n|   <li>\n|     \"a\"\n|   <li>\n|     \"b\"\n" },
    { "end tag behind a block changes nothing", "<span>a<div>b</span>c</div>", false, false,
      "| <span>\n|   \"a\"\n|   <div>\n|     \"b\"\n|     \"c\"\n" },
    { "stray p end tag makes an empty p", "<p>a</p></p>x", false, false,
      "| <p>\n|   \"a\"\n| <p>\n| \"x\"\n" },
    { "br end tag in quirks mode is a br", "</br>", false, false, "| <br>\n" },
    { "br end tag in strict mode is nothing", "</br>", false, true, "| <html>\n" },
    { "end tag of an element not open", "<div>a</span>b</div>", false, false, "| <div>\n|   \"a\"\n|   \"b\"\n" },
    { "body end tag closes down to it", "<div><body><i>a</body>b", false, false,
      "| <div>\n|   <head>\n|   <body>\n|     <i>\n|       \"a\"\n|   \"b\"\n" },
    { "noframes makes no element", "<div><noframes>a</noframes>b</div>", false, false,
      "| <div>\n|   \"a\"\n|   \"b\"\n" },
    { "noembed content is dropped", "<noembed><b>a</b></noembed>c", false, false, "| <noembed>\n| \"c\"\n" },
    { "noscript content is markup", "<noscript><b>a</b></noscript>", false, false,
      "| <noscript>\n|   <b>\n|     \"a\"\n" },
    { "nested form is dropped", "<form a=1><form b=2><input></form>", false, false,
      "| <form>\n|   a=\"1\"\n|   <input>\n" },
    { "form in a table is a leaf", "<table><form><tr><td><input></table>", false, false,
      "| <table>\n|   <form>\n|   <tr>\n|     <td>\n|       <input>\n" },
    { "second doctype is ignored", "<!DOCTYPE html><html><!DOCTYPE x><p>", false, false,
      "| <!DOCTYPE html>\n| <html>\n|   <p>\n" },
    { "isindex before the body", "<isindex prompt=Q><body>x", false, false,
      "| <html>\n|   <head>\n|   <div>\n|     <hr>\n|     \"Q \"\n|     <isindex>\n|       prompt=\"Q\"\n"
      "|       type=\"khtml_isindex\"\n|     <hr>\n|   <body>\n|     \"x\"\n" },
    { "second head is dropped", "<head><title>t</title></head><div><head id=h></div>", false, false,
      "| <head>\n|   <title>\n|     \"t\"\n| <div>\n" },
    { "frameset before content hides the body", "<body><frameset><frame></frameset><body>", false, false,
      "| <html>\n|   <head>\n|   <body>\n|     style=\"display:none\"\n|   <frameset>\n|     <frame>\n" },
    { "frameset after body text is dropped", "<html><body>x</body><frameset>", false, false,
      "| <html>\n|   <head>\n|   <body>\n|     \"x\"\n" },
    // Formatting repair.
    { "b end tag across a p", "<body><b>1<p>2</b>3</p>", false, false,
      "| <html>\n|   <head>\n|   <body>\n|     <b>\n|       \"1\"\n|     <p>\n|       <b>\n|         \"2\"\n"
      "|       \"3\"\n" },
    { "formatting inside the p is reopened", "<body><b>1<p>2<i>x</b>3</p>", false, false,
      "| <html>\n|   <head>\n|   <body>\n|     <b>\n|       \"1\"\n|     <p>\n|       <b>\n|         \"2\"\n"
      "|         <i>\n|           \"x\"\n|       <i>\n|         \"3\"\n|     <i>\n" },
    { "table is a repair barrier", "<body><b>a<table><tr><td>b</b>c</table>", false, false,
      "| <html>\n|   <head>\n|   <body>\n|     <b>\n|       \"a\"\n|       <table>\n|         <tr>\n"
      "|           <td>\n|             \"b\"\n|             \"c\"\n" },
    { "div end tag reopens i after the div", "<div><i>a</div>b", false, false,
      "| <div>\n|   <i>\n|     \"a\"\n| <i>\n|   \"b\"\n" },
    { "td end tag does not reopen i", "<td><i>a</td>b", false, false, "| <td>\n|   <i>\n|     \"a\"\n| \"b\"\n" },
    { "repair moves the p out of the b", "<div><b><p id=x>a</b></div>", false, false,
      "| <div>\n|   <b>\n|   <p>\n|     id=\"x\"\n|     <b>\n|       \"a\"\n" },
    // One pass per block: each div moves beside the em clone that held it, its content wrapped
    // in a new clone.
    { "em end tag across nested divs", "<body><em>a<div>b<div>c<div>d<span>e</em>f", false, false,
      "| <html>\n|   <head>\n|   <body>\n|     <em>\n|       \"a\"\n|     <div>\n|       <em>\n|         \"b\"\n"
      "|       <div>\n|         <em>\n|           \"c\"\n|         <div>\n|           <em>\n|             \"d\"\n"
      "|             <span>\n|               \"e\"\n|           \"f\"\n" },
    { "formatting between the divs is cloned in each pass", "<body><b>1<div>2<i>3<div>4<u>5<div>6</b>7", true,
      false,
      "| <html>\n|   <head>\n|   <body>\n|     <b>\n|       \"1\"\n|     <div>\n|       <b>\n|         \"2\"\n"
      "|         <i>\n|           \"3\"\n|       <i>\n|         <div>\n|           <b>\n|             \"4\"\n"
      "|             <u>\n|               \"5\"\n|           <u>\n|             <div>\n|               <b>\n"
      "|                 \"6\"\n|               \"7\"\n" },
    // Content-model switch on.
    { "text before markup implies html head body", "x<p>y", true, false,
      "| <html>\n|   <head>\n|   <body>\n|     \"x\"\n|     <p>\n|       \"y\"\n" },
    { "text refused by a table goes in front", "<table>t<td>x</table>", true, false,
      "| <html>\n|   <head>\n|   <body>\n|     \"t\"\n|     <table>\n|       <tbody>\n|         <tr>\n"
      "|           <td>\n|             \"x\"\n" },
    { "second body adds missing attributes", "<p>x<body a=1 b=2><body a=3 c=4>", true, false,
      "| <html>\n|   <head>\n|   <body>\n|     a=\"1\"\n|     b=\"2\"\n|     c=\"4\"\n|     <p>\n|       \"x\"\n" },
    { "title refused in the body goes to the head", "text<title>t</title>", true, false,
      "| <html>\n|   <head>\n|     <title>\n|       \"t\"\n|   <body>\n|     \"text\"\n" },
    { "text in a row goes in front of the table", "<table><tr>z<td>y</table>", true, false,
      "| <html>\n|   <head>\n|   <body>\n|     \"z\"\n|     <table>\n|       <tbody>\n|         <tr>\n"
      "|           <td>\n|             \"y\"\n" },
    { "the same markup with the switch off", "<table><tr>z<td>y</table>", false, false,
      "| <table>\n|   <tr>\n|     \"z\"\n|     <td>\n|       \"y\"\n" },
    { "meta after the body opened goes to the head", "<body>a<meta name=m>b", true, false,
      "| <html>\n|   <head>\n|     <meta>\n|       name=\"m\"\n|   <body>\n|     \"a\"\n|     \"b\"\n" },
    { "second html adds missing attributes", "<html a=1><body>x<html a=2 b=3>", true, false,
      "| <html>\n|   a=\"1\"\n|   b=\"3\"\n|   <head>\n|   <body>\n|     \"x\"\n" },
};

// Adds the table row as a parameter to the shared fixture. It needs a class of its own because
// googletest wants one fixture class per suite, and TreeBuilderTest already names the suite of the
// plain tests.
class TreeCases : public TreeBuilderTest, public ::testing::WithParamInterface<TreeCase> {};

// Guards against parser state that gets lost between two writes. A difference at one size only
// points to such a loss, while the same difference at all four points to the tree building itself
// or to the expected tree.
TEST_P(TreeCases, SameTreeAtEveryChunkSize)
{
    const TreeCase& tree = GetParam();
    // Size 2 turns "<p>a<p>b" into "<p", ">a", "<p", ">b", which parts each name from its bracket;
    // size 7 leaves only "b" for a second write. The last size is longer than any markup in the
    // table, so it gives a single write.
    for (const size_t chunk : { 1, 2, 7, 65536 }) {
        // The options go by position: content model, strict, chunk. The first two are both bool,
        // so swapping them would still compile and quietly test the wrong mode. Each pass parses
        // into a new document, so nothing carries over from the size before.
        CountedPtr<HTMLDocument> document = parseDocument(tokenizertest::wide(tree.markup),
                                                          { tree.contentModel, tree.strict, chunk });
        // EXPECT rather than ASSERT lets the remaining sizes run after a mismatch, and the message
        // then shows which of them differ.
        EXPECT_EQ(treeOf(document.get()), tree.tree) << tree.name << ", chunk " << chunk;
    }
}

// Makes one test instance per row, so a new row needs no further registration. Instances are
// numbered by their place in the table, starting at 0, so inserting a row in the middle renumbers
// the later ones; a test filter that picks a row by number must then change as well.
INSTANTIATE_TEST_SUITE_P(Golden, TreeCases, ::testing::ValuesIn(treeCases));

}  // namespace
}  // namespace treetest
