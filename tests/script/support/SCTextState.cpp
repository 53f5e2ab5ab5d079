/*
 * Turns a script's text into lists of plain strings and compares two such snapshots. StateOf
 * gathers the characters, style runs, paragraphs and paragraph runs through one helper each.
 * DifferenceOfStates then looks at the characters first and at the lists only when those agree,
 * while PrintTo writes a whole state out.
 */
#include "tests/script/support/SCTextState.h"

#include <algorithm>
#include <sstream>

#include "Common/Core/KVUUID.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace ScriptTesting {
namespace {

// One character replaces one character, so offsets into the shown text are still offsets into the
// real one.
std::string Shown(std::string text) {
    for (char& c : text)
        if (c == '\r') c = '|';
    return text;
}

template <class Values>
std::string Joined(const Values& values) {
    // Each value is followed by a comma: 4 and 7 give "4,7,", and an empty list gives an empty
    // text.
    std::ostringstream out;
    for (const auto& value : values) out << value << ",";
    return out.str();
}

// This string is what decides whether two runs have the same format, so an attribute that is not
// written here is neither compared nor a reason to keep neighbours apart.
std::string FormatOf(const KVStyleRun& run) {
    const KVColor color = run.GetTextColor();
    std::ostringstream out;
    out << "named " << run.GetStyle().namedStyleId << " size " << run.GetPointSize() << " bits "
        << run.GetStyleBits() << " custom " << run.GetCustomStyle() << " adornment "
        << run.GetAdornmentStyle() << " tag " << run.GetTagNumber() << " colour " << color.GetRed() << "/"
        << color.GetGreen() << "/" << color.GetBlue();
    return out.str();
}

// Neighbouring runs of one format are one run: how the engine splits them is not the text's
// concern.
std::vector<std::string> StyleRunsOf(KVSPText& text) {
    struct Run {
        std::int64_t start;
        std::int64_t end;
        std::string format;
    };
    std::vector<Run> runs;
    const int length = text.GetTextLength();
    // An empty text yields no style runs, and no iterator is made over an empty range.
    if (length > 0) {
        KVStyleRunIterator walk(text, KVRangeSpec(0, length));
        while (const KVStyleRun* run = walk.Next()) {
            std::string format = FormatOf(*run);
            // Runs 0-4 and 4-9 of one format become 0-9. With a gap between them, or another
            // format, the second starts an entry of its own.
            if (!runs.empty() && runs.back().format == format && runs.back().end == run->GetStart())
                runs.back().end = run->GetEnd();
            else
                runs.push_back({run->GetStart(), run->GetEnd(), std::move(format)});
        }
    }
    std::vector<std::string> lines;
    for (const Run& run : runs)
        lines.push_back(std::to_string(run.start) + "-" + std::to_string(run.end) + " " + run.format);
    return lines;
}

std::vector<std::string> ParagraphsOfText(KVScript& script) {
    KVSPText& text = *script.GetText();
    const std::vector<SCParagraph> paragraphs = ParagraphsOf(script);
    std::vector<std::string> lines;
    // ParagraphsOf gives no offsets, so they are followed here: each paragraph's end is the next
    // one's start. This relies on the list being in text order from offset 0; if the first
    // paragraph ends at 3, the second is looked up at 3.
    int start = 0;
    for (const SCParagraph& paragraph : paragraphs) {
        const KVParagraphDesc format = text.GetParagraphDesc(KVRangeSpec(start));
        std::ostringstream out;
        out << start << ": \"" << Shown(paragraph.text) << "\" type " << paragraph.type << " style "
            << text.GetStyleSheetID(KVRangeSpec(start)).GetParagraphStyleID() << " indents "
            << format.GetFirstIndent() << "/" << format.GetLeftIndent() << "/" << format.GetRightIndent()
            << " before " << format.GetSpaceBefore() << " alignment " << format.GetAlignment();
        lines.push_back(out.str());
        start = text.GetParagraphRange(start).end;
    }
    return lines;
}

// The UUID is part of each entry, so states match only if their runs carry the same identifiers,
// not merely the same titles and notes.
std::vector<std::string> RunsOf(KVSPText& text) {
    std::vector<std::string> lines;
    for (const KVSPParagraphRun& run : text.GetParagraphDataMgr()->GetRuns()) {
        std::ostringstream out;
        out << run.GetRange().start << "-" << run.GetRange().end << " title \"" << run.GetTitle()
            << "\" number \"" << run.GetSceneNumber() << "\" label \"" << run.GetLabel() << "\" notes "
            << Joined(run.GetScriptNoteIDs()) << " alternates " << Joined(run.GetAltIDs()) << " uuid "
            << KVUUID::ToString(run.GetUUID());
        lines.push_back(out.str());
    }
    return lines;
}

std::string FirstDifferentEntry(const char* what, const std::vector<std::string>& expected,
                                const std::vector<std::string>& actual) {
    // Entries are compared up to the shorter list's length, and a difference in length is reported
    // only if all of those agree. With 3 expected and 2 actual "run" entries the result is "runs:
    // expected 3, got 2; expected next " and the entry at index 2.
    const std::size_t common = std::min(expected.size(), actual.size());
    for (std::size_t i = 0; i < common; ++i)
        if (expected[i] != actual[i])
            return std::string(what) + " " + std::to_string(i) + ": expected " + expected[i] + ", got " +
                   actual[i];
    if (expected.size() == actual.size()) return {};
    return std::string(what) + "s: expected " + std::to_string(expected.size()) + ", got " +
           std::to_string(actual.size()) +
           (common < expected.size() ? "; expected next " + expected[common]
                                     : "; got next " + actual[common]);
}

}  // namespace

std::string DifferenceOfStates(const SCTextState& expected, const SCTextState& actual) {
    if (expected.text != actual.text) {
        // Given both ends, the search stops at the shorter text's end, so when one text begins
        // with the whole of the other, `at` is the shorter length.
        const auto parted =
            std::mismatch(expected.text.begin(), expected.text.end(), actual.text.begin(), actual.text.end());
        const auto at = static_cast<std::size_t>(parted.first - expected.text.begin());
        // Shows up to 20 characters before the difference: at 50 the excerpt starts at 30, at 12
        // it starts at 0. `from` never exceeds `at`, which lies within both texts, so neither
        // substr call can throw.
        const std::size_t from = at < 20 ? 0 : at - 20;
        return "the texts part at " + std::to_string(at) + ": expected \"" + expected.text.substr(from, 60) +
               "\", got \"" + actual.text.substr(from, 60) + "\"";
    }
    // The order settles which difference is named when an edit shows in several lists: paragraphs
    // come before style runs, and those before paragraph runs.
    for (const std::string& difference :
         {FirstDifferentEntry("paragraph", expected.paragraphs, actual.paragraphs),
          FirstDifferentEntry("style run", expected.styleRuns, actual.styleRuns),
          FirstDifferentEntry("run", expected.runs, actual.runs)})
        if (!difference.empty()) return difference;
    return {};
}

void PrintTo(const SCTextState& state, std::ostream* out) {
    *out << "\n  text \"" << state.text << "\"";
    for (const std::string& line : state.paragraphs) *out << "\n  paragraph " << line;
    for (const std::string& line : state.styleRuns) *out << "\n  style run " << line;
    for (const std::string& line : state.runs) *out << "\n  run " << line;
}

SCTextState StateOf(KVScript& script) {
    KVSPText& text = *script.GetText();
    // The values follow the field order of SCTextState. Three fields have the same type, so
    // swapping two of them would still compile.
    return {Shown(ContentOf(text)), StyleRunsOf(text), ParagraphsOfText(script), RunsOf(text)};
}

}  // namespace ScriptTesting
