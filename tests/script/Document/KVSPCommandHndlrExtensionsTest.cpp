// The character extension commands: what each makes of a cue, their menu states, the letter case
// of what they add and their undo steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVCommandUIObject.h"
#include "script/Document/KVSPCommandHndlr.h"
#include "script/Document/KVSPDocument.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/Document/SCCommandDoubles.h"
#include "tests/script/support/SCElementParagraphs.h"

using namespace ScriptTesting;

namespace {

using Command = void (KVSPCommandHndlr::*)();
using Update = void (KVSPCommandHndlr::*)(KVCommandUIObject&);

// Holds a command with the update method of its menu item, so one table row or one constant can
// drive either through a member pointer. The name only labels failures in the traces.
struct Extension {
    const char* name;
    Command command;
    Update update;
};

const Extension kContd{"CONT'D", &KVSPCommandHndlr::AddContdExtension,
                       &KVSPCommandHndlr::UpdateContdExtensionCommand};
const Extension kOS{"O.S.", &KVSPCommandHndlr::AddOSExtension, &KVSPCommandHndlr::UpdateOSExtensionCommand};
const Extension kLowerOS{"o.s.", &KVSPCommandHndlr::AddLowerOSExtension,
                         &KVSPCommandHndlr::UpdateLowerOSExtensionCommand};
const Extension kVO{"V.O.", &KVSPCommandHndlr::AddVOExtension, &KVSPCommandHndlr::UpdateVOExtensionCommand};
const Extension kLowerVO{"v.o.", &KVSPCommandHndlr::AddLowerVOExtension,
                         &KVSPCommandHndlr::UpdateLowerVOExtensionCommand};

class SPExtensionTest : public SCCommandFixture {
protected:
    // A document whose second paragraph is the cue, with the caret inside it.
    KVSPDocument& MakeCueDocument(const std::string& cue) {
        // Each call builds a fresh document, so rows of a table do not see each other's edits. The
        // action paragraph has 19 characters and its break makes 20, which is kCueStart; the caret
        // goes to 21, after the cue's first letter. Changing the action text means changing
        // kCueStart too.
        KVSPDocument& document = MakeDocument({{"Rain on the window.", KVElementTypes::kAction},
                                               {cue, KVElementTypes::kCharacter},
                                               {"Who left the door open?", KVElementTypes::kDialogue}});
        document.GetText()->SetSelection(KVRangeSpec(kCueStart + 1), KVFolioText::CaretDisplay::kShown);
        return document;
    }
    static std::string CueOf(KVSPDocument& document) {
        return ParagraphsOf(*document.GetScript()).at(1).text;
    }
    static void Run(KVSPDocument& document, const Extension& extension) {
        KVSPCommandHndlr handler = document.GetCommandHandler();
        (handler.*extension.command)();
    }

    static constexpr int kCueStart = 20;
};

struct CueCase {
    std::string before;
    Extension extension;
    std::string after;
};

TEST_F(SPExtensionTest, EachCommandMakesTheCue) {
    // The rows show the rules together. A held extension is taken off again, another one is
    // replaced, and several trailing ones go at once. Letter case counts, so (o.s.) becomes
    // (O.S.). Blanks before the bracket are dropped. In O.S.CAR the name itself holds the letters,
    // so nothing is added, though a trailing (V.O.) still goes.
    const std::vector<CueCase> cases = {
        {"JOHN (V.O.)", kOS, "JOHN (O.S.)"},
        {"JOHN (V.O.)", kVO, "JOHN"},
        {"JOHN (O.S.) (CONT'D)", kVO, "JOHN (V.O.)"},
        {"JOHN   (V.O.)", kVO, "JOHN"},
        {"JOHN\t(v.o.)", kLowerVO, "JOHN"},
        {"MARY", kLowerVO, "MARY (v.o.)"},
        {"MARY", kLowerOS, "MARY (o.s.)"},
        {"MARY (o.s.)", kOS, "MARY (O.S.)"},
        {"MARY", kContd, "MARY (CONT'D)"},
        {"MARY (CONT'D)", kContd, "MARY"},
        {"MARY (V.O.)", kContd, "MARY (CONT'D)"},
        {"MARY  ", kOS, "MARY (O.S.)"},
        {"O.S.CAR", kOS, "O.S.CAR"},
        {"O.S.CAR (V.O.)", kOS, "O.S.CAR"},
    };
    for (const CueCase& c : cases) {
        SCOPED_TRACE(c.before + " with " + c.extension.name);
        KVSPDocument& document = MakeCueDocument(c.before);
        Run(document, c.extension);
        EXPECT_EQ(c.after, CueOf(document));
        // Only the plain O.S.CAR row expects a clean document. It follows rows that modify theirs,
        // so it relies on the flag being clear again after MakeDocument.
        EXPECT_EQ(c.after != c.before, Platform().modified);
    }
}

TEST_F(SPExtensionTest, MenuItemIsCheckedWhenTheCueHoldsTheExtension) {
    // The check looks for the letters anywhere in the cue, not just in brackets, which is why
    // O.S.CAR counts as holding O.S. and agrees with the command leaving that cue alone.
    const std::vector<std::pair<std::string, bool>> cues = {
        {"JOHN (V.O.)", false}, {"JOHN (O.S.)", true}, {"O.S.CAR", true}, {"JOHN", false}};
    for (const auto& [cue, checked] : cues) {
        KVSPDocument& document = MakeCueDocument(cue);
        SCFakeItem* fake = nullptr;
        KVCommandUIObject item = MakeItem(1, fake);
        KVSPCommandHndlr handler = document.GetCommandHandler();
        (handler.*kOS.update)(item);
        EXPECT_TRUE(fake->enabled) << cue;
        EXPECT_EQ(checked ? KVCommandUIObjectImp::kStateOn : KVCommandUIObjectImp::kStateOff, fake->state)
            << cue;
    }
}

TEST_F(SPExtensionTest, ChangedContinuedMarkerIsHonoured) {
    KVSPDocument& document = MakeCueDocument("MARY");
    // The command takes its text from the script's own marker. The second run must recognise that
    // same custom text to remove it; a search for the usual CONT'D would add a second marker
    // instead.
    document.GetScript()->GetMoreContinued().SetMarkerText(KVMoreContinued::kDialogueTop, "(MORE TO COME)");
    Run(document, kContd);
    EXPECT_EQ("MARY (MORE TO COME)", CueOf(document));
    Run(document, kContd);
    EXPECT_EQ("MARY", CueOf(document));
}

TEST_F(SPExtensionTest, LowerCaseExtensionIsNotShownInCapitals) {
    KVSPDocument& document = MakeCueDocument("MARY");
    KVSPText& text = *document.GetText();
    Run(document, kLowerVO);
    // MARY fills 20 to 24 and the added text, with its leading space, has seven characters, so the
    // range is 24 to 31. The caret is expected at its end.
    const KVRangeSpec added(kCueStart + 4, kCueStart + 11);
    EXPECT_EQ(0, text.GetFontDesc(added).GetStyle() & KVFontSpec::kUpperCase);
    EXPECT_EQ(" (v.o.)",
              text.GetText(added, KVFolioText::CaseMapping::kAsShown, KVFolioText::EmbeddedMarks::kKeep)
                  .ToStdString());
    EXPECT_EQ(kCueStart + 11, text.GetSelection().start);
}

TEST_F(SPExtensionTest, AddingIsOneUndoStep) {
    KVSPDocument& document = MakeCueDocument("JOHN (V.O.)");
    Run(document, kOS);
    // Replacing takes out (V.O.) and puts in (O.S.), yet both belong to one step, so a single Undo
    // brings back the old cue.
    EXPECT_EQ(1u, document.GetUndoCount());
    document.Undo();
    EXPECT_EQ("JOHN (V.O.)", CueOf(document));
}

}  // namespace
