// The readers pass over format work known to change nothing (a break that already has the format
// of the unit before it, run formats that left a run of the same format as it was): a file opened
// so must hold exactly what it holds opened with every format read and applied as written, and
// save to the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleSheetID.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElement.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCPageLines.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Text/KVXMLText.h"

namespace {

using ScriptTesting::SCParagraph;
using ScriptTesting::SCPlacedLine;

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
void PrintTo(const ParagraphState& paragraph, std::ostream* out) {
    *out << paragraph.element << " \"" << paragraph.text << "\" style sheet "
         << paragraph.styleSheet.GetStyleID() << "/" << paragraph.styleSheet.GetParagraphStyleID();
}

void PrintTo(const RunState& run, std::ostream* out) {
    *out << "[" << run.start << ", " << run.end << ") " << run.format.GetName() << " " << run.format.GetSize()
         << " style " << run.format.GetStyle() << " of " << run.format.GetValidStyles();
}

struct TextState {
    std::vector<ParagraphState> paragraphs;
    std::vector<RunState> runs;
    std::vector<SCPlacedLine> lines;
    int pages = 0;
};

TextState StateOf(KVSPText& text) {
    TextState state;
    const int length = text.GetTextLength();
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
        KVStyleRunIterator iterator(text, KVRangeSpec(0, length));
        while (const KVStyleRun* run = iterator.Next())
            runs.push_back({static_cast<int>(run->GetStart()), static_cast<int>(run->GetEnd())});
    }
    // Neighbouring runs of one format are one stretch: only the formats are compared.
    for (const KVGenericRange<int>& run : runs) {
        const KVFontDesc format = text.GetFontDesc(KVRangeSpec(run.start, run.end));
        if (!state.runs.empty() && state.runs.back().format == format && state.runs.back().end == run.start)
            state.runs.back().end = run.end;
        else
            state.runs.push_back({run.start, run.end, format});
    }
    state.pages = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    state.lines = ScriptTesting::PlacedLinesOf(text);
    return state;
}

// Restores the readers' shortcuts however the test ends.
class DirectFormatReads {
public:
    DirectFormatReads() { KVXMLText::SetSkipsNeedlessFormats(false); }
    ~DirectFormatReads() { KVXMLText::SetSkipsNeedlessFormats(true); }
    DirectFormatReads(const DirectFormatReads&) = delete;
    DirectFormatReads& operator=(const DirectFormatReads&) = delete;
};

// Random paragraphs of every element, in random character formats: runs of bold, italic and
// underline, sizes and colours over ranges that often take in paragraph breaks (a break formatted
// apart from the run before it) and whole paragraphs.
std::vector<SCParagraph> RandomParagraphs(std::mt19937& random, int count) {
    using namespace ScriptTesting::ElementShorthands;
    const KVElementTypeID types[] = {G, SH, A, C, P, D, T};
    const char* words[] = {"INT.", "night", "the", "door", "opens", "(quietly)", "CUT TO:", "Mara", "runs"};
    std::vector<SCParagraph> paragraphs;
    for (int i = 0; i < count; ++i) {
        std::string text;
        const int length = static_cast<int>(random() % 7);
        for (int w = 0; w < length; ++w)
            text += std::string(w ? " " : "") + words[random() % std::size(words)];
        paragraphs.push_back({text, types[random() % std::size(types)]});
    }
    return paragraphs;
}

void FormatAtRandom(KVSPText& text, std::mt19937& random, int changes) {
    const int length = text.GetTextLength();
    if (length == 0) return;
    for (int i = 0; i < changes; ++i) {
        const int start = static_cast<int>(random() % length);
        const int end = std::min(length, start + 1 + static_cast<int>(random() % 40));
        KVFontDesc format;
        switch (random() % 5) {
            case 0:
                format = KVFontDesc::MakeStyles(1 << (random() % 3));
                break;
            case 1:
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
        text.ApplyFontDesc(format, KVRangeSpec(start, end), KVFolioText::UndoRecording::kNone);
    }
}

class KVXMLReadFormatsTest : public xmltest::XMLDocumentFixture {
protected:
    // Saves the document, opens the file with the readers' shortcuts and without, and expects the
    // two texts alike and both saved again to the bytes of the first save.
    void ExpectBothReadsAlike(KVSPDocument& made, const std::string& name) {
        const std::string path = PathOf(name + ".kvx");
        KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(path));
        const std::string saved = ReadFile(path);

        KVSPDocument& quick = MakeScreenplay();
        ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(quick, KVFile(KVFileSpec(path))));
        KVSPDocument* direct = nullptr;
        {
            const DirectFormatReads reads;
            direct = &MakeScreenplay();
            ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(*direct, KVFile(KVFileSpec(path))));
        }
        const TextState expected = StateOf(*direct->GetText());
        const TextState read = StateOf(*quick.GetText());
        EXPECT_EQ(read.paragraphs, expected.paragraphs);
        EXPECT_EQ(read.runs, expected.runs);
        EXPECT_EQ(read.pages, expected.pages);
        EXPECT_EQ(read.lines, expected.lines);

        for (KVSPDocument* opened : {&quick, direct}) {
            const std::string again = PathOf(name + "-again.kvx");
            KVFolioXMLFile::WriteXMLFile(*opened, KVFileSpec(again));
            // Compared whole and reported short: a file is too long to be printed.
            EXPECT_TRUE(ReadFile(again) == saved)
                << (opened == &quick ? "read with" : "read without") << " the shortcuts saves other bytes";
        }
    }
};

TEST_F(KVXMLReadFormatsTest, TheReferenceScreenplayReadsAsWithEveryFormatApplied) {
    KVSPDocument& made = MakeScreenplay();
    ScriptTesting::FillParagraphs(*made.GetScript(), ScriptTesting::ReferenceScriptParagraphs(12));
    ExpectBothReadsAlike(made, "reference");
}

TEST_F(KVXMLReadFormatsTest, RandomFormattedScriptsReadAsWithEveryFormatApplied) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(), RandomParagraphs(random, 40));
        FormatAtRandom(*made.GetText(), random, 30);
        ExpectBothReadsAlike(made, "random-" + std::to_string(seed));
    }
}

}  // namespace
