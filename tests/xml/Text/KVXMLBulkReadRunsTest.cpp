// The paragraph runs of a screenplay opened in bulk, the runs its headings' scene data and its notes
// are given as the text goes in, are those it has read paragraph by paragraph: the same paragraphs
// with runs, in order, each run's range the text's paragraph at its start, with the same scene data
// and notes.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Text/KVGenericRange.h"
#include "script/Document/KVSPDocument.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLOpenedText.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

// What a paragraph run holds that a reading gives it; notes by their texts (a read note gets a
// new id).
struct ReadRun {
    KVGenericRange<int> range;
    KVGenericRange<int> paragraph;  // the text's paragraph at the run's start
    std::string number;
    std::string bookmark;
    std::string label;
    std::string title;
    std::string summary;
    KVColor color = KVColor::None;
    int cast = 0;
    std::vector<std::string> notes;
    bool operator==(const ReadRun&) const = default;
};

void PrintTo(const ReadRun& run, std::ostream* out) {
    *out << "{" << run.range.start << ", " << run.range.end << "} on {" << run.paragraph.start << ", "
         << run.paragraph.end << "} #" << run.number << " '" << run.title << "', " << run.notes.size()
         << " notes";
}

std::vector<ReadRun> RunsOf(KVSPText& text) {
    std::vector<ReadRun> runs;
    KVScriptNoteMgr& notes = text.GetScriptNoteMgr();
    for (const KVSPParagraphRun& run : text.GetParagraphDataMgr()->GetRuns()) {
        ReadRun read;
        read.range = run.GetRange();
        read.paragraph = text.GetParagraphRange(run.GetRange().start);
        read.number = run.GetSceneNumber();
        read.bookmark = run.GetBookmark();
        read.label = run.GetLabel();
        read.title = run.GetTitle();
        read.summary = run.GetSummaryText();
        read.color = run.GetColor();
        read.cast = static_cast<int>(run.CastListRef().GetCount());
        for (const int id : run.GetScriptNoteIDs()) {
            const KVScriptNote* note = notes.GetNote(id);
            read.notes.push_back(note ? note->text : "(no note " + std::to_string(id) + ")");
        }
        runs.push_back(std::move(read));
    }
    return runs;
}

class KVXMLBulkReadRunsTest : public xmltest::XMLDocumentFixture {};

// Seeded scripts, their headings given scene data of every kind (or none) and notes anchored at
// random paragraphs, headings among them.
TEST_F(KVXMLBulkReadRunsTest, DressedScriptsGetTheRunsOfAParagraphByParagraphRead) {
    const KVColor colors[] = {KVColor::Red, KVColor::Blue, KVColor::None};
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(), xmltest::RandomParagraphs(random, 120));
        KVScript& script = *made.GetScript();
        KVSPText& text = *made.GetText();
        for (int i = 0; i < script.GetSceneCount(); ++i) {
            const KVScene scene = script.GetScene(i);
            const unsigned draw = random();
            if (draw % 5 == 0) continue;
            if (KVSPParagraphRun* run = scene.GetParagraphRunForEdit()) {
                if (draw % 2) run->SetSceneNumber(std::to_string(i + 1));
                if (draw % 3 == 1) run->SetBookmark("Mark " + std::to_string(i));
                if (draw % 4 == 1) run->SetLabel("Label " + std::to_string(i));
            }
            if (draw % 7 < 4) scene.SetTitle("Scene " + std::to_string(i + 1));
            scene.SetColor(colors[draw % 3]);
            if (draw % 2 == 0) scene.SetSummaryText("Scene " + std::to_string(i + 1) + " happens.");
            if (draw % 3 == 0) scene.AddCastMember("EXTRA " + std::to_string(i % 4), {}, false);
            if (draw % 4 == 3)
                text.GetScriptNoteMgr().CreateNote(KVScriptNoteMgr::Anchoring::kAnchored,
                                                   KVScriptNoteMgr::kNewID, scene.GetOffset());
        }
        for (int n = 0; n < 30; ++n) {
            const int at = static_cast<int>(random() % static_cast<unsigned>(text.GetTextLength() + 1));
            const std::int32_t id = text.GetScriptNoteMgr().CreateNote(KVScriptNoteMgr::Anchoring::kAnchored,
                                                                       KVScriptNoteMgr::kNewID, at);
            if (KVScriptNote* note = text.GetScriptNoteMgr().GetNote(id))
                note->text = "Note " + std::to_string(n);
        }
        const std::string path = PathOf("dressed-runs-" + std::to_string(seed) + ".kvx");
        KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(path));

        KVSPDocument& bulk = MakeScreenplay();
        ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(bulk, KVFile(KVFileSpec(path))));
        const std::vector<ReadRun> bulkRuns = RunsOf(*bulk.GetText());
        std::vector<ReadRun> singleRuns;
        {
            const xmltest::ParagraphByParagraph oneByOne;
            KVSPDocument& single = MakeScreenplay();
            ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(single, KVFile(KVFileSpec(path))));
            singleRuns = RunsOf(*single.GetText());
        }
        EXPECT_EQ(singleRuns, bulkRuns);
        for (const ReadRun& run : bulkRuns) EXPECT_EQ(run.paragraph, run.range);
    }
}

}  // namespace
