// The elements dialog's working copy: what each platform operation shows, the naming, shortcut,
// indent and spacing rules, templates, and handing the copy to the document on OK only.

#include "dialogs/Elements/KVElementsDialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Common/Files/KVFileSpec.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVDialogUtils.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVElementOptions.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/dialogs/support/DLScreenplayFixture.h"
#include "tests/support/KVTestSupport.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

using namespace ScriptTesting::ElementShorthands;

// Records every platform operation the logic asks for, in order, and plays the window's part:
// the selected row and the name field's text.
class RecordingElementsDialog : public KVElementsDialog {
public:
    using KVElementsDialog::KVElementsDialog;

    std::vector<std::string> calls;
    // Written by SelectElement when the logic moves the selection, and set directly by tests to
    // stand for a click on a row.
    int selected = 0;
    // What the user has typed. ShowElementName doesn't write it, so a test sets it before calling
    // RenameElement.
    std::string nameField;
    int beeps = 0;
    // While false, the font chooser answers as if cancelled and leaves the description it was
    // given untouched.
    bool confirmFont = false;
    KVFontDesc chosenFont;

protected:
    // Counted apart from calls, so a beep doesn't disturb checks on the order of the other
    // operations.
    void Beep() override { ++beeps; }
    void PopulateElementsList() override { calls.push_back("populate"); }
    void EnableElementName(bool on) override { calls.push_back(std::string("name ") + (on ? "on" : "off")); }
    void FocusElementName() override { calls.push_back("focus name"); }
    void EnableDeleteButton(bool on) override {
        calls.push_back(std::string("delete ") + (on ? "on" : "off"));
    }
    void ShowElementName(const std::string& name) override { calls.push_back("name=" + name); }
    std::string GetElementName() override { return nameField; }
    void SelectElement(int index) override {
        selected = index;
        calls.push_back("select " + std::to_string(index));
    }
    int GetSelectedElement() override { return selected; }
    void LoadPaginatePopup() override { calls.push_back("load paginate"); }
    void LoadElementPopup() override { calls.push_back("load next"); }
    void EnablePaginateAsPopup(bool on) override {
        calls.push_back(std::string("paginate ") + (on ? "on" : "off"));
    }
    void ShowPaginateAs(const std::string& name) override { calls.push_back("paginate=" + name); }
    void ShowShortcut(const std::string& shortcut) override { calls.push_back("shortcut=" + shortcut); }
    void ShowNextElement(const std::string& name) override { calls.push_back("next=" + name); }
    void ShowStartNewPage(bool on) override {
        calls.push_back(std::string("new page ") + (on ? "on" : "off"));
    }
    void ShowFontDescription(const std::string& text) override { calls.push_back("font=" + text); }
    void ShowLeftIndent(const std::string& text) override { calls.push_back("left=" + text); }
    // The steppers log only that they were set; the value is checked through the text of the
    // matching indent field.
    void ShowLeftIndentStepper(double) override { calls.push_back("left stepper"); }
    void ShowRightIndent(const std::string& text) override { calls.push_back("right=" + text); }
    void ShowRightIndentStepper(double) override { calls.push_back("right stepper"); }
    void ShowSpaceBefore(int value) override { calls.push_back("space before=" + std::to_string(value)); }
    void ShowAlignment(int position) override { calls.push_back("alignment=" + std::to_string(position)); }
    void ShowSpacing(int position) override { calls.push_back("spacing=" + std::to_string(position)); }
    bool ChooseFontDesc(int, KVFontDesc& desc) override {
        if (confirmFont) desc = chosenFont;
        return confirmFont;
    }
};

// Runs the dialog logic without a window over a four-paragraph screenplay, one paragraph each of
// scene heading, action, character and dialogue, and collects alerts instead of showing them.
class KVElementsDialogTest : public DialogTesting::DLScreenplayFixture {
protected:
    void SetUp() override {
        DLScreenplayFixture::SetUp();
        // The presenter is shared by all dialogs and this one captures the fixture, so the
        // previous one is kept and put back in TearDown before the fixture goes away. Every alert
        // is answered with 0.
        mPrevious = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mAlerts.push_back(request.message + "|" + request.informativeText);
            return 0;
        });
        Fill({{"INT. HOUSE - DAY", SH}, {"Ann walks in.", A}, {"ANN", C}, {"Hello there.", D}});
        // Built after Fill, so the working copy is taken from the element list of the filled
        // screenplay.
        mDialog = std::make_unique<RecordingElementsDialog>(mScriptOf->GetElements());
    }
    void TearDown() override {
        // The dialog goes first, while the presenter and the document whose elements it was given
        // still exist.
        mDialog.reset();
        KVDialogUtils::SetPresenter(mPrevious);
        DLScreenplayFixture::TearDown();
    }

    // Looks the type up in the document's list, but the tests use the result in the working copy
    // too. That holds because the copy starts with the same order and new elements are appended
    // behind the standard ones.
    int IndexOf(KVElementTypeID type) { return mScriptOf->GetElements().IndexOfType(type); }
    // Gives direct access to an element of the copy, past the dialog's own rules, so tests can set
    // up values freely. The reference points into a vector: don't hold it across NewElement,
    // DeleteElement or ApplyTemplate.
    KVElement& Working(int index) {
        return mDialog->GetWorkingList().GetElements()[static_cast<std::size_t>(index)];
    }
    // Plays a click: the row changes first, then the logic is told, since it asks the window for
    // the selected row.
    void Select(int index) {
        mDialog->selected = index;
        mDialog->OnSelectionChanged();
    }

    std::unique_ptr<RecordingElementsDialog> mDialog;
    KVDialogUtils::Presenter mPrevious;
    std::vector<std::string> mAlerts;
};

TEST_F(KVElementsDialogTest, InitializeShowsTheFirstElementInTheOrderTheWindowAsksFor) {
    mDialog->Initialize();
    // Only the first five operations are compared in strict order; the later ones are looked up
    // wherever they occur, so controls may be added there without breaking this test.
    const std::vector<std::string> head(mDialog->calls.begin(), mDialog->calls.begin() + 5);
    // General is a built-in element, so both its name field and the delete button are switched
    // off.
    EXPECT_EQ((std::vector<std::string>{"populate", "select 0", "name off", "delete off", "name=General"}),
              head);
    const auto& calls = mDialog->calls;
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), "left=1.500\""));
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), "load paginate"));
    // The behaviour controls are shown again once the pop-ups are loaded.
    EXPECT_EQ("next=General", calls.back());
}

TEST_F(KVElementsDialogTest, SingleSpacingIsShownAndKeptAsSingle) {
    // Before: 0x10000 was shown at the double position, and choosing it stored 0x20000.
    const int action = IndexOf(A);
    Working(action).GetParagraphSpec().SetSpacing(0x10000);
    Select(action);
    // The spacing control is the last one shown on a selection change, which is why the end of the
    // log is enough. Initialize ends differently, with the next-element control.
    EXPECT_EQ("spacing=0", mDialog->calls.back());
    // The argument is the position in the control, not a spacing value: position 0 has to be
    // stored as 0x10000.
    mDialog->SetSpacing(0);
    EXPECT_EQ(0x10000, Working(action).GetParagraphSpec().GetSpacing());
    // Values between the positions' own are covered too: 0 shows as position 0, and 0x30000,
    // beyond the largest choice, still shows as position 2.
    const struct {
        int spacing;
        int position;
    } cases[] = {{0, 0}, {0x10000, 0}, {0x18000, 1}, {0x20000, 2}, {0x30000, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(c.position, KVElementsDialog::SpacingPosition(c.spacing)) << c.spacing;
    // The way back is narrower: each position gives exactly one value, so a spacing of 0x30000
    // would become 0x20000 once position 2 is chosen.
    EXPECT_EQ(0x18000, KVElementsDialog::SpacingOfPosition(1));
    EXPECT_EQ(0x20000, KVElementsDialog::SpacingOfPosition(2));
}

TEST_F(KVElementsDialogTest, IndentsKeepTheirDistance) {
    const int action = IndexOf(A);
    Select(action);
    Working(action).GetParagraphSpec().SetLeftIndent(108);   // 1.5"
    Working(action).GetParagraphSpec().SetRightIndent(540);  // 7.5"
    // Indents are stored in points, 72 to the inch, and both are measured from the same edge. With
    // the right indent at 7.5", a left indent of 6.5" leaves exactly one inch and is accepted,
    // while 6.51" is refused. Moving the right indent has a smaller limit: 0.875" from the left is
    // refused and 0.876" accepted. The setters return true when they refuse.
    const struct {
        bool left;
        double inches;
        bool refused;
    } cases[] = {
        {true, 6.5, false}, {true, 6.51, true}, {false, 1.5 + 0.875, true}, {false, 1.5 + 0.876, false}};
    for (const auto& c : cases) {
        // Both indents are set again for each case, because an accepted value stays in the copy.
        // After the first case the left indent would be 468 points and shift the limits of the
        // rest.
        Working(action).GetParagraphSpec().SetLeftIndent(108);
        Working(action).GetParagraphSpec().SetRightIndent(540);
        EXPECT_EQ(c.refused, c.left ? mDialog->SetLeftIndent(c.inches) : mDialog->SetRightIndent(c.inches))
            << c.left << " " << c.inches;
    }
    // The last case left the right indent near 2.376", which is too close for the 2.25" tried
    // next.
    Working(action).GetParagraphSpec().SetRightIndent(540);
    EXPECT_FALSE(mDialog->SetLeftIndent(2.25));
    // 2.25 inches times 72 points gives 162.
    EXPECT_EQ(162, Working(action).GetParagraphSpec().GetLeftIndent());
    EXPECT_EQ("2.250\"", KVElementsDialog::InchText(2.25));
}

TEST_F(KVElementsDialogTest, NewElementsTakeTheNextNameAndTheFirstFreeShortcut) {
    // Taken before anything is added. New elements go to the end, so this is also the index of the
    // first one.
    const std::size_t standard = mDialog->GetWorkingList().GetElements().size();
    mDialog->NewElement();
    mDialog->NewElement();
    const auto& elements = mDialog->GetWorkingList().GetElements();
    ASSERT_EQ(standard + 2, elements.size());
    EXPECT_EQ(KVElementsDialog::kNewElementName, elements[standard].GetName());
    // The second element finds the plain name taken and gets the number 2; the first carries no
    // number.
    EXPECT_EQ(std::string(KVElementsDialog::kNewElementName) + " 2", elements[standard + 1].GetName());
    // The first free shortcut goes to the first element, and the second gets the next character in
    // ASCII order, which shows that shortcuts given within the working copy count as used.
    EXPECT_EQ(";", elements[standard].GetShortcut());
    EXPECT_EQ("<", elements[standard + 1].GetShortcut());
    EXPECT_EQ("Action", elements[standard].GetPaginateAs());
    // The selection follows the newest element, which later operations such as RenameElement and
    // DeleteElement rely on, since they act on the selected row.
    EXPECT_EQ(static_cast<int>(standard + 1), mDialog->selected);
}

TEST_F(KVElementsDialogTest, RenamingRefusesAnotherElementsExactNameAndShortcutsInUseBeep) {
    // NewElement also selects the element it adds, so the renames and shortcuts below act on that
    // custom one and back() finds it.
    mDialog->NewElement();
    mDialog->nameField = "Action";
    EXPECT_FALSE(mDialog->RenameElement());
    EXPECT_EQ((std::vector<std::string>{"A style with that name already exists.|Duplicate Style"}), mAlerts);
    // The comparison is case-sensitive: "ACTION" differs from the standard "Action" and is
    // accepted.
    mDialog->nameField = "ACTION";
    EXPECT_TRUE(mDialog->RenameElement());
    EXPECT_EQ("ACTION", mDialog->GetWorkingList().GetElements().back().GetName());
    // An empty name is no error: the call returns true without an alert, and the element keeps the
    // name it had.
    mDialog->nameField = "";
    EXPECT_TRUE(mDialog->RenameElement());
    EXPECT_EQ("ACTION", mDialog->GetWorkingList().GetElements().back().GetName());
    // A shortcut in use gives a beep and no alert, unlike a duplicate name.
    mDialog->SetShortcut("2");
    EXPECT_EQ(1, mDialog->beeps);
    mDialog->SetShortcut("x");
    EXPECT_EQ("x", mDialog->GetWorkingList().GetElements().back().GetShortcut());
}

TEST_F(KVElementsDialogTest, DeletingAnElementOthersFollowMakesThemFollowAction) {
    mDialog->NewElement();
    const int custom = mDialog->selected;
    // Copied rather than referenced, since deleting the element destroys the string it came from.
    const std::string name = Working(custom).GetName();
    // Elements refer to their follower by name, so deleting one would leave this return key naming
    // nothing unless the deletion goes through the others and resets it.
    Working(IndexOf(C)).SetReturnKey(name);
    mDialog->DeleteElement();
    EXPECT_EQ("Action", Working(IndexOf(C)).GetReturnKey());
    // The deleted element was the last row, so the selection moves up to the one before it.
    EXPECT_EQ(custom - 1, mDialog->selected);
    // A standard element is never deleted.
    const std::size_t count = mDialog->GetWorkingList().GetElements().size();
    mDialog->selected = IndexOf(A);
    mDialog->DeleteElement();
    EXPECT_EQ(count, mDialog->GetWorkingList().GetElements().size());
}

TEST_F(KVElementsDialogTest, FontToAllChangesFamilyAndSizeOnly) {
    const int heading = IndexOf(SH);
    // The heading gets a size and a style of its own, so that taking over the size can be told
    // apart from replacing the whole font.
    Working(heading).GetFontSpec().SetSize(14);
    Working(heading).GetFontSpec().SetStyle(KVFontSpec::kBold);
    // The selected row is the source of the font; ApplyFontToAll takes no argument.
    mDialog->selected = IndexOf(A);
    mDialog->ApplyFontToAll();
    EXPECT_EQ(Working(IndexOf(A)).GetFontSpec().GetSize(), Working(heading).GetFontSpec().GetSize());
    EXPECT_EQ(KVFontSpec::kBold, Working(heading).GetFontSpec().GetStyle() & KVFontSpec::kBold);
}

TEST_F(KVElementsDialogTest, CancelLeavesTheDocumentAndOkWithNothingChangedTooByteForByte) {
    const std::string before = SavedBytes();
    {
        // Cancel is simply a dialog that goes out of scope without ApplyTo. The indent was changed
        // in its copy alone, and destroying it must not write anything back.
        RecordingElementsDialog cancelled(mScriptOf->GetElements());
        cancelled.Initialize();
        cancelled.selected = IndexOf(D);
        cancelled.SetLeftIndent(3.0);
    }
    EXPECT_TRUE(before == SavedBytes());
    RecordingElementsDialog unchanged(mScriptOf->GetElements());
    unchanged.Initialize();
    // ApplyTo with an untouched copy has to notice that no element differs; restyling anyway could
    // alter the saved text runs.
    unchanged.ApplyTo(*mScreenplay);
    EXPECT_TRUE(before == SavedBytes());
}

TEST_F(KVElementsDialogTest, OkHandsOverTheCopyAndRestylesTheChangedElementsParagraphs) {
    const int dialogue = IndexOf(D);
    mDialog->selected = dialogue;
    // False means accepted. The 2.0 inches become 144 points in the copy.
    ASSERT_FALSE(mDialog->SetLeftIndent(2.0));
    // Shows two things before OK: the edit hasn't reached the document, and 144 isn't the value it
    // had already, so the check after ApplyTo means something.
    EXPECT_NE(144, mScriptOf->GetElements()
                       .GetElements()[static_cast<std::size_t>(dialogue)]
                       .GetParagraphSpec()
                       .GetLeftIndent());
    mDialog->ApplyTo(*mScreenplay);
    EXPECT_EQ(144, mScriptOf->GetElements()
                       .GetElements()[static_cast<std::size_t>(dialogue)]
                       .GetParagraphSpec()
                       .GetLeftIndent());
    // The dialogue paragraph shows the new indent; the others keep theirs.
    const int offset = static_cast<int>(std::string("INT. HOUSE - DAY\rAnn walks in.\rANN\r").size());
    // Each paragraph ends in one carriage return, so the dialogue starts at 17 + 14 + 4 = 35.
    EXPECT_EQ(144, mTextOf->GetParagraphDesc(KVRangeSpec(offset)).GetLeftIndent());
    EXPECT_NE(144, mTextOf->GetParagraphDesc(KVRangeSpec(0)).GetLeftIndent());
    // Restyling has to reach the platform document as well as the script's own data, and the fake
    // one keeps a log of what it was asked.
    EXPECT_TRUE(mPlatform->log.size() > 0);
}

// OK defines again only the elements that changed; the runs and the pages must be those of giving
// the text the whole list again.
TEST_F(KVElementsDialogTest, OkDefiningTheChangedElementsAloneGivesWhatReapplyingThemAllGives) {
    // Thirty scenes of four paragraphs make 120, enough text to fill several pages, so a paragraph
    // left with its old indents would show up in the page ranges.
    std::vector<ScriptTesting::SCParagraph> paragraphs;
    for (int scene = 0; scene < 30; ++scene) {
        paragraphs.push_back({"INT. ROOM " + std::to_string(scene) + " - DAY", SH});
        paragraphs.push_back({ScriptTesting::RepeatedSentence("She waits by the door.", 6), A});
        paragraphs.push_back({"ANN", C});
        paragraphs.push_back({ScriptTesting::RepeatedSentence("I never said that to you.", 5), D});
    }
    Fill(paragraphs);
    // Declared before the document that holds a pointer to it, so it is destroyed after it.
    kvtest::FakePlatformDocument otherPlatform;
    auto other = std::make_shared<KVSPDocument>(&otherPlatform);
    ScriptTesting::FillParagraphs(*other->GetScript(), paragraphs);
    const int dialogue = IndexOf(D);
    // Both documents hold the same paragraphs and get the same two edits, each through a dialog on
    // its own element list. They differ solely in how the edited list is handed over.
    for (KVSPDocument* document : {mScreenplay.get(), other.get()}) {
        RecordingElementsDialog dialog(document->GetScript()->GetElements());
        dialog.selected = dialogue;
        ASSERT_FALSE(dialog.SetLeftIndent(2.0));
        ASSERT_FALSE(dialog.SetRightIndent(5.5));
        if (document == mScreenplay.get()) {
            dialog.ApplyTo(*document);
        } else {
            // The reference path: the whole list is given to the text with a full restyle, so no
            // element is skipped.
            KVElementList whole = dialog.GetWorkingList();
            document->GetText()->SetElements(whole, KVElementRestyle::kYes);
        }
    }
    EXPECT_EQ(other->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut),
              mTextOf->GetPageCount(KVFolioText::PageLayout::kLayOut));
    // Equal counts don't prove equal breaks, so the text range of each page is compared too.
    for (int page = 0; page < mTextOf->GetPageCount(KVFolioText::PageLayout::kLayOut); ++page)
        EXPECT_EQ(other->GetText()->ResolveRange(KVPageRangeSpec(page)),
                  mTextOf->ResolveRange(KVPageRangeSpec(page)))
            << page;
    // The saved file covers what the pages can't show, such as how the text is split into runs.
    EXPECT_TRUE(KVFolioXMLFile::GetXMLString(*other) == SavedBytes());
}

TEST_F(KVElementsDialogTest, AMissingOrUnreadableTemplateChangesNothing) {
    // A copy, not a reference, or each comparison would hold the list against itself.
    const std::vector<KVElement> before = mDialog->GetWorkingList().GetElements();
    mDialog->ApplyTemplate(KVFileSpec("/nonexistent/Template.kvxt"));
    EXPECT_EQ(before, mDialog->GetWorkingList().GetElements());
    kvtest::TempDir folder;
    const std::string path = folder.File("Broken.kvxt");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // template is read.
    std::ofstream(path) << "not a document";
    mDialog->ApplyTemplate(KVFileSpec(path));
    EXPECT_EQ(before, mDialog->GetWorkingList().GetElements());
}

TEST_F(KVElementsDialogTest, ATemplatesElementsReplaceTheCopyKeepingTheStyleSheetsOfTheSameNames) {
    // The template: this screenplay with Action at 20 points and a custom element.
    std::vector<KVElement>& elements = mScriptOf->GetElements().GetElements();
    // The document itself is edited to produce the template file and put back from this copy
    // afterwards.
    const std::vector<KVElement> saved = elements;
    const int action = IndexOf(A);
    elements[static_cast<std::size_t>(action)].GetFontSpec().SetSize(20);
    // Copied from Action after the size change, so it carries the 20 points and differs by name.
    KVElement montage = elements[static_cast<std::size_t>(action)];
    montage.SetName("Montage");
    elements.push_back(montage);
    kvtest::TempDir folder;
    const std::string path = folder.File("Template.kvxt");
    std::ofstream(path, std::ios::binary) << KVFolioXMLFile::GetXMLString(*mScreenplay);
    // From here the document is as it was in SetUp. The dialog's working copy was taken back then,
    // so it saw neither the 20 points nor Montage.
    elements = saved;

    // Read before the template comes in, as the template's Action then replaces this element in
    // the copy.
    const KVStyleSheetID actionSheet = Working(action).GetParagraphSpec().GetStyleSheetID();
    mDialog->ApplyTemplate(KVFileSpec(path));
    const KVElementList& working = mDialog->GetWorkingList();
    ASSERT_NE(nullptr, working.FindByName("Montage"));
    EXPECT_EQ(20, working.FindByName("Action")->GetFontSpec().GetSize());
    // Elements are matched by name: the values come from the template, the style sheet ID from the
    // dialog's own Action. The ID links an element to this document's style sheets, so one from
    // another file wouldn't fit here.
    EXPECT_EQ(actionSheet, working.FindByName("Action")->GetParagraphSpec().GetStyleSheetID());
    // The document keeps its own until OK.
    EXPECT_EQ(nullptr, mScriptOf->GetElements().FindByName("Montage"));
}

}  // namespace
