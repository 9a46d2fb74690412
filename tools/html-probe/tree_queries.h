// The commands html-probe answers about a built tree, one answer each: a list as "length N" and
// "INDEX <start tag>" lines, an element as its start tag, "null", "code N", or an escaped string.
#pragma once

class HTMLDocument;

// Answers the commands in argv in turn; false (after the answers so far) at one it does not know
// or one that lacks its arguments.
bool answerCommands(HTMLDocument*, int argc, char** argv);
