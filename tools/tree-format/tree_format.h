// Text forms of the HTML tools: a DOM tree in the html5lib tree-construction test format, and the
// UTF-8 and escaped forms of strings.
#pragma once

#include <functional>
#include <string>

#include "platform/String.h"

class Node;

namespace treeformat {

// One "| " line per node below the root, indented two spaces a level: <tag>, name="value",
// "text", <!-- comment -->, <!DOCTYPE name "public" "system">, <![CDATA[text]]>.
std::string treeText(const Node* root);
// The same, with |suffix| of each node appended to the node's own line.
std::string treeText(const Node* root, const std::function<std::string(const Node*)>& suffix);

struct TreeSize {
    size_t elements = 0;
    size_t depth = 0;  // the deepest level, the root's children being level 0
};
// The elements below |root| and the deepest level, walked without recursion.
TreeSize treeSize(const Node* root);

String fromUTF8(const std::string&);
// "(null)" for the null string.
std::string toUTF8(const String&);
// UTF-8 with \n, \t and other control characters written as \xNN; "(null)" for the null string.
std::string escaped(const String&);

}  // namespace treeformat
