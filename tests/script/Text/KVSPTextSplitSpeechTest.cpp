// Keys and small edits in speeches that run over a page break: in the part before the break, at
// it, in the part after, in a parenthetical inside a speech, beside a dual-dialogue block; letters,
// spaces and full stops (which make new sentence ends the break may move to), Backspace and Delete,
// typing over a selection. After every edit, and the layout the next drawing does, each line starts
// where a fresh layout of a copy of the text puts it, on the same page at the same height, and each
// page carries the same MORE/CONT'D marks; typed as the window types a key (its page breaks left
// waiting, then run) on every other seed.
//
// A long run: KORVEL_SPLIT_SPEECH_SEEDS=first-last (or a count from 1) and
// KORVEL_SPLIT_SPEECH_EDITS=edits per seed.

#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "engine/layout/TEWaitingPageBreaks.h"
#include "script/Document/KVNewScriptDefaults.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Script/KVScript.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCFreshPages.h"
#include "tests/script/support/SCMarkGraphics.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using namespace ScriptTesting;
using namespace ScriptTesting::ElementShorthands;
namespace Types = KVElementTypes;

// A window's text area, a little wider than a letter page.
constexpr KVGenericRect<int> kSurface{0, 0, 700, 900};
constexpr int kScenes = 30;

// Scenes of long speeches, a few sentences each ending inside a line, so that page breaks fall
// inside speeches and split them at sentence ends: one speech with a parenthetical in its middle,
// and a dual-dialogue pair after every other scene's speeches.
std::vector<SCParagraph> SpeechScenes() {
    const char* sentences[] = {"We never said it would be easy, not once in all these years.",
                               "Then the rain came down on the roof of the old house.", "Listen.",
                               "Nobody in this town ever asked what happened to the boat after that night."};
    std::vector<SCParagraph> paragraphs;
    for (int scene = 0; scene < kScenes; ++scene) {
        paragraphs.push_back({"INT. ROOM " + std::to_string(scene) + " - NIGHT", SH});
        paragraphs.push_back({RepeatedSentence("The light falls across the floor.", 2 + scene % 3), A});
        paragraphs.push_back({"MARA", C});
        paragraphs.push_back({RepeatedSentence(sentences[scene % 4], 8 + scene % 5), D});
        paragraphs.push_back({"JONAS", C});
        paragraphs.push_back({"(quietly)", P});
        paragraphs.push_back({RepeatedSentence(sentences[(scene + 1) % 4], 5 + scene % 4), D});
        paragraphs.push_back({"(beat, then louder, as the door behind him opens)", P});
        paragraphs.push_back({RepeatedSentence(sentences[(scene + 3) % 4], 6 + scene % 3), D});
        if (scene % 2 == 1) {
            paragraphs.push_back({"ANN", C});
            paragraphs.push_back({"Now.", D});
            paragraphs.push_back({"BOB", C});
            paragraphs.push_back({"Not yet.", D});
        }
        paragraphs.push_back({"She turns away.", A});
    }
    return paragraphs;
}

unsigned EnvironmentCount(const char* name, unsigned fallback) {
    const char* given = std::getenv(name);
    return given ? static_cast<unsigned>(std::stoul(given)) : fallback;
}

class KVSPTextSplitSpeechTest : public SCAlertingScriptFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        SCAlertingScriptFixture::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        // As a new script is made and typed into, with its MORE/CONTINUED marks.
        PageAsNewScript(*mScript, GetParam());
        KVNewScriptDefaults::SetDefaultMoreContinued(*mScript);
        const std::vector<SCParagraph> paragraphs = SpeechScenes();
        FillParagraphs(*mScript, paragraphs);
        // The pairs of short speeches as dual-dialogue blocks, from the last on so that the
        // offsets before stand.
        const std::vector<int> starts = ParagraphStarts(paragraphs);
        for (std::size_t i = paragraphs.size(); i-- > 3;) {
            if (paragraphs[i].text == "Not yet.") {
                ASSERT_GE(mText->InsertDualDialogue(KVRangeSpec(starts[i - 3])), 0);
            }
        }
        mText->SetPaintSurface(KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(kSurface)));
        mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
        KVNotificationCenter::GetInstance().Perform();
        auto imp = std::make_unique<SCMarkGraphicsImp>();
        mMarks = imp.get();
        mGraphics = std::make_unique<KVGraphics>(std::move(imp));
    }

    int Length() { return mText->GetTextLength(); }

    // The page starts that fall inside a speech or parenthetical (not at its first unit), with the
    // paragraph each falls in.
    struct Split {
        int at = 0;
        KVGenericRange<int> paragraph;
    };
    std::vector<Split> Splits() {
        std::vector<Split> splits;
        const int pages = mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
        for (int page = 1; page < pages; ++page) {
            const int at = mText->GetPageStartOffset(page);
            const KVElement* element = mScript->GetElementAt(KVPositionSpec(at));
            const KVElementTypeID type = element ? element->GetTypeID() : 0;
            if (type != Types::kDialogue && type != Types::kParenthetical) continue;
            const KVGenericRange<int> paragraph = mText->ResolveRange(
                KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(at)));
            if (paragraph.start < at) splits.push_back({at, paragraph});
        }
        return splits;
    }

    void Press(const KVKey& key) {
        KVKeyEvent event(false, false, false, 0, key);
        if (!mKeysAsWindow) {
            mText->CharTyped(event);
        } else {
            {
                const TextEngine::TypedKeyPageBreaks typed(mText->GetEngineRef());
                mText->CharTyped(event);
            }
            TextEngine::FinishWaitingPageBreaks(mText->GetEngineRef());
        }
        // The layout the next drawing does.
        KVNotificationCenter::GetInstance().Perform();
        mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
    }

    // One edit in or near a split speech, described for a failure's message.
    std::string EditNearASplit() {
        const std::vector<Split> splits = Splits();
        if (splits.empty()) return "no split speech";
        const Split split = splits[Pick(0, static_cast<int>(splits.size()) - 1)];
        int at = split.at;
        std::string where;
        switch (Pick(0, 3)) {
            case 0:
                at -= Pick(1, 300);
                where = "before";
                break;
            case 1:
                at += Pick(-4, 4);
                where = "at";
                break;
            case 2:
                // Among the first lines after the break, which the break's examination read.
                at += Pick(5, 200);
                where = "just after";
                break;
            default:
                at += Pick(1, 700);
                where = "after";
                break;
        }
        at = std::clamp(at, split.paragraph.start + 1,
                        std::max(split.paragraph.start + 1, split.paragraph.end - 1));
        std::ostringstream out;
        out << where << " the break at " << split.at << ", at " << at << ": ";
        const int op = Pick(0, 3);
        int length = 0;
        if (op == 3) length = Pick(1, 12);
        mText->SetSelection(KVRangeSpec(at, std::min(at + length, Length())),
                            KVFolioText::CaretDisplay::kShown);
        if (op == 0 || op == 3) {
            static constexpr char kTyped[] = "xyzw .. e";
            const int count = op == 3 ? 1 : Pick(1, 4);
            out << (op == 3 ? "typed over " + std::to_string(length) + " units: \"" : "typed \"");
            for (int i = 0; i < count; ++i) {
                const char c = kTyped[Pick(0, static_cast<int>(sizeof(kTyped)) - 2)];
                out << c;
                Press(KVKey(static_cast<char32_t>(c), 0));
            }
            out << "\"";
        } else {
            const int count = Pick(1, 3);
            out << count << (op == 1 ? " Backspace" : " Delete");
            for (int i = 0; i < count; ++i) Press(KVKey(op == 1 ? KVKey::kDelete : KVKey::kFwdDelete));
        }
        return out.str();
    }

    // The edited pages against a fresh layout of a copy; empty when they are the same.
    std::string DifferenceFromFresh() {
        const SCPages edited = PagesOfText(*mText, *mGraphics, *mMarks);
        std::unique_ptr<KVScript> copy = ReadBackInNewScript(*mText);
        copy->GetText()->SetPaintSurface(KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(kSurface)));
        const SCPages fresh = PagesOfText(*copy->GetText(), *mGraphics, *mMarks);
        KVNotificationCenter::GetInstance().Perform();
        return DifferenceOfPages(edited, fresh);
    }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }

    std::mt19937 mRandom;
    bool mKeysAsWindow = false;
    SCMarkGraphicsImp* mMarks = nullptr;
    std::unique_ptr<KVGraphics> mGraphics;
};

TEST_P(KVSPTextSplitSpeechTest, EveryEditInASplitSpeechLeavesThePagesOfAFreshLayout) {
    ASSERT_GE(Splits().size(), 3u) << "the script has speeches over page breaks";
    ASSERT_EQ("", DifferenceFromFresh()) << "before any edit";
    const unsigned seeds = EnvironmentCount("KORVEL_SPLIT_SPEECH_SEEDS", 4);
    const int edits = static_cast<int>(EnvironmentCount("KORVEL_SPLIT_SPEECH_EDITS", 30));
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        mRandom.seed(seed);
        mKeysAsWindow = seed % 2 == 0;
        std::string steps;
        for (int edit = 1; edit <= edits; ++edit) {
            steps += "\n  " + std::to_string(edit) + ". " + EditNearASplit();
            const std::string difference = DifferenceFromFresh();
            ASSERT_EQ("", difference) << "seed " << seed << ", after edit " << edit << ":" << steps;
        }
    }
}

// The keys a writer types in the part after the break, each taken back: the pages stay those of
// the start, whichever road the pass took.
TEST_P(KVSPTextSplitSpeechTest, KeysTypedAndTakenBackAfterABreakLeaveTheStartPages) {
    const std::vector<Split> splits = Splits();
    ASSERT_FALSE(splits.empty());
    const SCPages start = PagesOfText(*mText, *mGraphics, *mMarks);
    for (const Split& split : splits) {
        for (const int into : {1, 40, 200, 500}) {
            const int at = split.at + into;
            if (at >= split.paragraph.end) continue;
            mKeysAsWindow = into % 2 == 0;
            mText->SetSelection(KVRangeSpec(at), KVFolioText::CaretDisplay::kShown);
            Press(KVKey(U'x', 0));
            ASSERT_EQ("", DifferenceFromFresh()) << "x typed at " << at << ", " << into << " after the break";
            Press(KVKey(KVKey::kDelete));
            ASSERT_EQ("", DifferenceOfPages(PagesOfText(*mText, *mGraphics, *mMarks), start))
                << "x taken back at " << at;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sentences, KVSPTextSplitSpeechTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SplitAtSentences" : "WholeLines";
                         });

}  // namespace
