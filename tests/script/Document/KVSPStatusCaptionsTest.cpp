// The status-area captions: the mode captions, the Tab and Return hints at the caret with and
// without smart-typing sessions, and the macro shortcut line.
#include "script/Document/KVSPStatusCaptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Strings/KVStringID.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/Document/SCCommandDoubles.h"
#include "tests/script/support/SCElementParagraphs.h"

using namespace ScriptTesting;

namespace {

// Labels are looked up by index in the caption code's own string list, so an expected value
// follows that list and is not spelled out here a second time.
std::string Additional(int index) {
    return KVStringID(index, KVSPStatusCaptions::kStringList).GetString();
}

// Builds the full expected hint line: a leading space, the Tab label, a space, the Tab text, a
// comma and a space, then the Return label joined directly to its text. Any gap before the Return
// text must therefore come from the label string itself.
std::string Caption(const std::string& tab, const std::string& ret) {
    return " " + Additional(KVSPStatusCaptions::kTabLabel) + " " + tab + ", " +
           Additional(KVSPStatusCaptions::kReturnLabel) + ret;
}

// Tests address these paragraphs by position through starts[0] to starts[3], so adding or
// reordering one shifts what they point at. The cue is empty, so its start is also its end, and
// starts[3] + 1 falls between the two parentheses.
const std::vector<SCParagraph> kScene = {
    {"INT. KITCHEN - NIGHT", KVElementTypes::kSceneHeading},
    {"Rain on the window.", KVElementTypes::kAction},
    {"", KVElementTypes::kCharacter},
    {"()", KVElementTypes::kParenthetical},
};

class SPStatusCaptionsTest : public SCCommandFixture {
protected:
    KVSPDocument& MakeSceneDocument() { return MakeDocument(kScene); }
    static void PutCaret(KVSPDocument& document, int offset) {
        document.GetText()->SetSelection(KVRangeSpec(offset), KVFolioText::CaretDisplay::kShown);
    }
    static std::string Status(KVSPDocument& document) {
        return document.GetStatusCaptions().BuildStatusCaption();
    }
    // The type must be among the script's elements, because the lookup result is dereferenced
    // directly.
    static std::string DisplayNameOf(KVSPDocument& document, KVElementTypeID type) {
        return document.GetScript()->GetElements().FindByType(type)->GetDisplayName();
    }

    // Computed from kScene, not from the live document: after a test edits the text, offsets
    // behind the edit no longer match.
    const std::vector<int> starts = ParagraphStarts(kScene);
};

TEST_F(SPStatusCaptionsTest, TagModeComesBeforeRevisionMode) {
    KVSPDocument& document = MakeSceneDocument();
    document.GetText()->GetTextData().GetRevisionMgr().SetRevisionMode(true);
    EXPECT_EQ(Additional(KVSPStatusCaptions::kRevisionModeCaption), Status(document));
    // Revision mode stays on here, so the next expectation shows which caption wins when both
    // modes are set.
    Services().tagMode = true;
    EXPECT_EQ(Additional(KVSPStatusCaptions::kTagModeCaption), Status(document));
}

TEST_F(SPStatusCaptionsTest, SelectionAndMidParagraphCaretShowTheDefaultCaption) {
    KVSPDocument& document = MakeSceneDocument();
    document.GetText()->SetSelection(KVRangeSpec(starts[1], starts[1] + 4),
                                     KVFolioText::CaretDisplay::kShown);
    EXPECT_EQ(Additional(KVSPStatusCaptions::kDefaultCaption), Status(document));
    // The caret now stands right after "Rain" with the rest of the sentence behind it, so it is
    // not at the paragraph's end.
    PutCaret(document, starts[1] + 4);
    EXPECT_EQ(Additional(KVSPStatusCaptions::kDefaultCaption), Status(document));
}

TEST_F(SPStatusCaptionsTest, CaretAtTheEndOfActionShowsTheTabAndReturnHints) {
    KVSPDocument& document = MakeSceneDocument();
    // One before the cue's start is the end of the action text, ahead of the paragraph break.
    PutCaret(document, starts[2] - 1);
    // The expected names are taken from the action element's own Tab and Return settings, so the
    // test holds whatever elements those settings lead to.
    const KVElement action = document.GetText()->GetElement(KVRangeSpec(starts[1]));
    const KVElementTypeID tabTarget = action.GetTabTypeID(KVTabShift::kUp, KVParagraphFill::kHasText);
    const KVElement* returnTarget = document.GetScript()->GetElements().FindByName(action.GetReturnKey());
    ASSERT_NE(nullptr, returnTarget);
    EXPECT_EQ(Caption(DisplayNameOf(document, tabTarget), returnTarget->GetDisplayName()), Status(document));
}

// The caption asked again at the same caret after the text changed is the one of the text now:
// the rest of the paragraph deleted brings its end to the caret, which then shows the hints.
TEST_F(SPStatusCaptionsTest, AnEditAtTheSameCaretIsSeenByTheNextCaption) {
    KVSPDocument& document = MakeSceneDocument();
    const int caret = starts[1] + 4;
    PutCaret(document, caret);
    EXPECT_EQ(Additional(KVSPStatusCaptions::kDefaultCaption), Status(document));
    // Asked twice with nothing changed, so that an answer kept between calls would already be in
    // place when the edit below comes.
    EXPECT_EQ(Additional(KVSPStatusCaptions::kDefaultCaption), Status(document));
    // Leaves the paragraph as "Rain" with its break intact. The caret offset is the same as
    // before, so only the text can account for a different caption.
    document.GetText()->DeleteText(KVRangeSpec(caret, starts[2] - 1));
    PutCaret(document, caret);
    const KVElement action = document.GetText()->GetElement(KVRangeSpec(starts[1]));
    const KVElementTypeID tabTarget = action.GetTabTypeID(KVTabShift::kUp, KVParagraphFill::kHasText);
    const KVElement* returnTarget = document.GetScript()->GetElements().FindByName(action.GetReturnKey());
    ASSERT_NE(nullptr, returnTarget);
    EXPECT_EQ(Caption(DisplayNameOf(document, tabTarget), returnTarget->GetDisplayName()), Status(document));
    document.GetText()->InsertTextAt(KVString("x"), KVRangeSpec(caret));
    // Set again so that the check does not depend on where the insertion leaves the caret: it must
    // stand before the "x", in mid-paragraph once more.
    PutCaret(document, caret);
    EXPECT_EQ(Additional(KVSPStatusCaptions::kDefaultCaption), Status(document));
}

TEST_F(SPStatusCaptionsTest, EmptyCueWithTheNameOptionAndNoSession) {
    KVSPDocument& document = MakeSceneDocument();
    Services().smartType.characterNameOption = true;
    PutCaret(document, starts[2]);
    EXPECT_EQ(Caption("Transition", "Select Element"), Status(document));
}

TEST_F(SPStatusCaptionsTest, EmptyParenthesisPairShowsTheReturnHint) {
    KVSPDocument& document = MakeSceneDocument();
    // A closing parenthesis still follows the caret, yet this place gets hints, unlike the
    // mid-paragraph caret in the action.
    PutCaret(document, starts[3] + 1);
    const std::string caption = Status(document);
    EXPECT_NE(Additional(KVSPStatusCaptions::kDefaultCaption), caption);
    // Only the tail of the caption is compared, which leaves the Tab part open.
    const std::string hint =
        Additional(KVSPStatusCaptions::kReturnLabel) + Additional(KVSPStatusCaptions::kReturnOpensHint);
    EXPECT_EQ(hint, caption.substr(caption.size() - hint.size()));
}

TEST_F(SPStatusCaptionsTest, HeadingWithALocationSession) {
    KVSPDocument& document = MakeSceneDocument();
    PutCaret(document, starts[1] - 1);
    Services().smartType.listKind = KVSmartTypeState::kLocations;
    Services().smartType.state = KVSmartTypeState::kListShown;
    EXPECT_EQ(Caption("Select Location", "Select Location, Action"), Status(document));
    // The list is closed but listKind still says locations, so Tab moves on from "Select Location"
    // to offering the time of day.
    Services().smartType.state = 0;
    const std::string caption = Status(document);
    // Compares up to and including the first comma and space, leaving out the Return part. If
    // there were no comma, npos + 2 would wrap to 1 and the short piece would not match.
    EXPECT_EQ(" " + Additional(KVSPStatusCaptions::kTabLabel) + " Time of Day List, ",
              caption.substr(0, caption.find(", ") + 2));
}

TEST_F(SPStatusCaptionsTest, OpenSessionElsewhereShowsItsOwnText) {
    KVSPDocument& document = MakeSceneDocument();
    // The same caret gives the action's own hints when no session is open; here the session's
    // statusText replaces both the Tab and the Return text.
    PutCaret(document, starts[2] - 1);
    Services().smartType.state = KVSmartTypeState::kListShown;
    Services().smartType.listKind = KVSmartTypeState::kExtensions;
    Services().smartType.statusText = "Pick one";
    EXPECT_EQ(Caption("Pick one", "Pick one"), Status(document));
}

struct CueCase {
    int state;
    int kind;
    std::string matched;
    bool extensionOption;
    bool empty;
    std::string tab;
    std::string ret;
};

TEST(SPStatusCaptionsCue, TabAndReturnOfACue) {
    const int shown = KVSmartTypeState::kListShown;
    // With a list shown, its kind alone decides and the empty flag changes nothing. With none
    // shown, matched text such as "MA" turns an empty cue from "Transition" to "Select Character",
    // and the extension option offers its list for kind -1 but not for kind 1.
    const std::vector<CueCase> cases = {
        {0, -1, "", false, true, "Transition", "Select Element"},
        {0, -1, "MA", false, true, "Select Character", "Select Character, Dialogue"},
        {shown, 0, "", false, false, "Select Character", "Select Character, Dialogue"},
        {shown, 0, "", false, true, "Select Character", "Select Character, Dialogue"},
        {shown, 1, "", false, false, "Select Extension", "Select Extension, Dialogue"},
        {shown, 1, "", false, true, "Select Extension", "Select Extension, Dialogue"},
        {0, -1, "", true, false, "Extensions List", "Dialogue"},
        {0, 1, "", true, false, "Parenthetical", "Dialogue"},
        {0, -1, "", false, false, "Parenthetical", "Dialogue"},
        {0, 0, "", false, false, "Parenthetical", "Dialogue"},
    };
    for (const CueCase& c : cases) {
        KVSmartTypeState smartType;
        smartType.state = c.state;
        smartType.listKind = c.kind;
        smartType.matchedText = c.matched;
        smartType.extensionOption = c.extensionOption;
        // Both expectations share one row, so the trace names the row that failed.
        SCOPED_TRACE(::testing::Message() << "state " << c.state << " kind " << c.kind << " matched "
                                          << c.matched << " empty " << c.empty);
        EXPECT_EQ(c.tab, KVSPStatusCaptions::DescribeCueTab(smartType, c.empty));
        EXPECT_EQ(c.ret, KVSPStatusCaptions::DescribeCueReturn(smartType, c.empty));
    }
}

struct HeadingCase {
    int state;
    int kind;
    bool empty;
    std::string tab;
};

TEST(SPStatusCaptionsHeading, TabOfAHeading) {
    const int shown = KVSmartTypeState::kListShown;
    // Unlike in a cue, the empty flag matters even while a list is shown: kind 3 gives "Select
    // Location" with text but "Action" without. With the list closed, a heading with text is
    // offered the following list, so kind 2 leads to locations and kind 3 to the time of day.
    const std::vector<HeadingCase> cases = {
        {shown, 2, true, "Select Scene Intro"},
        {shown, 3, false, "Select Location"},
        {shown, 3, true, "Action"},
        {shown, 4, true, "Select Time of Day"},
        {0, 3, false, "Time of Day List"},
        {0, 2, false, "Location List"},
        {0, 2, true, "Action"},
        {0, -1, false, "Action"},
    };
    for (const HeadingCase& c : cases) {
        KVSmartTypeState smartType;
        smartType.state = c.state;
        smartType.listKind = c.kind;
        EXPECT_EQ(c.tab, KVSPStatusCaptions::DescribeHeadingTab(smartType, c.empty))
            << "state " << c.state << " kind " << c.kind << " empty " << c.empty;
    }
}

TEST_F(SPStatusCaptionsTest, MacroCaptionListsTheGroupOfTheShiftState) {
    KVSPDocument& document = MakeSceneDocument();
    const KVSPStatusCaptions captions = document.GetStatusCaptions();
    using Second = KVSPStatusCaptions::SecondFlag;
    // Finding the text at position 0 checks only how the caption begins, so further macros may
    // follow.
    EXPECT_EQ(
        0u,
        captions.BuildMacroShortcutCaption(false, false, Second::kIgnore).find("[1] INT [2] EXT [3] I/E "));
    EXPECT_EQ(0u,
              captions.BuildMacroShortcutCaption(true, false, Second::kIgnore).find("[1] CUTTO [2] FADEIN "));
    // The same two false flags list macros under kIgnore but match none under kCompare, and the
    // caption is then an empty string.
    EXPECT_EQ("", captions.BuildMacroShortcutCaption(false, false, Second::kCompare));
}

TEST_F(SPStatusCaptionsTest, ShortMacroShortcutsAreLeftOut) {
    KVSPDocument& document = MakeSceneDocument();
    std::vector<KVMacroObject>& macros = document.GetText()->GetMacros();
    // Empties the document's own list through the reference, so the exact comparison below sees
    // just the two macros added here.
    macros.clear();
    macros.emplace_back("LONG", "x", "", "");
    macros.back().SetShortcut("0017");
    macros.emplace_back("SHORT", "y", "", "");
    macros.back().SetShortcut("001");
    // The four-character shortcut "0017" appears as its last character, 7, beside the macro's
    // first argument. The three-character "001" adds nothing, not even a space.
    EXPECT_EQ("[7] LONG ", document.GetStatusCaptions().BuildMacroShortcutCaption(
                               false, false, KVSPStatusCaptions::SecondFlag::kIgnore));
}

}  // namespace
