// The automatic continued marks of an opened native file: the open marks the cues of the first
// pages and leaves the rest to the idle pass or to the first reader that needs them (a drawing, a
// save, a print). Whatever was asked first, once the idle work is done (or a reader asked) the
// document equals one whose every mark was worked out at the open: texts, runs, scene list,
// marks and saved bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Commands/KVAutoContinuedsProcessor.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

using namespace KVElementTypes;
using ScriptTesting::SCParagraph;
using Paragraphs = std::vector<SCParagraph>;

// A script of scenes whose cues repeat their speakers, with extensions and typed marks.
Paragraphs SeededScript(unsigned seed, int count) {
    const std::vector<std::string> names{"JOHN", "MARY", "John (V.O.)", "MARY (CONT'D)", "ANN"};
    std::mt19937 random(seed);
    Paragraphs paragraphs{{"INT. HOUSE - DAY", kSceneHeading}};
    for (int i = 0; i < count; ++i) {
        const unsigned kind = random() % 9;
        if (kind == 0)
            paragraphs.push_back({"EXT. STREET " + std::to_string(i) + " - NIGHT", kSceneHeading});
        else if (kind == 1)
            paragraphs.push_back(
                {"Something happens, at length, in paragraph " + std::to_string(i) + ".", kAction});
        else if (kind < 5)
            paragraphs.push_back({names[random() % names.size()], kCharacter});
        else
            paragraphs.push_back({"Words of line " + std::to_string(i) + ", spoken.", kDialogue});
    }
    return paragraphs;
}

class KVXMLOpenedContinuedsTest : public xmltest::XMLDocumentFixture {
protected:
    std::string Saved(const Paragraphs& paragraphs) {
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(), paragraphs);
        KVNotificationCenter::GetInstance().Perform();
        const std::string path = PathOf("script-" + std::to_string(++mFiles) + ".kvx");
        KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(path));
        return path;
    }
    static KVAutoContinuedsProcessor& Continueds(KVSPDocument& document) {
        return *document.GetScript()->GetAutoContinuedsProcessor();
    }
    // The idle passes of the marks, until nothing is pending.
    static void RunIdlePasses(KVSPDocument& document) {
        KVAutoContinuedsProcessor& continueds = Continueds(document);
        for (int pass = 0; pass < 100 && continueds.IsReady(); ++pass) continueds.Perform();
        EXPECT_FALSE(continueds.IsReady());
        EXPECT_FALSE(continueds.IsWholeRunOwed());
    }
    // Every paragraph run: its range, its scene data and its mark.
    static std::vector<std::string> RunsOf(KVSPText& text) {
        std::vector<std::string> runs;
        for (const KVSPParagraphRun& run : text.GetParagraphDataMgr()->GetRuns()) {
            runs.push_back(std::to_string(run.GetRange().start) + "-" + std::to_string(run.GetRange().end) +
                           " " + run.GetSceneNumber() + "|" + run.GetTitle() +
                           (run.GetContinuedMark() ? " marked" : ""));
        }
        return runs;
    }
    // The marked runs that start before the offset.
    static std::vector<int> MarkedBefore(KVSPText& text, int offset) {
        std::vector<int> marked;
        for (const KVSPParagraphRun& run : text.GetParagraphDataMgr()->GetRuns())
            if (run.GetRange().start < offset && run.GetContinuedMark())
                marked.push_back(run.GetRange().start);
        return marked;
    }
    static std::vector<std::string> ScenesOf(KVScript& script) {
        std::vector<std::string> scenes;
        for (auto scene = script.ScenesBegin(); scene != script.ScenesEnd(); ++scene)
            scenes.push_back(std::to_string(scene->GetOffset()) + " " + scene->GetTitle());
        return scenes;
    }
    static std::string TextOf(KVSPText& text) {
        return text
            .GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                     KVFolioText::EmbeddedMarks::kKeep)
            .StdString();
    }
    // The opened document against one whose marks were all worked out when it opened.
    void ExpectAsWholeOpen(KVSPDocument& opened, const std::string& path) {
        KVSPDocument& whole = OpenScreenplay(path);
        Continueds(whole).RunAll();
        KVSPText& text = *opened.GetText();
        KVSPText& wholeText = *whole.GetText();
        EXPECT_EQ(TextOf(wholeText), TextOf(text));
        EXPECT_EQ(RunsOf(wholeText), RunsOf(text));
        EXPECT_EQ(ScenesOf(*whole.GetScript()), ScenesOf(*opened.GetScript()));
        EXPECT_EQ(KVFolioXMLFile::GetXMLString(whole), KVFolioXMLFile::GetXMLString(opened));
    }

    int mFiles = 0;
};

// The reference script and seeded scripts: right after the open only the first pages' cues (and
// the first cue or heading after them) are marked, every one of them as the whole run marks it;
// after the idle pass the document is the whole open's.
TEST_F(KVXMLOpenedContinuedsTest, AfterTheIdlePassAnOpenedScriptEqualsTheWholeOpen) {
    struct Case {
        std::string name;
        Paragraphs paragraphs;
    };
    // An action running from inside the first pages' span to far past it: the first cue after
    // the span lies beyond the paragraphs the open walks at once.
    Paragraphs longAction = SeededScript(4, 150);
    longAction.push_back({ScriptTesting::RepeatedSentence("The rain falls on the town.", 400), kAction});
    const Paragraphs after = SeededScript(5, 300);
    longAction.insert(longAction.end(), after.begin(), after.end());
    const std::vector<Case> cases{{"reference 124", ScriptTesting::ReferenceScriptParagraphs(124)},
                                  {"reference 1240", ScriptTesting::ReferenceScriptParagraphs(1240)},
                                  {"seed 1", SeededScript(1, 700)},
                                  {"seed 2", SeededScript(2, 900)},
                                  {"seed 3", SeededScript(3, 1200)},
                                  {"long action", longAction}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Saved(c.paragraphs);
        KVSPDocument& opened = OpenScreenplay(path);
        KVAutoContinuedsProcessor& continueds = Continueds(opened);
        KVSPText& text = *opened.GetText();
        ASSERT_TRUE(continueds.IsWholeRunOwed());
        EXPECT_TRUE(continueds.IsReady());
        const int through = continueds.GetMarkedThrough();
        EXPECT_GE(through, KVAutoContinuedsProcessor::kOpeningSpan);
        EXPECT_LT(through, text.GetTextLength());
        // The marks at the open reach past the first cue or heading after the span, however far.
        const std::vector<int> starts = ScriptTesting::ParagraphStarts(c.paragraphs);
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const KVElementTypeID type = c.paragraphs[i].type;
            if (starts[i] < KVAutoContinuedsProcessor::kOpeningSpan ||
                (type != kCharacter && type != kSceneHeading))
                continue;
            EXPECT_GT(through, starts[i]);
            break;
        }
        const std::vector<int> early = MarkedBefore(text, through);
        RunIdlePasses(opened);
        EXPECT_EQ(MarkedBefore(text, through), early);
        EXPECT_GT(MarkedBefore(text, text.GetTextLength() + 1).size(), early.size());
        ExpectAsWholeOpen(opened, path);
    }
}

// A reader that needs the marks before the idle pass runs gets them: a drawing further down (as
// far as it reaches), a save and a print's BringUpToDate (all of them).
TEST_F(KVXMLOpenedContinuedsTest, AReaderBeforeTheIdlePassGetsTheMarksItNeeds) {
    const std::string path = Saved(SeededScript(4, 1000));
    {
        SCOPED_TRACE("a drawing further down");
        KVSPDocument& opened = OpenScreenplay(path);
        KVAutoContinuedsProcessor& continueds = Continueds(opened);
        KVSPText& text = *opened.GetText();
        const int middle = text.GetTextLength() / 2;
        continueds.MarkThrough(middle);
        ASSERT_TRUE(continueds.IsWholeRunOwed());
        ASSERT_GT(continueds.GetMarkedThrough(), middle);
        const int through = continueds.GetMarkedThrough();
        const std::vector<int> asked = MarkedBefore(text, through);
        continueds.RunAll();
        EXPECT_EQ(MarkedBefore(text, through), asked);
    }
    {
        SCOPED_TRACE("a save");
        KVSPDocument& opened = OpenScreenplay(path);
        const std::string saved = KVFolioXMLFile::GetXMLString(opened);
        EXPECT_FALSE(Continueds(opened).IsWholeRunOwed());
        ExpectAsWholeOpen(opened, path);
        KVSPDocument& whole = OpenScreenplay(path);
        Continueds(whole).RunAll();
        EXPECT_EQ(KVFolioXMLFile::GetXMLString(whole), saved);
    }
    {
        SCOPED_TRACE("bringing them up to date");
        KVSPDocument& opened = OpenScreenplay(path);
        Continueds(opened).BringUpToDate();
        EXPECT_FALSE(Continueds(opened).IsWholeRunOwed());
        ExpectAsWholeOpen(opened, path);
    }
}

// Seeded edits anywhere in a script just opened, between drawings that ask for marks further on:
// the marks before the point asked for always equal a fresh whole run's, and after the idle pass
// every mark does.
TEST_F(KVXMLOpenedContinuedsTest, EditsBeforeTheIdlePassLeaveTheMarksOfAFreshRun) {
    const std::string path = Saved(SeededScript(5, 900));
    const std::vector<std::string> typed{"JOHN", "\r", "MARY", "x", ""};
    for (unsigned seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        KVSPDocument& opened = OpenScreenplay(path);
        KVAutoContinuedsProcessor& continueds = Continueds(opened);
        KVSPText& text = *opened.GetText();
        for (int step = 0; step < 12 && continueds.IsWholeRunOwed(); ++step) {
            const int length = text.GetTextLength();
            const int at = std::uniform_int_distribution<int>(0, length - 1)(random);
            const int removed = std::uniform_int_distribution<int>(0, 3)(random);
            const std::string& words = typed[random() % typed.size()];
            text.SetText(KVString(words), KVRangeSpec(at, std::min(length - 1, at + removed)));
            continueds.MarkThrough(std::uniform_int_distribution<int>(0, text.GetTextLength() - 1)(random));
        }
        const int through = continueds.IsWholeRunOwed() ? continueds.GetMarkedThrough() : 0;
        const std::vector<int> asked = MarkedBefore(text, through);
        const std::vector<std::string> runs = RunsOf(text);
        RunIdlePasses(opened);
        EXPECT_EQ(MarkedBefore(text, through), asked);
        const std::vector<std::string> idle = RunsOf(text);
        continueds.ForgetWholeRun();
        continueds.RunAll();
        EXPECT_EQ(idle, RunsOf(text));
        opened.ClearAll();
    }
}

// A script no longer than what the open marks at once is marked whole: nothing is owed.
TEST_F(KVXMLOpenedContinuedsTest, AShortScriptIsMarkedWholeAtTheOpen) {
    KVSPDocument& opened = OpenScreenplay(Saved(SeededScript(6, 40)));
    ASSERT_LE(opened.GetText()->GetTextLength(), KVAutoContinuedsProcessor::kOpeningSpan);
    EXPECT_FALSE(Continueds(opened).IsWholeRunOwed());
    EXPECT_FALSE(Continueds(opened).IsReady());
}

}  // namespace
