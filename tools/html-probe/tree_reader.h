// Builds a tree written in the html5lib tree-construction test format into an HTML document the
// way the tree builder does: elements from the factory marked as made by the parser, all
// attributes installed at once before the parser's add, children parsing finished after them.
#pragma once

#include <string>
#include <vector>

class HTMLDocument;

// False with a message for a line that is not in the format; each child the parser's add
// refused is reported as "refused <tag>".
bool buildTree(const std::string& text, HTMLDocument*, std::vector<std::string>& refusals, std::string& error);
