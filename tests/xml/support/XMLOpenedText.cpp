/*
 * Takes a snapshot of a screenplay text that can be compared after the text has changed or gone,
 * and makes random scripts and formats to take snapshots of. StateOf walks the paragraphs, then
 * the style runs, then lays out the pages, and ExpectSameState compares two such snapshots part by
 * part. The random helpers draw from the caller's generator, so the order of calls on it decides
 * what they produce.
 */
#include "tests/xml/support/XMLOpenedText.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Graphics/KVColor.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "script/Elements/KVElement.h"
#include "script/Text/KVSPText.h"

namespace xmltest {

// The test library finds this by the argument's namespace, so it has to stay in the namespace of
// the type it prints.
void PrintTo(const ParagraphState& paragraph, std::ostream* out) {
    *out << paragraph.element << " \"" << paragraph.text << "\" style sheet "
         << paragraph.styleSheet.GetStyleID() << "/" << paragraph.styleSheet.GetParagraphStyleID();
}

void PrintTo(const RunState& run, std::ostream* out) {
    *out << "[" << run.start << ", " << run.end << ") " << run.format.GetName() << " " << run.format.GetSize()
         << " style " << run.format.GetStyle() << " of " << run.format.GetValidStyles();
}

TextState StateOf(KVSPText& text) {
    TextState state;
    const int length = text.GetTextLength();
    // A range's end is taken as the place of the paragraph break, so the next paragraph starts one
    // past it. With length 5 and a break at 2, start goes 0, 3 and the end at 5 stops the loop. An
    // empty text still passes once, because 0 <= 0.
    for (int start = 0; start <= length;) {
        const KVGenericRange<int> paragraph = text.GetParagraphRange(start);
        const KVRangeSpec at(paragraph.start);
        state.paragraphs.push_back(
            {text.GetText(KVRangeSpec(paragraph.start, paragraph.end), KVFolioText::CaseMapping::kAsStored,
                          KVFolioText::EmbeddedMarks::kKeep)
                 .ToStdString(),
             text.GetElement(at).GetName(), text.GetStyleSheetID(at), text.GetParagraphDesc(at)});
        if (paragraph.end >= length) break;
        start = paragraph.end + 1;
    }
    std::vector<KVGenericRange<int>> runs;
    {
        // The ranges are copied out and the iterator is gone before the formats are asked for
        // below.
        KVStyleRunIterator iterator(text, KVRangeSpec(0, length));
        while (const KVStyleRun* run = iterator.Next())
            runs.push_back({static_cast<int>(run->GetStart()), static_cast<int>(run->GetEnd())});
    }
    // Neighbouring runs of one format are one stretch: only the formats are compared.
    for (const KVGenericRange<int>& run : runs) {
        const KVFontDesc format = text.GetFontDesc(KVRangeSpec(run.start, run.end));
        // Runs [0, 4) and [4, 9) of equal format become [0, 9), so two texts that split their runs
        // differently still compare equal. A gap between runs keeps them apart.
        if (!state.runs.empty() && state.runs.back().format == format && state.runs.back().end == run.start)
            state.runs.back().end = run.end;
        else
            state.runs.push_back({run.start, run.end, format});
    }
    state.selection = text.GetSelection();
    // Lays the text out before the placed lines are collected on the next line.
    state.pages = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    state.lines = ScriptTesting::PlacedLinesOf(text);
    return state;
}

// These checks do not stop at the first mismatch, so one failure shows all the parts that differ.
void ExpectSameState(const TextState& read, const TextState& expected) {
    EXPECT_EQ(read.paragraphs, expected.paragraphs);
    EXPECT_EQ(read.runs, expected.runs);
    EXPECT_EQ(read.pages, expected.pages);
    EXPECT_EQ(read.lines, expected.lines);
    EXPECT_EQ(read.selection.start, expected.selection.start);
    EXPECT_EQ(read.selection.end, expected.selection.end);
}

// Draws by remainder and not through a standard distribution, whose results may differ between
// libraries, so one seed gives the same script everywhere.
std::vector<ScriptTesting::SCParagraph> RandomParagraphs(std::mt19937& random, int count) {
    using namespace ScriptTesting::ElementShorthands;
    const KVElementTypeID types[] = {G, SH, A, C, P, D, T};
    const char* words[] = {"INT.", "night", "the", "door", "opens", "(quietly)", "CUT TO:", "Mara", "runs"};
    std::vector<ScriptTesting::SCParagraph> paragraphs;
    for (int i = 0; i < count; ++i) {
        std::string text;
        // Zero to six words; zero makes an empty paragraph.
        const int length = static_cast<int>(random() % 7);
        for (int w = 0; w < length; ++w)
            text += std::string(w ? " " : "") + words[random() % std::size(words)];
        paragraphs.push_back({text, types[random() % std::size(types)]});
    }
    return paragraphs;
}

void FormatAtRandom(KVSPText& text, std::mt19937& random, int changes) {
    const int length = text.GetTextLength();
    // With no text the remainder by length below would divide by zero.
    if (length == 0) return;
    for (int i = 0; i < changes; ++i) {
        const int start = static_cast<int>(random() % length);
        // Covers 1 to 40 units, cut at the end of the text: length 50, start 45 and a draw of 20
        // give 66, cut to 50. As start is below length, the range is not empty.
        const int end = std::min(length, start + 1 + static_cast<int>(random() % 40));
        KVFontDesc format;
        switch (random() % 5) {
            case 0:
                // One style bit at a time: 1, 2 or 4.
                format = KVFontDesc::MakeStyles(1 << (random() % 3));
                break;
            case 1:
                // Sizes run from 10 to 17.
                format = KVFontDesc::MakeSize(10 + static_cast<int>(random() % 8));
                break;
            case 2:
                format.SetTextColor(KVColor(static_cast<int>(random() % 256), 0, 128));
                break;
            case 3:
                format = KVFontDesc::MakeAllStyles(0);
                break;
            default:
                format.SetBackgroundColor(KVColor(255, 255, static_cast<int>(random() % 256)));
                break;
        }
        // Ranges may overlap, so a later change can land on top of an earlier one.
        text.ApplyFontDesc(format, KVRangeSpec(start, end), KVFolioText::UndoRecording::kNone);
    }
}

}  // namespace xmltest
