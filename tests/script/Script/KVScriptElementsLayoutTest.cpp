// Element application to many paragraphs lays the text out once: the lines and pages it leaves
// are those of applying the element paragraph by paragraph, and undoing it brings back the pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/document/TEDocument.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCPageLines.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using namespace ScriptTesting;
using Fixups = KVScript::ElementFixups;
using Restyle = KVScript::Restyle;
using SceneNumbers = KVScript::SceneNumbers;
namespace Types = KVElementTypes;

// Scenes of heading, action, cue, parenthetical and speech: several engine blocks, many pages.
constexpr int kScenes = 60;
// The scenes whose paragraphs are retyped.
constexpr int kFirstRetyped = 10;
// Included in the retyped range, which makes 36 scenes or 180 paragraphs.
constexpr int kLastRetyped = 45;
// Must equal the number of paragraphs that Scenes adds per scene, since SetUp uses it to find
// where a scene starts.
constexpr int kParagraphsPerScene = 5;

std::vector<SCParagraph> Scenes() {
    std::vector<SCParagraph> paragraphs;
    for (int i = 0; i < kScenes; ++i) {
        const std::string n = std::to_string(i);
        paragraphs.push_back({"INT. ROOM " + n + " - DAY", Types::kSceneHeading});
        paragraphs.push_back(
            {"She crosses the room " + n + " and looks out at the rain for a long while.", Types::kAction});
        paragraphs.push_back({"JOHN", Types::kCharacter});
        paragraphs.push_back({"(quietly)", Types::kParenthetical});
        paragraphs.push_back(
            {"We should have left before the storm came in over the hills, " + n + ".", Types::kDialogue});
    }
    return paragraphs;
}

::testing::AssertionResult SameLines(const std::vector<SCPageLine>& a, const std::vector<SCPageLine>& b) {
    // Compares the lines both lists have before comparing their sizes, so a failure names the
    // first line that differs and not merely two counts.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i].start != b[i].start || a[i].page != b[i].page || a[i].text != b[i].text ||
            a[i].type != b[i].type)
            return ::testing::AssertionFailure()
                   << "line " << i << " differs: \"" << a[i].text << "\" at " << a[i].start << " on page "
                   << a[i].page << ", type " << a[i].type << " against \"" << b[i].text << "\" at "
                   << b[i].start << " on page " << b[i].page << ", type " << b[i].type;
    }
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " lines against " << b.size();
    return ::testing::AssertionSuccess();
}

// Whether a block holding some of [from, to) still waits for its lines.
bool WaitsForLines(KVSPText& text, int from, int to) {
    using namespace TextEngine;
    // The block array is reached through the locked document and has a lock of its own; both stay
    // held while the loop reads through the pointer.
    MemoryLock docLock(text.GetEngineRef());
    Document* doc = docLock.As<Document>();
    MemoryLock lock(doc->blocks);
    const TextBlock* blocks = lock.As<TextBlock>();
    for (std::int64_t b = 0; b < GetRecordCount(doc->blocks); ++b) {
        // Both ranges are half-open, so a block that ends exactly at the start of the range, or
        // begins at its end, does not count.
        if (blocks[b].end <= from || blocks[b].begin >= to) continue;
        if (blocks[b].flags & kBlockNeedsLayout) return true;
    }
    return false;
}

class KVScriptElementsLayoutTest : public SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        // A second script with the same text, which takes the paragraph-by-paragraph calls as the
        // reference for the single call.
        mOther = MakeScript();
        for (KVScript* script : {mScript.get(), mOther.get()}) {
            script->GetText()->SetPageView();
            FillParagraphs(*script, Scenes());
            // The result is dropped; both scripts have had their page lines worked out once before
            // a test changes them.
            PageLinesOf(*script);
        }
        const std::vector<int> starts = ParagraphStarts(Scenes());
        mFirst = starts[kFirstRetyped * kParagraphsPerScene];
        // One before the start of scene 46, which leaves out the return that ends the last retyped
        // paragraph. A scene must follow the last retyped one for this index to exist.
        mEnd = starts[(kLastRetyped + 1) * kParagraphsPerScene] - 1;
    }
    void TearDown() override {
        mOther.reset();
        SCOpenScriptFixture::TearDown();
    }
    // The type must be in the script's element list, as the result is dereferenced at once.
    const KVElement& ElementOf(KVScript& script, KVElementTypeID type) {
        return *script.GetElements().FindByType(type);
    }
    // The paragraphs of [mFirst, mEnd) one call each, from the last to the first.
    void ApplyOneByOne(KVScript& script, KVElementTypeID type, Fixups fixups) {
        KVSPText& text = *script.GetText();
        std::vector<int> starts;
        // The starts are collected before anything is applied. Fix-ups insert and remove
        // parentheses, which moves the text behind them, so going from last to first keeps the
        // remaining starts valid.
        for (int at = mFirst; at < mEnd; at = text.GetParagraphRange(at).end) starts.push_back(at);
        for (auto it = starts.rbegin(); it != starts.rend(); ++it)
            script.ApplyElement(ElementOf(script, type), KVRangeSpec(*it), fixups, Restyle::kYes,
                                SceneNumbers::kClear);
    }
    void ApplyAtOnce(KVScript& script, KVElementTypeID type, Fixups fixups) {
        script.ApplyElement(ElementOf(script, type), KVRangeSpec(mFirst, mEnd), fixups, Restyle::kYes,
                            SceneNumbers::kClear);
    }

    std::unique_ptr<KVScript> mOther;
    int mFirst = 0;
    int mEnd = 0;
};

struct RetypeCase {
    const char* name;
    KVElementTypeID type;
    Fixups fixups;
};

class KVScriptElementsRetypeTest : public KVScriptElementsLayoutTest,
                                   public ::testing::WithParamInterface<RetypeCase> {};

// Retyping as Parenthetical with fix-ups puts parentheses in along the way; as Action it takes
// them out: text is inserted and removed between the paragraphs' style changes.
TEST_P(KVScriptElementsRetypeTest, ManyParagraphsAtOnceLeaveThePagesOfOneByOne) {
    const RetypeCase& c = GetParam();
    ApplyAtOnce(*mScript, c.type, c.fixups);
    ApplyOneByOne(*mOther, c.type, c.fixups);
    // Asked before the page lines are fetched below, so it shows the state that ApplyElement
    // itself left.
    EXPECT_FALSE(WaitsForLines(*mText, mFirst, mEnd));
    EXPECT_EQ(ContentOf(*mText), ContentOf(*mOther->GetText()));
    EXPECT_EQ(ParagraphsOf(*mScript), ParagraphsOf(*mOther));
    const std::vector<SCPageLine> lines = PageLinesOf(*mScript);
    EXPECT_TRUE(SameLines(lines, PageLinesOf(*mOther)));
    // Makes sure the text is long enough for the comparison to reach across several pages.
    EXPECT_GT(lines.back().page, 3);
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, KVScriptElementsRetypeTest,
                         ::testing::Values(RetypeCase{"action", Types::kAction, Fixups::kApply},
                                           RetypeCase{"parenthetical", Types::kParenthetical, Fixups::kApply},
                                           RetypeCase{"dialogue_without_fixups", Types::kDialogue,
                                                      Fixups::kNone}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KVScriptElementsLayoutTest, ManyParagraphsAtOnceAnnounceEachParagraphAsOneByOne) {
    const std::vector<std::string> names = {KVFolioText::kTextChanged, KVFolioText::kMaxScrollMayHaveChanged,
                                            KVScript::kElementChanged, KVFolioText::kFontChanged};
    // One recorder hears both scripts, so its list is copied and cleared between the two runs. It
    // compares names and their order, not which paragraph each notice was about.
    SCNotificationRecorder atOnce(names);
    ApplyAtOnce(*mScript, Types::kAction, Fixups::kApply);
    const std::vector<std::string> batched = atOnce.names;
    atOnce.names.clear();
    ApplyOneByOne(*mOther, Types::kAction, Fixups::kApply);
    EXPECT_EQ(batched, atOnce.names);
    // One notice for each of the 180 paragraphs, also when a single call changes them all.
    EXPECT_EQ(atOnce.Count(KVScript::kElementChanged),
              (kLastRetyped - kFirstRetyped + 1) * kParagraphsPerScene);
}

TEST_F(KVScriptElementsLayoutTest, UndoingARetypeOfManyParagraphsBringsBackThePages) {
    const std::vector<SCPageLine> before = PageLinesOf(*mScript);
    const std::string content = ContentOf(*mText);
    const std::vector<SCParagraph> paragraphs = ParagraphsOf(*mScript);
    // Starts from an empty undo list, so the count of 1 below shows that the whole retype is a
    // single step.
    mDocument->ClearAll();
    mText->ApplyElement(ElementOf(*mScript, Types::kParenthetical), KVRangeSpec(mFirst, mEnd), Fixups::kApply,
                        Restyle::kYes, SceneNumbers::kClear);
    EXPECT_EQ(mDocument->GetUndoCount(), 1u);
    // Without a visible change in the pages, the comparison after the undo would prove nothing.
    EXPECT_FALSE(SameLines(before, PageLinesOf(*mScript)));
    mDocument->Undo();
    EXPECT_EQ(ContentOf(*mText), content);
    EXPECT_EQ(ParagraphsOf(*mScript), paragraphs);
    EXPECT_TRUE(SameLines(before, PageLinesOf(*mScript)));
}

}  // namespace
