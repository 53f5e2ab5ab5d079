// Making a dual-dialogue block and putting its speeches back are one undo step each: undoing
// gives back exactly what was there (text, elements, paragraph formats, paragraph runs, notes,
// the block's columns), and redoing gives back what the step made.

#include "script/Embedded/KVEmbeddedDualDialogue.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::FillParagraphs;
using ScriptTesting::SCAlertingScriptFixture;
using ScriptTesting::SCParagraph;
using Paragraphs = std::vector<SCParagraph>;
namespace Types = KVElementTypes;

using namespace ScriptTesting::ElementShorthands;

// Three pairs of speeches (the first with a parenthetical), a single speech and actions between.
const Paragraphs kScene = {{"INT. HALL - NIGHT", SH},
                           {"ANN", C},
                           {"(softly)", P},
                           {"Hi.", D},
                           {"BOB", C},
                           {"Yo.", D},
                           {"They sit.", A},
                           {"CAL", C},
                           {"Hm.", D},
                           {"DEE", C},
                           {"No.", D},
                           {"EVE", C},
                           {"So.", D},
                           {"Rain.", A},
                           {"FAY", C},
                           {"Go.", D}};

std::string Visible(std::string text) {
    for (char& c : text)
        if (c == '\r') c = '/';
    return text;
}

std::string AllOf(KVFolioText& text) {
    return Visible(text.GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                                KVFolioText::EmbeddedMarks::kKeep)
                       .ToStdString());
}

// The paragraphs' formats of a text: each one's paragraph style sheet, space before, indents,
// alignment and the font of its first character. (A deletion's undo names, for the characters it
// puts back, the first named character style of the same looks, so that id is left out.)
std::string ParagraphDump(KVFolioText& text) {
    std::ostringstream out;
    for (int at = 0; at < text.GetTextLength();) {
        const KVGenericRange<int> paragraph = text.GetParagraphRange(at);
        const KVParagraphDesc desc = text.GetParagraphDesc(KVRangeSpec(at));
        const KVStyleSheetID sheet = text.GetStyleSheetID(KVRangeSpec(at));
        const KVFontDesc font = text.GetFontDesc(KVRangeSpec(at, at));
        out << "[" << paragraph.start << " p" << sheet.GetParagraphStyleID() << " sb" << desc.GetSpaceBefore()
            << " i" << desc.GetLeftIndent() << "-" << desc.GetRightIndent() << " a" << desc.GetAlignment()
            << " " << font.GetName() << font.GetSize() << "/" << font.GetStyle() << "]";
        if (paragraph.end <= at) break;
        at = paragraph.end;
    }
    return out.str();
}

class KVEmbeddedDualDialogueUndoTest : public SCAlertingScriptFixture {
protected:
    void SetUp() override {
        SCAlertingScriptFixture::SetUp();
        FillParagraphs(*mScript, kScene);
        // A note in the second speech of the first pair, which moves to the block and back, and
        // an automatic continued mark on the first cue, which making the block clears.
        KVScriptNoteMgr& notes = mText->GetScriptNoteMgr();
        mNote =
            notes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID, Offset("Yo."));
        KVAbstractParagraphDataMgr* runs = mText->GetParagraphDataMgr();
        const int cue = Offset("ANN");
        KVAbstractParagraphRun* run = runs->InsertRunAt(KVPositionSpec(cue));
        ASSERT_NE(nullptr, run);
        runs->SnapRunToParagraph(*run, KVAbstractParagraphDataMgr::SnapAt::kPosition, 0, cue);
        static_cast<KVSPParagraphRun*>(run)->SetContinuedMark(true);
        mDocument->ClearAll();
    }

    // The start of the first paragraph holding the text; -1 when none does.
    int Offset(const std::string& text) {
        const std::string all = ScriptTesting::ContentOf(*mText);
        const std::size_t at = all.find(text);
        return at == std::string::npos ? -1 : static_cast<int>(at);
    }

    // Everything the two steps change, as text: content, elements and formats, paragraph runs,
    // the note's anchor and each block's columns.
    std::string Snapshot() {
        std::ostringstream out;
        out << AllOf(*mText) << "\n" << ParagraphDump(*mText) << "\n";
        for (const SCParagraph& paragraph : ScriptTesting::ParagraphsOf(*mScript))
            out << paragraph.type << ",";
        out << "\nruns:";
        for (const KVSPParagraphRun& run : mText->GetParagraphDataMgr()->GetRuns()) {
            out << " " << run.GetRange().start << "-" << run.GetRange().end << " c" << run.GetContinuedMark()
                << " n";
            for (int id : run.GetScriptNoteIDs()) out << id << ";";
        }
        out << "\nnote at " << mText->GetScriptNoteMgr().GetNoteAnchor(mNote) << "\nblocks:";
        mText->FindEmbeddedRef(kDualDialogueType, KVRangeSpec(0, mText->GetTextLength()),
                               [this, &out](const KVEmbeddedObjectRef& object) {
                                   const KVEmbeddedDualDialogue block(mText, object.GetEngineObject());
                                   out << " @" << object.GetOffset() << " " << AllOf(*block.GetLeftText())
                                       << " | " << AllOf(*block.GetRightText()) << " w" << block.GetWidth()
                                       << " " << ParagraphDump(*block.GetLeftText())
                                       << ParagraphDump(*block.GetRightText());
                               });
        return out.str();
    }

    // The offsets of the blocks and of the cues outside them.
    std::vector<int> OffsetsOf(KVElementTypeID type) {
        std::vector<int> offsets;
        for (int at = 0; at < mText->GetTextLength();) {
            const KVGenericRange<int> paragraph = mText->GetParagraphRange(at);
            if (mText->GetElementTypeAt(KVRangeSpec(at)) == type) offsets.push_back(at);
            if (paragraph.end <= at) break;
            at = paragraph.end;
        }
        return offsets;
    }
    std::vector<int> Blocks() {
        std::vector<int> offsets;
        mText->FindEmbeddedRef(
            kDualDialogueType, KVRangeSpec(0, mText->GetTextLength()),
            [&offsets](const KVEmbeddedObjectRef& object) { offsets.push_back(object.GetOffset()); });
        return offsets;
    }

    std::int32_t mNote = -1;
};

// Undoing a block left its two characters after the speeches, redoing lost its element and space.
TEST_F(KVEmbeddedDualDialogueUndoTest, MakingABlockIsOneStepThatUndoesAndRedoesExactly) {
    const std::string before = Snapshot();
    const int cue = Offset("ANN");
    ASSERT_EQ(cue, mText->InsertDualDialogue(KVRangeSpec(cue)));
    const std::string made = Snapshot();
    ASSERT_NE(before, made);
    // The cue's continued mark is cleared on the block's paragraph, and comes back with the undo.
    EXPECT_NE(std::string::npos, before.find(" c1 ")) << before;
    EXPECT_EQ(std::string::npos, made.find(" c1 ")) << made;
    EXPECT_EQ(cue, mText->GetScriptNoteMgr().GetNoteAnchor(mNote));
    ASSERT_EQ(1U, mDocument->GetUndoCount());
    EXPECT_NE(std::string::npos, mDocument->GetUndoTitle().find("Dual Dialogue"))
        << mDocument->GetUndoTitle();
    mDocument->Undo();
    EXPECT_EQ(before, Snapshot());
    mDocument->Redo();
    EXPECT_EQ(made, Snapshot());
}

// Putting the speeches back took three steps, and undoing the last joined two paragraphs.
TEST_F(KVEmbeddedDualDialogueUndoTest, PuttingTheSpeechesBackIsOneStepThatUndoesAndRedoesExactly) {
    const int cue = Offset("ANN");
    ASSERT_EQ(cue, mText->InsertDualDialogue(KVRangeSpec(cue)));
    const std::string block = Snapshot();
    mDocument->ClearAll();
    ASSERT_EQ(cue, mText->ExpandDualDialogueAt(KVRangeSpec(cue)));
    const std::string restored = Snapshot();
    ASSERT_EQ(1U, mDocument->GetUndoCount());
    mDocument->Undo();
    EXPECT_EQ(block, Snapshot());
    mDocument->Redo();
    EXPECT_EQ(restored, Snapshot());
}

TEST_F(KVEmbeddedDualDialogueUndoTest, TextThatFormsNoBlockLeavesNoStep) {
    ASSERT_EQ(KVEmbeddedDualDialogue::kCannotForm, mText->InsertDualDialogue(KVRangeSpec(Offset("FAY"))));
    ASSERT_EQ(KVEmbeddedDualDialogue::kCannotForm, mText->InsertDualDialogue(KVRangeSpec(Offset("Rain."))));
    EXPECT_EQ(0U, mDocument->GetUndoCount());
}

// A seeded sequence of makes, restores, undos and redos: after every step the text is the
// snapshot the history says it should be.
TEST_F(KVEmbeddedDualDialogueUndoTest, RandomEditsUndoAndRedoToTheirSnapshots) {
    for (const unsigned seed : {1U, 7U, 42U, 2024U}) {
        SCOPED_TRACE(seed);
        FillParagraphs(*mScript, kScene);
        mDocument->ClearAll();
        std::mt19937 random(seed);
        // history[0] is the start; history[current] is what the text holds now.
        std::vector<std::string> history{Snapshot()};
        std::size_t current = 0;
        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE(step);
            const int choice = static_cast<int>(random() % 4);
            if (choice == 2 && current > 0) {
                mDocument->Undo();
                --current;
            } else if (choice == 3 && current + 1 < history.size()) {
                mDocument->Redo();
                ++current;
            } else {
                const bool restore = choice == 1 && !Blocks().empty();
                const std::vector<int> places = restore ? Blocks() : OffsetsOf(C);
                if (places.empty()) continue;
                const int at = places[random() % places.size()];
                const std::size_t steps = mDocument->GetUndoCount();
                const int answer = restore ? mText->ExpandDualDialogueAt(KVRangeSpec(at))
                                           : mText->InsertDualDialogue(KVRangeSpec(at));
                if (answer < 0) {
                    EXPECT_EQ(steps, mDocument->GetUndoCount());
                    EXPECT_EQ(history[current], Snapshot());
                    continue;
                }
                ASSERT_EQ(steps + 1, mDocument->GetUndoCount());
                history.resize(current + 1);
                history.push_back(Snapshot());
                ++current;
            }
            ASSERT_EQ(history[current], Snapshot());
        }
    }
}

}  // namespace
