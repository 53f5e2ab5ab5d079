/*
 * Runs the Folio command handlers against a real KVFolioText and checks what each action leaves
 * behind: text, formats, undo steps, clipboard data, usage events and the state of menu items.
 * Most tests select a range, build a handler on the fixture's text, call an action or an update
 * method, and read the result back from the text or from a recording item. The clipboard, the
 * string question and the handler services are process-wide hooks, which the fixture or a test
 * replaces with doubles and TearDown puts back. Helpers that prepare a text keep the undo history
 * empty, so the step counts in the tests refer to the action alone.
 */
#include "FolioText/Commands/KVFolioCmdHandler.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVCommandImp.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Commands/KVFolioCmdHandlerServices.h"
#include "FolioText/Commands/KVFolioCommand.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVStyleSheetParagraphs.h"
#include "tests/FolioText/support/FTCommandDoubles.h"
#include "tests/FolioText/support/FTEditingFixture.h"
#include "tests/FolioText/support/FTFormatSnapshot.h"

namespace {

using FolioTesting::FTRecordingItem;
using FolioTesting::TextOf;
using Range = KVGenericRange<int>;
using Undo = KVFolioText::UndoRecording;

// The start lies above the end, so a range from a successful paste, such as {0, 2}, can't equal
// it.
constexpr Range kNothingPasted{INT_MAX, 0};
constexpr const char* kScrapType = "com.korvel.scrap.folio";
constexpr const char* kPlainType = "public.utf8-plain-text";

// A command that counts its runs.
class CountingCommand : public KVCommandImp {
public:
    // Keeps a reference to the caller's counter, so the counter must outlive the command. Here the
    // counters are members of RecordingServices, which makes the commands.
    explicit CountingCommand(int& runs) : mRuns(runs) {}
    bool Execute() override {
        ++mRuns;
        return true;
    }
    bool UpdateUI(KVCommandUIObject&) override { return false; }

private:
    int& mRuns;
};

// Services that hand out counting commands and record the page-break notices.
class RecordingServices : public KVFolioCmdHandlerServices {
public:
    // The text is noted when the command is made, but pasteRuns rises only when it is executed. A
    // test can therefore tell a command that was built from one that also ran.
    KVCommand MakePasteCommand(KVFolioText& text) override {
        pasteTexts.push_back(&text);
        return KVCommand(new CountingCommand(pasteRuns));
    }
    KVCommand MakeInsertImageCommand(const std::shared_ptr<KVFolioText>& text) override {
        imageTexts.push_back(text.get());
        return KVCommand(new CountingCommand(imageRuns));
    }
    void PageBreakChanged(KVFolioText& text) override { pageBreakTexts.push_back(&text); }

    // These pointers serve for comparing addresses and own nothing. Entries stay in call order, so
    // comparing a whole vector also checks how often the call was made.
    std::vector<KVFolioText*> pasteTexts;
    std::vector<KVFolioText*> imageTexts;
    std::vector<KVFolioText*> pageBreakTexts;
    int pasteRuns = 0;
    int imageRuns = 0;
};

// Unless a test calls Fill, it works on the base fixture's text "abc\rdef\rghi". Its paragraphs
// start at 0, 4 and 8, the returns stand at 3 and 7, and "def" (4 to 7) is set in 24 points. Many
// of the offsets in the tests rest on this layout.
class KVFolioCmdHandlerTest : public FolioTesting::FTEditingFixture {
protected:
    void SetUp() override {
        FTEditingFixture::SetUp();
        auto clipboard = std::make_unique<kvtest::MemoryClipboard>();
        // The bare pointer has to be taken before the move, which leaves the local unique_ptr
        // empty. It is meant for use until TearDown replaces the clipboard instance.
        mClipboard = clipboard.get();
        KVClipboardImp::SetInstance(std::move(clipboard));
    }
    void TearDown() override {
        // The asker captures the fixture, so it must be gone before the fixture is; a question
        // asked later would otherwise write to a dead object. The base fixture is torn down last,
        // after the hooks set on top of it.
        KVDialogUtils::SetStringAsker(nullptr);
        KVFolioCmdHandlerServices::Reset();
        KVClipboardImp::SetInstance(nullptr);
        FTEditingFixture::TearDown();
    }

    // A new text of the content (plain, in the default font), nothing to undo.
    void Fill(const std::string& content) {
        // The history is emptied while the old text still exists, so no step can outlive the text
        // it belongs to. The second ClearAll drops whatever the insertion recorded; without it,
        // tests that expect exactly one step could count two.
        mUndo.ClearAll();
        mText = std::make_unique<KVFolioText>(&mUndo);
        FolioTesting::InsertText(mText->GetEngineRef(), content, 0);
        mUndo.ClearAll();
    }
    void SetStyle(int start, int end, std::int32_t bits) {
        // Recorded with Undo::kNone, so styles set as preparation don't add to the undo counts
        // that tests check.
        mText->SetFontDesc(KVFontDesc::MakeStyles(bits), KVRangeSpec(start, end), Undo::kNone);
    }
    // For a range with mixed formats, the style bits mean something only where GetValidStyles has
    // the same bit set. Tests therefore often check both masks.
    KVFontDesc FontOf(int start, int end) { return mText->GetFontDesc(KVRangeSpec(start, end)); }
    int SpaceBeforeLinesAt(int offset) {
        return mText->GetStyleSheetParagraphs().GetSpaceBeforeLines(KVRangeSpec(offset));
    }
    // Answers every question with the entry (nothing: cancelled) and keeps the last question.
    void AnswerQuestions(std::optional<std::string> entry) {
        // The entry is captured by value because the asker outlives this call. A later call
        // replaces the asker, so one test can give several answers in turn.
        KVDialogUtils::SetStringAsker([this, entry](const KVStringQuestion& question) {
            // Kept before answering, so the question can be examined even when the answer is a
            // cancel.
            mQuestion = question;
            return entry;
        });
    }
    RecordingServices& InstallServices() {
        auto services = std::make_unique<RecordingServices>();
        // The reference is taken before ownership moves away. The object itself stays where it is
        // on the heap, so the reference holds until TearDown resets the services.
        RecordingServices& installed = *services;
        KVFolioCmdHandlerServices::SetInstance(std::move(services));
        return installed;
    }

    // Built anew for each call on the current text. A handler made before Fill was given the
    // previous text, so tests that call Fill create their handler after it.
    KVFolioCmdHandlerWithImages Handler() { return KVFolioCmdHandlerWithImages(mText.get()); }

    // The text with every unit's formats (colours included) and every paragraph's.
    struct Formats {
        FolioTesting::FTFormatSnapshot units;
        std::vector<KVFontDesc> fonts;
        std::vector<KVParagraphDesc> paragraphs;
        bool operator==(const Formats& other) const {
            return units == other.units && fonts == other.fonts && paragraphs == other.paragraphs;
        }
    };
    Formats TakeFormats() {
        Formats formats{FolioTesting::TakeFormatSnapshot(*mText), {}, {}};
        // Reads one unit at a time, offset to offset + 1, so each description covers a single unit
        // and can't be mixed. An empty text gives two empty vectors.
        for (int offset = 0; offset < mText->GetTextSize(); ++offset) {
            formats.fonts.push_back(FontOf(offset, offset + 1));
            formats.paragraphs.push_back(mText->GetParagraphDesc(KVRangeSpec(offset)));
        }
        return formats;
    }

    // Not owned: the object belongs to KVClipboardImp once SetUp has handed it over.
    kvtest::MemoryClipboard* mClipboard = nullptr;
    // Empty until a first question is asked, so has_value proves that the asker was reached.
    // AnswerQuestions doesn't clear it, and a new question overwrites the old one.
    std::optional<KVStringQuestion> mQuestion;
};

// ---- A handler without a text --------------------------------------------------------------

TEST_F(KVFolioCmdHandlerTest, WithoutATextEveryActionDoesNothingAndEveryItemThatNeedsOneIsDisabled) {
    FolioTesting::FTUsageEvents events;
    // Gives Paste something it could take, so the missing text is what makes it paste nothing. The
    // same entry shows later that Copy and Cut left the clipboard alone.
    mClipboard->data[kPlainType] = "xyz";
    KVFolioCmdHandlerWithImages handler(nullptr);
    EXPECT_EQ(kNothingPasted, handler.Paste());
    EXPECT_EQ(kNothingPasted, handler.PasteScrap());
    handler.Copy();
    handler.Cut();
    handler.ToggleStyle(KVFontSpec::kBold);
    handler.ToggleCase();
    handler.AlignCenter();
    handler.SetSize("14");
    handler.SetSpaceBefore(2);
    handler.TogglePageBreak();
    handler.ToggleInvisibles();
    handler.SpaceBeforeOther();
    handler.SetOtherSize();
    handler.ShowFontDialog();
    handler.InsertImage();
    handler.ApplyTextColor(KVColor::Red);
    handler.ApplyHighlightColor(KVColor::Yellow);
    EXPECT_TRUE(events.names.empty());
    EXPECT_EQ("xyz", mClipboard->data[kPlainType]);
    EXPECT_TRUE(handler.IsReadOnly());

    const std::vector<std::function<void(KVCommandUIObject&)>> disabled{
        [&](KVCommandUIObject& item) { handler.UpdateCopyUI(item); },
        [&](KVCommandUIObject& item) { handler.UpdateCutUI(item); },
        [&](KVCommandUIObject& item) { handler.UpdateEditableUI(item); },
        [&](KVCommandUIObject& item) { handler.UpdatePasteUI(item); },
        [&](KVCommandUIObject& item) { handler.UpdateStyleUI(item, KVFontSpec::kBold); },
        [&](KVCommandUIObject& item) { handler.UpdateFontUI(item, "Courier"); },
        [&](KVCommandUIObject& item) { handler.UpdateSizeUI(item, 12); },
    };
    // A fresh item per update keeps one result from hiding another. The comparison with optional
    // false demands that the update really disabled the item; one it never touched would hold no
    // value and fail.
    for (const auto& update : disabled) {
        FTRecordingItem item;
        update(item.item);
        EXPECT_EQ(std::optional<bool>(false), item.Recorded().enabled);
    }
}

// The arguments are ones the commands accept for a real text, such as size 12 or one line of
// space. The false answers therefore come from the null text and not from a refused value.
TEST_F(KVFolioCmdHandlerTest, MenuCommandsWithoutATextAnswerFalse) {
    EXPECT_FALSE(KVColorMenuCommand(nullptr, KVColor::Red).Execute());
    EXPECT_FALSE(KVHiliteColorMenuCommand(nullptr, KVColor::Red).Execute());
    EXPECT_FALSE(KVFontMenuCommand(nullptr, "Courier").Execute());
    EXPECT_FALSE(KVFontSizeMenuCommand(nullptr, "12").Execute());
    EXPECT_FALSE(KVSpaceBeforeMenuCommand(nullptr, 1).Execute());
}

// ---- Validation tables ---------------------------------------------------------------------

struct Validation {
    int tag;
    std::string title;
    // The value the update method returns: whether it recognised the id. Where it is false,
    // enabled and state are expected to be empty, meaning the item was left untouched.
    bool handled;
    std::optional<bool> enabled;
    // Empty means that no state was set, which differs from 0, an item explicitly set as
    // unchecked.
    std::optional<int> state;
};

// Runs each row on its own item and prints the tag with a failure, as the rows share these lines.
// The title matters for ids that carry their value in it, such as 50051 with "0" or "2".
void ExpectValidations(const std::vector<Validation>& cases,
                       const std::function<bool(KVCommandUIObject&)>& update) {
    for (const Validation& c : cases) {
        FTRecordingItem item(c.tag, c.title);
        EXPECT_EQ(c.handled, update(item.item)) << c.tag;
        EXPECT_EQ(c.enabled, item.Recorded().enabled) << c.tag;
        EXPECT_EQ(c.state, item.Recorded().state) << c.tag;
    }
}

TEST_F(KVFolioCmdHandlerTest, UpdateCommandTakesItsOwnIdsAndLeavesOthersUntouched) {
    SetStyle(0, 3, KVFontSpec::kBold);
    Select(0, 3);
    KVFolioCmdHandler plain(mText.get());
    // Item 5013 is recognised by the plain handler but disabled; the handler with images enables
    // it below. Item 1102 is refused here, though UpdateFormatCommand takes it, so the two update
    // methods cover different sets of ids.
    ExpectValidations({{1405, "", true, true, {}},
                       {402, "", true, true, 1},
                       {5012, "", true, true, {}},
                       {1451, "", true, true, {}},
                       {5013, "", true, false, {}},
                       {403, "", false, {}, {}},
                       {1102, "", false, {}, {}}},
                      [&](KVCommandUIObject& item) { return plain.UpdateCommand(item); });
    KVFolioCmdHandlerWithImages images(mText.get());
    ExpectValidations({{5013, "", true, true, {}}},
                      [&](KVCommandUIObject& item) { return images.UpdateCommand(item); });
    // An empty selection at 4 disables 1405 and 5012, while the bold item 402 stays enabled and
    // goes from 1 to 0, since bold was set on 0 to 3 only.
    Select(4, 4);
    ExpectValidations({{1405, "", true, false, {}}, {5012, "", true, false, {}}, {402, "", true, true, 0}},
                      [&](KVCommandUIObject& item) { return plain.UpdateCommand(item); });
}

TEST_F(KVFolioCmdHandlerTest, UpdateFormatCommandValidatesTheFormattingItemsOfATextView) {
    Select(4, 7);  // "def", 24 points, plain
    // Gives the alignment items a known state: of 412 to 415, just 413 is expected to be checked.
    Handler().AlignCenter();
    mUndo.ClearAll();
    // The name is read from the text so that the table doesn't depend on the default font. The row
    // with an added "x" shows that a name which merely begins with the font's name isn't a match.
    const std::string font = FontOf(4, 7).GetName();
    KVFolioCmdHandler handler(mText.get());
    // Items that carry a value compare it with the selection: "24" is checked for 1800 because
    // "def" has 24 points, and "12" is not for 50011. The last two rows are ids this method leaves
    // alone, so neither their enabling nor their state is set.
    ExpectValidations(
        {
            {1102, "", true, true, {}},         {1405, "", true, true, {}},   {1413, "", true, true, 0},
            {5007, "", true, true, {}},         {5012, "", true, true, {}},   {412, "", true, true, 0},
            {413, "", true, true, 1},           {414, "", true, true, 0},     {415, "", true, true, 0},
            {2000, "", true, true, 1},          {2003, "", true, true, 0},    {2001, "", true, true, 0},
            {2615, "", true, true, 0},          {2617, "", true, true, 1},    {2618, "", true, true, 0},
            {2101, "", true, true, 0},          {50051, "0", true, true, 1},  {50051, "2", true, true, 0},
            {401, "", true, true, 1},           {402, "", true, true, 0},     {1906, "", true, true, 0},
            {1800, "24", true, true, 1},        {50011, "12", true, true, 0}, {50001, font, true, true, 1},
            {50001, font + "x", true, true, 0}, {5006, "Red", false, {}, {}}, {7777, "", false, {}, {}},
        },
        [&](KVCommandUIObject& item) { return handler.UpdateFormatCommand(item); });
}

TEST_F(KVFolioCmdHandlerTest, ColourItemsCompareNoneAsBlackTextAndWhiteHighlight) {
    Select(0, 3);
    KVFolioCmdHandler handler(mText.get());
    // Builds a new item at each call, so asking before and after a colour change compares fresh
    // answers. Enabling is checked here as well, once for each colour asked about.
    const auto textColour = [&](const KVColor& colour) {
        FTRecordingItem item;
        handler.UpdateTextColorUI(item.item, colour);
        EXPECT_EQ(std::optional<bool>(true), item.Recorded().enabled);
        return item.Checked();
    };
    const auto highlight = [&](const KVColor& colour) {
        FTRecordingItem item;
        handler.UpdateHighlightColorUI(item.item, colour);
        return item.Checked();
    };
    // No colour was applied to this text, yet both None and Black are checked: the two count as
    // equal for text colour. Applying red below unchecks None, as the text then has a colour of
    // its own.
    EXPECT_TRUE(textColour(KVColor::None));
    EXPECT_TRUE(textColour(KVColor::Black));
    EXPECT_FALSE(textColour(KVColor::Red));
    EXPECT_TRUE(highlight(KVColor::None));
    EXPECT_FALSE(highlight(KVColor::Yellow));
    handler.ApplyTextColor(KVColor::Red);
    handler.ApplyHighlightColor(KVColor::Yellow);
    EXPECT_TRUE(textColour(KVColor::Red));
    EXPECT_FALSE(textColour(KVColor::None));
    EXPECT_TRUE(highlight(KVColor::Yellow));
    EXPECT_FALSE(highlight(KVColor::None));
}

TEST_F(KVFolioCmdHandlerTest, ASecuredTextDisablesItsEditingAndFormattingItems) {
    Select(0, 3);
    mText->SetReadOnly(true);
    KVFolioCmdHandler handler(mText.get());
    // Font and size items still get the state 0 when disabled, while style items get none. Item
    // 1405 stays enabled because the text can still be selected; in the earlier test it was
    // disabled by an empty selection.
    ExpectValidations({{402, "", true, false, {}},
                       {401, "", true, false, {}},
                       {1900, "", true, false, {}},
                       {50001, "Courier", true, false, 0},
                       {1800, "13", true, false, 0},
                       {50011, "13", true, false, 0},
                       {5012, "", true, false, {}},
                       {5007, "", true, false, {}},
                       {1405, "", true, true, {}}},
                      [&](KVCommandUIObject& item) { return handler.UpdateFormatCommand(item); });
}

// ---- Styles ----------------------------------------------------------------------------------

TEST_F(KVFolioCmdHandlerTest, ALongSelectionIsJudgedByItsFirstTenThousandCharacters) {
    Fill(std::string(25000, 'x'));
    // Bold covers exactly the first 10,000 of 25,000 units. Over the whole selection it is mixed,
    // but over the part the handler reads it is uniform and on, so the item is checked and a
    // toggle removes it.
    SetStyle(0, 10000, KVFontSpec::kBold);
    Select(0, 25000);
    KVFolioCmdHandler handler(mText.get());
    const KVFontDesc desc = handler.GetSelectionFontDesc();
    EXPECT_NE(0, desc.GetValidStyles() & KVFontSpec::kBold);
    FTRecordingItem bold(402);
    handler.UpdateStyleUI(bold.item, KVFontSpec::kBold);
    EXPECT_TRUE(bold.Checked());

    // The bit is set in the first 10,000: bold goes from the whole selection.
    handler.ToggleStyle(KVFontSpec::kBold);
    const KVFontDesc after = FontOf(0, 25000);
    // The valid bit has to be checked first: it shows that all 25,000 units agree about bold. The
    // style bit then says that they agree on it being off.
    EXPECT_NE(0, after.GetValidStyles() & KVFontSpec::kBold);
    EXPECT_EQ(0, after.GetStyle() & KVFontSpec::kBold);
    EXPECT_EQ(1u, mUndo.GetUndoCount());
}

TEST_F(KVFolioCmdHandlerTest, ValidationReadsNoFurtherThanTheFirstTenThousandCharacters) {
    Fill(std::string(25000, 'x'));
    // Italic starts at offset 10,000, the first unit beyond the part that is read. Reading a
    // single unit more would make italic mixed, and both the valid bit and the plain item below
    // would fail.
    SetStyle(10000, 25000, KVFontSpec::kItalic);
    Select(0, 25000);
    KVFolioCmdHandler handler(mText.get());
    // Over the first 10,000 characters italic is known and off; the plain item sees no style.
    const KVFontDesc desc = handler.GetSelectionFontDesc();
    EXPECT_NE(0, desc.GetValidStyles() & KVFontSpec::kItalic);
    EXPECT_EQ(0, desc.GetStyle() & KVFontSpec::kItalic);
    FTRecordingItem plain(401);
    handler.UpdateStyleUI(plain.item, 0);
    EXPECT_TRUE(plain.Checked());
    // The whole selection, as the font dialog reads it, is not the same throughout.
    EXPECT_EQ(0, FontOf(0, 25000).GetValidStyles() & KVFontSpec::kItalic);
}

TEST_F(KVFolioCmdHandlerTest, ToggleStyleSetsAStyleTheSelectionStartsWithoutOnTheWholeSelection) {
    // One italic unit makes the selection mixed in a style other than bold. Bold must be judged by
    // its own bit, and the plain toggle at the end has both bold and italic to remove.
    SetStyle(2, 3, KVFontSpec::kItalic);
    Select(0, 3);
    KVFolioCmdHandler(mText.get()).ToggleStyle(KVFontSpec::kBold);
    EXPECT_NE(0, FontOf(0, 3).GetStyle() & KVFontSpec::kBold);
    EXPECT_NE(0, FontOf(0, 3).GetValidStyles() & KVFontSpec::kBold);
    // Plain clears every style.
    KVFolioCmdHandler(mText.get()).ToggleStyle(0);
    EXPECT_EQ(0, FontOf(0, 3).GetStyle());
}

// Before, every style or colour change also wrote 12 points and a white background over its range.
TEST_F(KVFolioCmdHandlerTest, AFormatChangeKeepsTheOtherFormatsOfItsRange) {
    Select(4, 7);  // "def", 24 points
    KVFolioCmdHandler handler(mText.get());
    // Three changes follow one another on the same range. If one of them wrote a complete font
    // description instead of its own field, it would wipe out an earlier one or the 24 points, and
    // a check below would fail.
    handler.ApplyHighlightColor(KVColor::Yellow);
    handler.ToggleStyle(KVFontSpec::kBold);
    handler.ApplyTextColor(KVColor::Red);
    const KVFontDesc desc = FontOf(4, 7);
    EXPECT_EQ(24, desc.GetSize());
    EXPECT_EQ(KVColor::Yellow, desc.GetBackgroundColor());
    EXPECT_EQ(KVColor::Red, desc.GetTextColor());
    EXPECT_NE(0, desc.GetStyle() & KVFontSpec::kBold);
    handler.SetSize("30");
    EXPECT_EQ(KVColor::Yellow, FontOf(4, 7).GetBackgroundColor());
}

TEST_F(KVFolioCmdHandlerTest, PlainIsCheckedOnlyWhenNoStyleIsSetAndEveryStyleIsKnown) {
    KVFolioCmdHandler handler(mText.get());
    // Selects the range itself before asking, because the handler judges the text's current
    // selection. One handler can therefore serve all the calls.
    const auto plainChecked = [&](int start, int end) {
        Select(start, end);
        FTRecordingItem plain(401);
        handler.UpdateStyleUI(plain.item, 0);
        return plain.Checked();
    };
    EXPECT_TRUE(plainChecked(0, 3));
    // Italic covers unit 1 alone. The range 0 to 3 is then mixed, 1 to 2 is italic throughout, and
    // 2 to 3 starts just past it and is plain again.
    SetStyle(1, 2, KVFontSpec::kItalic);
    EXPECT_FALSE(plainChecked(0, 3));  // italic not the same throughout
    EXPECT_FALSE(plainChecked(1, 2));  // italic
    EXPECT_TRUE(plainChecked(2, 3));
}

// ---- Toggle case ------------------------------------------------------------------------------

TEST_F(KVFolioCmdHandlerTest, ToggleCaseSwapsASCIILettersKeepingTheirFormatsAsOneUndoStep) {
    Fill("aB1 z");
    // The two UTF-8 bytes are one UTF-16 unit, inserted between the space and the "z". The text
    // becomes six units long, which is why the selection below runs from 0 to 6.
    mText->InsertTextAt(KVString("\xC3\xA9"), KVRangeSpec(4));
    SetStyle(1, 2, KVFontSpec::kBold);
    // Drops the steps of the preparation, so that a single undo returns to the snapshot taken
    // below.
    mUndo.ClearAll();
    Select(0, 6);
    const FolioTesting::FTFormatSnapshot before = FolioTesting::TakeFormatSnapshot(*mText);
    FolioTesting::FTUsageEvents events;
    KVFolioCmdHandler(mText.get()).ToggleCase();
    EXPECT_EQ((std::vector<std::string>{"tOGGLE cASE"}), events.names);
    // Only the ASCII letters change: "a" to "A", "B" to "b", "z" to "Z". The digit, the space and
    // the accented letter stay. Reading the text as stored keeps a display mapping from passing
    // for a real change.
    EXPECT_EQ(u"Ab1 \u00E9Z",
              mText->GetUnicodeText(KVDocumentRangeSpec(), KVFolioText::CaseMapping::kAsStored,
                                    KVFolioText::EmbeddedMarks::kKeep));
    // The bold unit was "B" at offset 1, and its replacement "b" must still be the only bold one.
    // An action that replaced the whole selection in a single format would fail one of these three
    // checks.
    EXPECT_EQ(0, FontOf(0, 1).GetStyle() & KVFontSpec::kBold);
    EXPECT_NE(0, FontOf(1, 2).GetStyle() & KVFontSpec::kBold);
    EXPECT_EQ(0, FontOf(2, 6).GetStyle() & KVFontSpec::kBold);
    EXPECT_EQ((Range{0, 6}), mText->GetSelection());
    FolioTesting::ExpectUndoAndRedo(mUndo, *mText, before);
}

// ---- One undo step per action ---------------------------------------------------------------

TEST_F(KVFolioCmdHandlerTest, EachActionIsOneUndoStepAndUndoRestoresTheFormatsExactly) {
    const std::vector<std::pair<const char*, std::function<void(KVFolioCmdHandler&)>>> actions{
        {"align centre", [](KVFolioCmdHandler& h) { h.AlignCenter(); }},
        {"align right", [](KVFolioCmdHandler& h) { h.AlignRight(); }},
        {"justify", [](KVFolioCmdHandler& h) { h.AlignFull(); }},
        {"one and a half", [](KVFolioCmdHandler& h) { h.OneAndOneHalfSpace(); }},
        {"double", [](KVFolioCmdHandler& h) { h.DoubleSpace(); }},
        {"very tight", [](KVFolioCmdHandler& h) { h.VeryTightLeading(); }},
        {"loose", [](KVFolioCmdHandler& h) { h.LooseLeading(); }},
        {"size", [](KVFolioCmdHandler& h) { h.SetSize("30"); }},
        {"bold", [](KVFolioCmdHandler& h) { h.ToggleStyle(KVFontSpec::kBold); }},
        {"all caps", [](KVFolioCmdHandler& h) { h.ToggleStyle(KVFontSpec::kUpperCase); }},
        {"text colour", [](KVFolioCmdHandler& h) { h.ApplyTextColor(KVColor::Red); }},
        {"highlight", [](KVFolioCmdHandler& h) { h.ApplyHighlightColor(KVColor::Yellow); }},
        {"space before", [](KVFolioCmdHandler& h) { h.SetSpaceBefore(2); }},
        {"page break", [](KVFolioCmdHandler& h) { h.TogglePageBreak(); }},
        {"toggle case", [](KVFolioCmdHandler& h) { h.ToggleCase(); }},
        {"delete range",
         [](KVFolioCmdHandler& h) {
             // Gets its range as an argument, while the other actions in the list work on the
             // selection or its start.
             h.DeleteRange({1, 3});
         }},
        {"cut", [](KVFolioCmdHandler& h) { h.Cut(); }},
    };
    for (const auto& [name, action] : actions) {
        SCOPED_TRACE(name);
        // Starts every action from the same fresh text and an empty history. The selection 1 to 6
        // crosses the return at 3, so paragraph actions touch two paragraphs and character actions
        // start and end inside a word.
        Fill("abc\rdef\rghi");
        Select(1, 6);
        const Formats before = TakeFormats();
        KVFolioCmdHandler handler(mText.get());
        action(handler);
        const Formats after = TakeFormats();
        // Guards the undo check: an action that changed nothing would compare equal after an undo
        // and seem to pass. Being an ASSERT, it leaves the whole test, so the actions after a
        // failing one don't run.
        ASSERT_FALSE(before == after);
        ASSERT_EQ(1u, mUndo.GetUndoCount());
        mUndo.Undo();
        EXPECT_TRUE(before == TakeFormats());
        mUndo.Redo();
        EXPECT_TRUE(after == TakeFormats());
    }
}

// ---- Refused values ---------------------------------------------------------------------------

TEST_F(KVFolioCmdHandlerTest, SizesOutsideOneToTwoHundredAndBadLineCountsChangeNothing) {
    Select(0, 3);
    FolioTesting::FTUsageEvents events;
    KVFolioCmdHandler handler(mText.get());
    // 0 and 201 lie just outside the accepted range, and "abc" is no number. SetSize returns
    // nothing, so the refusal shows only in the empty undo history and event list below.
    for (const char* size : {"0", "201", "-1", "abc", ""}) handler.SetSize(size);
    handler.SetSpaceBefore(-1);
    handler.SetSpaceBefore(31);
    // Unlike the handler's methods, the menu commands report a refusal, by returning false. Line
    // counts follow the same pattern: 31 is one more than the largest accepted value.
    EXPECT_FALSE(KVFontSizeMenuCommand(mText.get(), "-1").Execute());
    EXPECT_FALSE(KVFontSizeMenuCommand(mText.get(), "500").Execute());
    EXPECT_FALSE(KVSpaceBeforeMenuCommand(mText.get(), -1).Execute());
    EXPECT_FALSE(KVSpaceBeforeMenuCommand(mText.get(), 31).Execute());
    EXPECT_EQ(0u, mUndo.GetUndoCount());
    EXPECT_TRUE(events.names.empty());

    // The upper limit itself is accepted, and so the refusals above don't come from a handler that
    // ignores sizes altogether.
    handler.SetSize("200");
    EXPECT_EQ(200, FontOf(0, 3).GetSize());
    EXPECT_TRUE(KVFontSizeMenuCommand(mText.get(), "9").Execute());
    EXPECT_EQ(9, FontOf(0, 3).GetSize());
}

TEST_F(KVFolioCmdHandlerTest, SpaceBeforeOtherLimitsItsEntryToNoneToThirtyLines) {
    Select(0, 1);
    FolioTesting::FTUsageEvents events;
    KVFolioCmdHandler handler(mText.get());
    // The test's asker returns the entry without applying the question's filter. So 45 reaches the
    // handler, which brings it down to 30 instead of refusing it as SetSpaceBefore(31) is refused.
    AnswerQuestions("45");
    handler.SpaceBeforeOther();
    EXPECT_EQ(30, SpaceBeforeLinesAt(0));
    // An ASSERT, because the lines below look inside the optional. The same holds for the filter,
    // as calling an empty std::function throws.
    ASSERT_TRUE(mQuestion.has_value());
    EXPECT_EQ("0", mQuestion->initialValue);
    EXPECT_EQ("OK", mQuestion->buttonTitle);
    EXPECT_FALSE(mQuestion->prompt.empty());
    EXPECT_FALSE(mQuestion->title.empty());
    ASSERT_TRUE(mQuestion->filter);
    // The filter accepts both ends, 0 and 30, and refuses their outer neighbours. "3x" shows that
    // digits followed by other characters don't count as a number.
    EXPECT_TRUE(mQuestion->filter("0"));
    EXPECT_TRUE(mQuestion->filter("30"));
    EXPECT_FALSE(mQuestion->filter("31"));
    EXPECT_FALSE(mQuestion->filter("-1"));
    EXPECT_FALSE(mQuestion->filter("3x"));

    // Too low an entry is raised to 0. The question now offers "30", the value applied by the
    // first answer, so its initial value is read from the text each time.
    AnswerQuestions("-5");
    handler.SpaceBeforeOther();
    EXPECT_EQ(0, SpaceBeforeLinesAt(0));
    EXPECT_EQ("30", mQuestion->initialValue);

    // Cancelled: nothing changes and no undo step is recorded.
    mUndo.ClearAll();
    AnswerQuestions(std::nullopt);
    handler.SpaceBeforeOther();
    EXPECT_EQ(0u, mUndo.GetUndoCount());
    // Three questions give four names. The second answer ends up as 0 lines, which has an event of
    // its own, "Space Before 0"; the 30 lines of the first have none. The cancelled question still
    // reports that it was opened.
    EXPECT_EQ((std::vector<std::string>{"Space Before Other", "Space Before Other", "Space Before 0",
                                        "Space Before Other"}),
              events.names);
}

TEST_F(KVFolioCmdHandlerTest, OtherSizeAsksForOneToTwoHundredPoints) {
    Select(4, 7);
    KVFolioCmdHandler handler(mText.get());
    // As with space before, the asker skips the filter, and the handler lowers 300 to the limit of
    // 200 itself.
    AnswerQuestions("300");
    handler.SetOtherSize();
    ASSERT_TRUE(mQuestion.has_value());
    EXPECT_EQ("&Size:", mQuestion->prompt);
    EXPECT_EQ("Size", mQuestion->title);
    // The size of "def" before the change; the check is made after the answer was applied, but the
    // question was kept from before it.
    EXPECT_EQ("24", mQuestion->initialValue);
    EXPECT_TRUE(mQuestion->filter("1"));
    EXPECT_TRUE(mQuestion->filter("200"));
    EXPECT_FALSE(mQuestion->filter("0"));
    EXPECT_FALSE(mQuestion->filter("201"));
    EXPECT_EQ(200, FontOf(4, 7).GetSize());

    mUndo.ClearAll();
    // The lower end behaves differently from the upper one: 0 is not raised to 1 but dropped, so
    // the size stays 200 and no undo step appears.
    AnswerQuestions("0");
    handler.SetOtherSize();
    EXPECT_EQ(200, FontOf(4, 7).GetSize());
    EXPECT_EQ(0u, mUndo.GetUndoCount());
}

// ---- Paragraph items ----------------------------------------------------------------------

TEST_F(KVFolioCmdHandlerTest, TheOtherSpaceBeforeItemIsCheckedForMixedOrLargeSpaceBefore) {
    KVFolioCmdHandler handler(mText.get());
    const auto otherChecked = [&](int start, int end) {
        Select(start, end);
        FTRecordingItem other(2101);
        handler.UpdateSpaceBeforeOtherUI(other.item);
        return other.Checked();
    };
    Select(0, 1);
    // Only unit 0 is selected, but space before belongs to the paragraph, so all of "abc" gets it
    // while the paragraph at 4 keeps none.
    handler.SetSpaceBefore(2);
    EXPECT_FALSE(otherChecked(0, 1));
    // Units 0 to 6 reach into the second paragraph, so the values 2 and 0 meet. No single line
    // count fits, and the other item stands for the mix.
    EXPECT_TRUE(otherChecked(0, 6));  // 2 lines, then none
    Select(0, 1);
    handler.SetSpaceBefore(5);
    EXPECT_TRUE(otherChecked(0, 1));
    // An item titled "5" is checked as well, so at five lines both the exact item and the other
    // item are checked; they don't exclude each other.
    FTRecordingItem five(50051, "5");
    handler.UpdateSpaceBeforeUI(five.item, 5);
    EXPECT_TRUE(five.Checked());
}

TEST_F(KVFolioCmdHandlerTest, PageBreakTogglesTheFlagOfTheParagraphAtTheSelectionStart) {
    // Installed before the action, so that the notice sent by TogglePageBreak goes to the
    // recorder.
    RecordingServices& services = InstallServices();
    // The selection starts inside the second paragraph (4 to 8) and ends inside the third. Only
    // the second may change, so the flag is read at 4 and at 8.
    Select(5, 9);
    KVFolioCmdHandler handler(mText.get());
    handler.TogglePageBreak();
    EXPECT_TRUE(mText->GetParagraphDesc(KVRangeSpec(4)).GetNewPage());
    EXPECT_FALSE(mText->GetParagraphDesc(KVRangeSpec(8)).GetNewPage());
    // One entry with this text's address: the services were told once, and about the right text.
    // It is checked before the second toggle, which could add another.
    EXPECT_EQ((std::vector<KVFolioText*>{mText.get()}), services.pageBreakTexts);
    Select(4, 5);
    FTRecordingItem item(1413);
    handler.UpdatePageBreakUI(item.item);
    EXPECT_TRUE(item.Checked());
    handler.TogglePageBreak();
    EXPECT_FALSE(mText->GetParagraphDesc(KVRangeSpec(4)).GetNewPage());
}

TEST_F(KVFolioCmdHandlerTest, InvisiblesItemIsTitledByTheTextsSetting) {
    KVFolioCmdHandler handler(mText.get());
    FTRecordingItem item(1102);
    handler.UpdateInvisiblesUI(item.item);
    // The title names what choosing the item would do, not the present state: while invisibles are
    // hidden it offers to show them. The same item is updated again below, and its title is
    // expected to be replaced.
    EXPECT_EQ(std::optional<std::string>("Show Invisibles"), item.Recorded().title);
    handler.ToggleInvisibles();
    EXPECT_TRUE(mText->GetShowInvisibles());
    handler.UpdateInvisiblesUI(item.item);
    EXPECT_EQ(std::optional<std::string>("Hide Invisibles"), item.Recorded().title);
}

// ---- Clipboard --------------------------------------------------------------------------------

TEST_F(KVFolioCmdHandlerTest, CopyPutsTheScrapAndThePlainTextAsItShows) {
    Fill("abc def");
    // The upper case style changes how letters show and not how they are stored. That is why the
    // clipboard gets "ABC def" while the text itself still reads "abc def".
    SetStyle(0, 3, KVFontSpec::kUpperCase);
    Select(0, 7);
    KVFolioCmdHandler(mText.get()).Copy();
    EXPECT_TRUE(mClipboard->data.contains(kScrapType));
    EXPECT_EQ("ABC def", mClipboard->data[kPlainType]);
    EXPECT_EQ("abc def", TextOf(*mText));
}

TEST_F(KVFolioCmdHandlerTest, PasteTakesTheScrapElsePlainTextElseNothing) {
    KVFolioCmdHandler handler(mText.get());
    // Nothing on the clipboard.
    Select(0, 0);
    EXPECT_EQ(kNothingPasted, handler.Paste());
    EXPECT_EQ("abc\rdef\rghi", TextOf(*mText));
    EXPECT_EQ(0u, mUndo.GetUndoCount());

    // Plain text only.
    mClipboard->data[kPlainType] = "xyz";
    // The returned range ends on the last pasted unit and not past it: three units at 0 give {0,
    // 2}. Selections in these tests are half-open, so {0, 2} there would cover just two units.
    EXPECT_EQ((Range{0, 2}), handler.Paste());
    EXPECT_EQ("xyzabc\rdef\rghi", TextOf(*mText));
    EXPECT_EQ(1u, mUndo.GetUndoCount());

    // The scrap wins over the plain text; its formats come with it.
    Select(7, 10);  // "def", 24 points
    handler.Copy();
    // Copy has put both kinds of data on the clipboard. Replacing the plain text by another word
    // makes the result show which of them Paste took.
    mClipboard->data[kPlainType] = "plain";
    Select(0, 0);
    const Range pasted = handler.Paste();
    // Only the start is compared, because the space added by smart spacing also affects how much
    // is inserted.
    EXPECT_EQ(0, pasted.start);
    // The scrap's smart spacing puts a space between the words.
    EXPECT_EQ("def xyzabc\rdef\rghi", TextOf(*mText));
    EXPECT_EQ(24, FontOf(0, 3).GetSize());
    // One step from the plain paste and one from this one; copying records nothing.
    EXPECT_EQ(2u, mUndo.GetUndoCount());
}

TEST_F(KVFolioCmdHandlerTest, ADamagedScrapPastesNothingAndChangesNothing) {
    // The scrap type is present but its content can't be read. Paste gives the same answer as for
    // an empty clipboard, so callers need no separate case for damaged data.
    mClipboard->data[kScrapType] = "not a scrap";
    Select(0, 0);
    EXPECT_EQ(kNothingPasted, KVFolioCmdHandler(mText.get()).Paste());
    EXPECT_EQ("abc\rdef\rghi", TextOf(*mText));
}

TEST_F(KVFolioCmdHandlerTest, TheImagesHandlerHandsScrapsAndFileListsToThePasteCommand) {
    RecordingServices& services = InstallServices();
    Select(0, 0);
    // Plain text alone is pasted by the handler itself.
    mClipboard->data[kPlainType] = "xyz";
    EXPECT_EQ((Range{0, 2}), Handler().Paste());
    // Zero runs show that the services' command was not used; the handler with images inserted the
    // plain text by itself.
    EXPECT_EQ(0, services.pasteRuns);

    mClipboard->data["text/uri-list"] = "file:///tmp/picture.png\r\n";
    Select(1, 1);
    // The plain text is still on the clipboard, so the file list takes precedence over it. The
    // counting command inserts nothing, and the answer is the caret's unchanged position, {1, 1}.
    EXPECT_EQ((Range{1, 1}), Handler().Paste());
    EXPECT_EQ(1, services.pasteRuns);
    EXPECT_EQ((std::vector<KVFolioText*>{mText.get()}), services.pasteTexts);

    // The base handler knows no file lists.
    mClipboard->data.erase(kPlainType);
    EXPECT_EQ(kNothingPasted, KVFolioCmdHandler(mText.get()).Paste());
    EXPECT_EQ(1, services.pasteRuns);
}

TEST_F(KVFolioCmdHandlerTest, CutCopiesAndRemovesTheSelectionUnlessTheTextIsSecured) {
    // Includes the return at 7, so the cut also joins away the whole second paragraph and leaves
    // "abc\rghi".
    Select(4, 8);
    KVFolioCmdHandler handler(mText.get());
    mText->SetReadOnly(true);
    // On a secured text Cut still copies; only the removal is left out.
    handler.Cut();
    EXPECT_EQ("abc\rdef\rghi", TextOf(*mText));
    EXPECT_EQ("def\r", mClipboard->data[kPlainType]);
    mText->SetReadOnly(false);
    // Empties the clipboard, so the last check can't pass on what the first Cut left there.
    mClipboard->data.clear();
    handler.Cut();
    EXPECT_EQ("abc\rghi", TextOf(*mText));
    EXPECT_EQ("def\r", mClipboard->data[kPlainType]);
}

TEST_F(KVFolioCmdHandlerTest, InsertImageRunsTheInsertImageCommandOnTheText) {
    RecordingServices& services = InstallServices();
    Handler().InsertImage();
    // The count shows that the handler executed the command and didn't just ask for it; the
    // recorded address shows that it was made for this text.
    EXPECT_EQ(1, services.imageRuns);
    EXPECT_EQ((std::vector<KVFolioText*>{mText.get()}), services.imageTexts);
}

// ---- Usage events ---------------------------------------------------------------------------

TEST_F(KVFolioCmdHandlerTest, EachActionReportsItsUsageEvent) {
    // A cancelled question lets SpaceBeforeOther report its own event without going on to set a
    // value, which could add a second name.
    AnswerQuestions(std::nullopt);
    // Pairs each action with the full list of names it reports, compared letter by letter. An
    // empty list means that no event is expected, as for AlignFull and SetSpaceBefore(4), while 0
    // and 3 lines have events of their own.
    const std::vector<std::pair<std::function<void(KVFolioCmdHandler&)>, std::vector<std::string>>> cases{
        {[](KVFolioCmdHandler& h) { h.AlignLeft(); }, {"Alignment Left"}},
        {[](KVFolioCmdHandler& h) { h.AlignCenter(); }, {"Alignment Center"}},
        {[](KVFolioCmdHandler& h) { h.AlignRight(); }, {"Alignment Right"}},
        {[](KVFolioCmdHandler& h) { h.AlignFull(); }, {}},
        {[](KVFolioCmdHandler& h) { h.SingleSpace(); }, {"Spacing 1"}},
        {[](KVFolioCmdHandler& h) { h.OneAndOneHalfSpace(); }, {"Spacing 1.5"}},
        {[](KVFolioCmdHandler& h) { h.DoubleSpace(); }, {"Spacing 2"}},
        {[](KVFolioCmdHandler& h) { h.VeryTightLeading(); }, {"Leading Very Tight"}},
        {[](KVFolioCmdHandler& h) { h.TightLeading(); }, {"Leading Tight"}},
        {[](KVFolioCmdHandler& h) { h.RegularLeading(); }, {"Leading Regular"}},
        {[](KVFolioCmdHandler& h) { h.LooseLeading(); }, {"Leading Loose"}},
        {[](KVFolioCmdHandler& h) { h.SetSize("14"); }, {"Size"}},
        {[](KVFolioCmdHandler& h) { h.ToggleStyle(0); }, {"Plain Text"}},
        {[](KVFolioCmdHandler& h) { h.ToggleStyle(8192); }, {"Subcript"}},
        {[](KVFolioCmdHandler& h) { h.ToggleStyle(256); }, {"Word underline"}},
        {[](KVFolioCmdHandler& h) { h.ToggleStyle(3); }, {""}},
        {[](KVFolioCmdHandler& h) { h.ToggleCase(); }, {"tOGGLE cASE"}},
        {[](KVFolioCmdHandler& h) { h.TogglePageBreak(); }, {"Page Break"}},
        {[](KVFolioCmdHandler& h) { h.SetSpaceBefore(0); }, {"Space Before 0"}},
        {[](KVFolioCmdHandler& h) { h.SetSpaceBefore(3); }, {"Space Before 3"}},
        {[](KVFolioCmdHandler& h) { h.SetSpaceBefore(4); }, {}},
        {[](KVFolioCmdHandler& h) { h.SpaceBeforeOther(); }, {"Space Before Other"}},
        {[](KVFolioCmdHandler& h) { h.ToggleInvisibles(); }, {"Invisibles"}},
        {[](KVFolioCmdHandler& h) { h.ShowFontDialog(); }, {"Font Dialog"}},
        {[](KVFolioCmdHandler& h) { h.ApplyTextColor(KVColor::Red); }, {"Color"}},
        {[](KVFolioCmdHandler& h) { h.ApplyHighlightColor(KVColor::Red); }, {"Highlight"}},
    };
    // Selected once for all the cases, which run in order on the same text and so build on each
    // other's formats. Reordering or adding a case must take into account what the ones before it
    // leave behind.
    Select(0, 3);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A new recorder for each case holds only that case's names. The index printed with a
        // failure identifies the row, as the cases have no names.
        FolioTesting::FTUsageEvents events;
        KVFolioCmdHandler handler(mText.get());
        cases[i].first(handler);
        EXPECT_EQ(cases[i].second, events.names) << i;
    }
}

}  // namespace
