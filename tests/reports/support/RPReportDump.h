#pragma once
// The text of a report as its reader sees it: one line per paragraph with its text (tabs shown as
// "|"), its indents, its tab stops and the font of its first character.

#include <string>
#include <vector>

class KVFolioText;

namespace ReportTesting {

struct RPParagraph {
    std::string text;
    int leftIndent = 0;
    int firstIndent = 0;
    std::vector<int> rightTabs;  // positions of the right tab stops, left to right
    std::vector<int> leftTabs;
    std::string font;
    int size = 0;
    int style = 0;
};

std::vector<RPParagraph> Dump(KVFolioText& text);
// The paragraph texts alone.
std::vector<std::string> Texts(KVFolioText& text);

}  // namespace ReportTesting
