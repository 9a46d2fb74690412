// html-probe commands about single elements: an object's decoded data, an anchor's URL parts and
// a script's texts. Each prints its answers and returns the exit status.
#pragma once

#include <string>
#include <vector>

int runObjectData(int argc, char** argv);
int runAnchor(int argc, char** argv);
int runScript(int argc, char** argv);

// Log lines sent through the document side's log seam, recorded from install on.
struct SentLogLine {
    int level;
    int line;
    std::string text;
};
void recordHostLog();
std::vector<SentLogLine> takeSentLogLines();
void printSentLogLines();
