#pragma once
// What an opened screenplay text holds, for tests that open one file two ways and expect the two
// texts alike: each paragraph's text, element, style sheet and format, the stretches of one
// character format, the laid-out lines and the pages; and random scripts to open.

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVStyleSheetID.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCPageLines.h"
#include "xml/Text/KVXMLText.h"

class KVSPText;

namespace xmltest {

// Reads every paragraph on its own, not in one bulk step, however the test ends.
class ParagraphByParagraph {
public:
    ParagraphByParagraph() { KVXMLText::SetReadsInBulk(false); }
    ~ParagraphByParagraph() { KVXMLText::SetReadsInBulk(true); }
    ParagraphByParagraph(const ParagraphByParagraph&) = delete;
    ParagraphByParagraph& operator=(const ParagraphByParagraph&) = delete;
};

// Reads every note, body and title page into a text as the file is read, however the test ends.
class DefersNothing {
public:
    DefersNothing() { KVXMLText::SetDefersPlainTexts(false); }
    ~DefersNothing() { KVXMLText::SetDefersPlainTexts(true); }
    DefersNothing(const DefersNothing&) = delete;
    DefersNothing& operator=(const DefersNothing&) = delete;
};

// One paragraph as the opened text holds it.
struct ParagraphState {
    std::string text;
    std::string element;
    KVStyleSheetID styleSheet;
    KVParagraphDesc format;
    bool operator==(const ParagraphState&) const = default;
};

// A stretch of units of one character format.
struct RunState {
    std::int64_t start = 0;
    std::int64_t end = 0;
    KVFontDesc format;
    bool operator==(const RunState&) const = default;
};

// For readable failures: what tells paragraphs and runs apart.
void PrintTo(const ParagraphState& paragraph, std::ostream* out);
void PrintTo(const RunState& run, std::ostream* out);

struct TextState {
    std::vector<ParagraphState> paragraphs;
    std::vector<RunState> runs;
    std::vector<ScriptTesting::SCPlacedLine> lines;
    int pages = 0;
    KVGenericRange<int> selection{0, 0};
};

// The text's state, its pages laid out.
TextState StateOf(KVSPText& text);
// Expects every part of the two states alike.
void ExpectSameState(const TextState& read, const TextState& expected);

// Random paragraphs of every element.
std::vector<ScriptTesting::SCParagraph> RandomParagraphs(std::mt19937& random, int count);
// Random character formats over the text: runs of bold, italic and underline, sizes and colours
// over ranges that often take in paragraph breaks (a break formatted apart from the run before
// it) and whole paragraphs.
void FormatAtRandom(KVSPText& text, std::mt19937& random, int changes);

}  // namespace xmltest
