// The small text edit's own part: which keys it types, what it tells its owner, and how its text
// follows the edit rectangle.
#include "panes/Edit/KVFolioTextEdit.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/App/KVApplicationLauncher.h"
#include "Common/Events/KVEvent.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Notify/KVMessage.h"
#include "Common/Notify/KVMessageHandler.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVCommandID.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "FolioText/Keys/KVKeyHandlerFactory.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/document/TEDocument.h"
#include "engine/format/TELinks.h"
#include "engine/memory/TEMemory.h"
#include "script/Messages/KVTabKeyMessage.h"
#include "tests/FolioText/support/FTNotificationCounter.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/panes/support/PNEditMessageLog.h"

namespace {

using Rect = KVGenericRect<int>;
using Direction = KVFolioTextEditOwner::Direction;

// An edit over fixed bounds whose text rectangle is the bounds moved in by the insets, with the
// key handlers a platform edit installs.
class TestEdit : public KVFolioTextEdit {
public:
    TestEdit() {
        SetKeyHandlerFactory(
            std::make_unique<KVKeyHandlerFactory>(std::make_unique<KMNavigationKeyHandlerFactory>()));
    }
    Rect GetViewBounds() override { return bounds; }
    Rect TextRectFromBounds(const Rect& r) const override {
        const Insets& i = GetInsets();
        return {r.x + i.left, r.y + i.top, r.width - i.left - i.right, r.height - i.top - i.bottom};
    }
    KVGenericPoint<int> ConvertPoint(const KVGenericPoint<int>& point) override { return point; }
    KVPaintSurface GetPaintSurface() override {
        return KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(bounds));
    }
    void Refresh() override {}
    // Records the placing and lays the text out in the frame given.
    void PlaceInFrame(const Rect& frame, Redraw redraw) override {
        placed.push_back({frame, redraw});
        SetFrame(frame);
    }
    bool HasFocus() override { return true; }
    // Seven points a character.
    int MeasureTextWidth(const KVString& text) override {
        return 7 * static_cast<int>(text.ToUTF16().size());
    }

    Rect bounds{0, 0, 300, 60};
    struct Placing {
        Rect frame;
        Redraw redraw;
        bool operator==(const Placing&) const = default;
    };
    std::vector<Placing> placed;
};

class RecordingOwner : public KVFolioTextEditOwner {
public:
    void EndEditing(KVFolioTextEdit&) override { calls.push_back("end"); }
    void MoveToField(KVFolioTextEdit&, Direction direction) override {
        calls.push_back(direction == Direction::kNext ? "next" : "previous");
    }
    std::vector<std::string> calls;
};

class KVFolioTextEditTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        edit = std::make_unique<TestEdit>();
        edit->FrameChanged();
        edit->AttachPaintSurface();
        edit->Activate();
    }
    void TearDown() override {
        edit.reset();
        FTTextFixture::TearDown();
    }
    std::string Text() const {
        return edit->GetFolioText().GetText(KVDocumentRangeSpec(), false, false).ToStdString();
    }
    const void* Sender() const { return static_cast<const KVDisplayPane*>(edit.get())->GetSubjectSender(); }

    std::unique_ptr<TestEdit> edit;
};

struct KeyCase {
    const char* label;
    KVKeyEvent event;
    bool typed;
};

KVKeyEvent Plain(const KVKey& key) {
    return KVKeyEvent(false, false, false, 0, key);
}

TEST_F(KVFolioTextEditTest, OnlyPrintableCharactersWithoutCommandAreTypedAsText) {
    const std::vector<KeyCase> cases = {
        {"letter", Plain(KVKey::MakeCharacterKey("a", 0)), true},
        {"space", Plain(KVKey::MakeCharacterKey(" ", 49)), true},
        {"accented letter", Plain(KVKey::MakeCharacterKey("\xC3\xA9", 0)), true},
        {"shifted letter", KVKeyEvent(false, false, true, 0, KVKey::MakeCharacterKey("A", 0)), true},
        {"Command with a letter", KVKeyEvent(true, false, false, 0, KVKey::MakeCharacterKey("a", 0)), false},
        {"control character", Plain(KVKey::MakeCharacterKey("\x01", 0)), false},
        {"Delete", Plain(KVKey(KVKey::kDelete)), false},
        {"arrow", Plain(KVKey(KVKey::kLeftArrow)), false},
        {"Escape", Plain(KVKey(KVKey::kEsc)), false},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(edit->IsCharacterKey(c.event), c.typed) << c.label;
}

TEST_F(KVFolioTextEditTest, ATypedCharacterGoesInWithoutModifiersAndIsAnnounced) {
    FolioTesting::FTNotificationCounter modified(KVFolioTextEdit::kEditModified, Sender());
    edit->TypeKey(KVKeyEvent(false, true, true, 0, KVKey::MakeCharacterKey("Q", 0)));
    edit->TypeKey(Plain(KVKey::MakeCharacterKey("x", 0)));
    EXPECT_EQ(Text(), "Qx");
    EXPECT_EQ(modified.count, 2);
    // Delete is the edit's key handling, not typing: it deletes and announces nothing.
    edit->TypeKey(Plain(KVKey(KVKey::kDelete)));
    EXPECT_EQ(Text(), "Q");
    EXPECT_EQ(modified.count, 2);
}

TEST_F(KVFolioTextEditTest, EscapeAndTabGoToTheOwnerAndNothingWithoutOne) {
    edit->HandleEscape();
    edit->HandleTab(Direction::kNext);
    RecordingOwner owner;
    edit->SetOwner(&owner);
    edit->HandleTab(Direction::kNext);
    edit->HandleTab(Direction::kPrevious);
    edit->HandleEscape();
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"next", "previous", "end"}));
    EXPECT_EQ(Text(), "");
}

TEST_F(KVFolioTextEditTest, TheTextFollowsTheEditRectangle) {
    edit->SetInsets({4, 3, 6, 5});
    edit->bounds = {0, 0, 200, 40};
    edit->ViewResized();
    EXPECT_EQ(edit->GetEditRect(), (Rect{0, 0, 200, 40}));
    EXPECT_EQ(edit->GetFolioText().GetViewRect(), (Rect{4, 3, 190, 32}));
}

// Return is a paragraph break in a multi-line edit and ignored, unannounced, in a single-line one,
// whichever form the key comes in.
TEST_F(KVFolioTextEditTest, ReturnBreaksAMultiLineTextAndIsIgnoredInASingleLineOne) {
    struct Case {
        const char* label;
        KVKey key;
        bool multiLine;
        const char* text;
        int announced;
    };
    const std::vector<Case> cases = {
        {"Return key, multi-line", KVKey(KVKey::kEnter), true, "ab\rc", 2},
        {"carriage return, multi-line", KVKey::MakeCharacterKey("\r", 36), true, "ab\rc", 2},
        {"Enter character, multi-line", KVKey::MakeCharacterKey("\x03", 76), true, "ab\rc", 2},
        {"Return key, single-line", KVKey(KVKey::kEnter), false, "abc", 1},
        {"carriage return, single-line", KVKey::MakeCharacterKey("\r", 36), false, "abc", 1},
        {"Enter character, single-line", KVKey::MakeCharacterKey("\x03", 76), false, "abc", 1},
    };
    for (const Case& c : cases) {
        edit->SetMultiLine(c.multiLine);
        edit->SetText("ab");
        edit->GetFolioText().SetSelection(KVRangeSpec(2), KVFolioText::CaretDisplay::kHidden);
        FolioTesting::FTNotificationCounter modified(KVFolioTextEdit::kEditModified, Sender());
        edit->TypeKey(Plain(c.key));
        edit->TypeKey(Plain(KVKey::MakeCharacterKey("c", 0)));
        EXPECT_EQ(Text(), c.text) << c.label;
        EXPECT_EQ(modified.count, c.announced) << c.label;
    }
}

// A single-line text is laid out as wide as it is and at least 1000 points, and typing widens it.
TEST_F(KVFolioTextEditTest, ASingleLineTextIsAtLeastAThousandWideAndGrowsWithItsText) {
    struct Case {
        int characters;
        int width;
    };
    const std::vector<Case> cases = {{0, 1000}, {10, 1000}, {142, 1000}, {143, 1001}, {200, 1400}};
    edit->SetMultiLine(false);
    for (const Case& c : cases) {
        edit->SetText(std::string(static_cast<std::size_t>(c.characters), 'x'));
        edit->FrameChanged();
        EXPECT_EQ(edit->GetFolioText().GetViewRect().width, c.width) << c.characters;
        EXPECT_EQ(edit->GetFolioText().GetViewRect().height, 60) << c.characters;
    }
    edit->GetFolioText().SetSelection(KVRangeSpec(200), KVFolioText::CaretDisplay::kHidden);
    edit->TypeKey(Plain(KVKey::MakeCharacterKey("y", 0)));
    EXPECT_EQ(edit->GetFolioText().GetViewRect().width, 1407);
    // A multi-line text wraps in the edit rectangle.
    edit->SetMultiLine(true);
    edit->FrameChanged();
    EXPECT_EQ(edit->GetFolioText().GetViewRect().width, 300);
}

TEST_F(KVFolioTextEditTest, EveryLayoutTellsThatTheMostScrollMayHaveChanged) {
    const void* textSender = static_cast<KVTextInterface&>(edit->GetFolioText()).GetSubjectSender();
    FolioTesting::FTNotificationCounter changed(KVTextDisplay::kMaxScrollMayHaveChanged, textSender);
    edit->FrameChanged();
    edit->bounds = {0, 0, 120, 30};
    edit->ViewResized();
    EXPECT_EQ(changed.count, 2);
}

// A menu item as validation sees it.
class Item : public KVCommandUIObjectImp {
public:
    explicit Item(std::int32_t tag) : tag(tag) {}
    void SetTitle(const std::string& value) override { title = value; }
    std::string GetTitle() const override { return title; }
    void SetEnabled(bool value) override { enabled = value; }
    void SetState(int) override {}
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return tag; }

    std::int32_t tag;
    int enabled = -1;  // -1: untouched
    std::string title = "untouched";
};

// What the edit's validation sets, with and without selected text: 1 enabled, 0 disabled, -1
// left to others. Undo and Redo are never enabled: the owner undoes a field's editing as one.
TEST_F(KVFolioTextEditTest, UndoAndRedoAreAlwaysDisabledAndTheClipboardItemsFollowTheSelection) {
    struct Case {
        std::int32_t tag;
        int withoutSelection;
        int withSelection;
    };
    const std::vector<Case> cases = {
        {KVCommandIDs::kUndo, 0, 0},
        {KVCommandIDs::kRedo, 0, 0},
        {12, 0, 1},
        {13, 0, 1},
        {15, 0, 1},
        {16, 1, 1},
        {5, -1, -1},
        {402, -1, -1},
    };
    edit->SetText("one two");
    const auto validate = [&](std::int32_t tag) {
        auto item = std::make_shared<Item>(tag);
        KVCommandUIObject handle(item);
        const bool decided = edit->UpdateCommand(handle);
        EXPECT_EQ(decided, item->enabled != -1) << tag;
        return item->enabled;
    };
    for (const Case& c : cases) {
        edit->GetFolioText().SetSelection(KVRangeSpec(2), KVFolioText::CaretDisplay::kHidden);
        EXPECT_EQ(validate(c.tag), c.withoutSelection) << c.tag;
        edit->GetFolioText().SetSelection(KVRangeSpec(0, 3), KVFolioText::CaretDisplay::kHidden);
        EXPECT_EQ(validate(c.tag), c.withSelection) << c.tag;
    }
    auto undo = std::make_shared<Item>(KVCommandIDs::kUndo);
    KVCommandUIObject undoHandle(undo);
    edit->UpdateCommand(undoHandle);
    EXPECT_EQ(undo->title, KVStrings::Korvel::kUndoWord.GetString());
    auto redo = std::make_shared<Item>(KVCommandIDs::kRedo);
    KVCommandUIObject redoHandle(redo);
    edit->UpdateCommand(redoHandle);
    EXPECT_EQ(redo->title, KVStrings::Korvel::kRedoWord.GetString());
}

TEST_F(KVFolioTextEditTest, ClearAndSelectAllWorkOnTheTextAndOtherIdsAreNotTheEdits) {
    edit->SetText("one two");
    EXPECT_FALSE(edit->DoCommand(15));  // nothing selected
    EXPECT_TRUE(edit->DoCommand(16));
    EXPECT_EQ(edit->GetFolioText().GetSelection(), (KVGenericRange<int>{0, 7}));
    edit->GetFolioText().SetSelection(KVRangeSpec(3, 7), KVFolioText::CaretDisplay::kHidden);
    EXPECT_TRUE(edit->DoCommand(15));
    EXPECT_EQ(Text(), "one");
    EXPECT_FALSE(edit->DoCommand(KVCommandIDs::kUndo));
    EXPECT_FALSE(edit->DoCommand(5));
    EXPECT_EQ(Text(), "one");
}

// The addresses a set text becomes links over: where each lies (UTF-16 units) and what it opens.
TEST(KVFolioTextEditLinksTest, AddressesAreFoundAnywhereWithTheirSchemesWrittenPlain) {
    using Link = KVFolioTextEdit::Link;
    struct Case {
        const char* text;
        std::vector<Link> links;
    };
    const std::vector<Case> cases = {
        {"see www.example.com today", {{{4, 19}, "http://www.example.com"}}},
        {"HTTP://Example.com/A", {{{0, 20}, "http://Example.com/A"}}},
        {"Https://x.org, then", {{{0, 14}, "https://x.org,"}}},  // trailing punctuation belongs to it
        {"MAILTO:me@x.org", {{{0, 15}, "mailto:me@x.org"}}},
        {"abchttp://x.org", {{{3, 15}, "http://x.org"}}},  // inside a word
        {"http:// alone and www.", {}},                    // a scheme with nothing after it
        {"a\tb http://one\rhttp://two", {{{4, 14}, "http://one"}, {{15, 25}, "http://two"}}},
        {"\xC3\xA9 www.\xC3\xA9.fr", {{{2, 10}, "http://www.\xC3\xA9.fr"}}},  // UTF-16 offsets
        {"no address here", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.links, KVFolioTextEdit::FindLinks(c.text)) << c.text;
}

// A link opens at the end of a click only, with a caret strictly inside it and no key pressed since.
TEST(KVFolioTextEditLinksTest, ALinkOpensOnlyAtTheEndOfAClickWithTheCaretInsideIt) {
    struct Case {
        std::int64_t verb;
        KVGenericRange<int> selection;
        std::int32_t lastEvent;
        bool opens;
    };
    const KVGenericRange<int> link{4, 10};
    const std::vector<Case> cases = {
        {TextEngine::kLinkClickEnded, {5, 5}, KVEvent::kMouseEvent, true},
        {TextEngine::kLinkClickEnded, {9, 9}, KVEvent::kMouseEvent, true},
        {TextEngine::kLinkClickEnded, {4, 4}, KVEvent::kMouseEvent, false},    // at its start
        {TextEngine::kLinkClickEnded, {10, 10}, KVEvent::kMouseEvent, false},  // at its end
        {TextEngine::kLinkClickEnded, {5, 7}, KVEvent::kMouseEvent, false},    // a selection
        {TextEngine::kLinkClickEnded, {5, 5}, KVEvent::kKeyEvent, false},
        {TextEngine::kLinkClicked, {5, 5}, KVEvent::kMouseEvent, false},
        {TextEngine::kLinkClickedModified, {5, 5}, KVEvent::kMouseEvent, false},
        {TextEngine::kLinkDeleted, {5, 5}, KVEvent::kMouseEvent, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.opens, KVFolioTextEdit::OpensLink(c.verb, c.selection, link, c.lastEvent))
            << c.verb << " " << c.selection.start << "-" << c.selection.end << " " << c.lastEvent;
}

class RecordingLauncher : public KVApplicationLauncher {
public:
    explicit RecordingLauncher(std::vector<std::string>& opened) : mOpened(opened) {}
    void OpenURL(const KVString& url) override { mOpened.push_back(url.StdString()); }
    void OpenFile(const KVString& path) override { mOpened.push_back("file " + path.StdString()); }

private:
    std::vector<std::string>& mOpened;
};

// Setting the text puts the caret at its start and makes each address a link that opens it through
// the application launcher, with the caret inside and the click ended.
TEST_F(KVFolioTextEditTest, ASetTextMarksItsAddressesAsLinksThatOpenThroughTheLauncher) {
    std::vector<std::string> opened;
    KVApplicationLauncher::SetInstance(std::make_unique<RecordingLauncher>(opened));
    edit->SetText("Call WWW.X.ORG or mailto:a@b.c now");
    EXPECT_EQ("Call WWW.X.ORG or mailto:a@b.c now", Text());
    EXPECT_EQ((KVGenericRange<int>{0, 0}), edit->GetFolioText().GetSelection());
    const TextEngine::MemoryRef document = edit->GetFolioText().GetEngineRef();
    TextEngine::LinkRecord first;
    ASSERT_TRUE(TextEngine::GetLinkSource(document, 7, TextEngine::LinkSearch::kHolding, &first));
    EXPECT_EQ(5, first.start);
    EXPECT_EQ(14, first.end);
    EXPECT_EQ(std::u16string(u"http://WWW.X.ORG"), std::u16string(first.name));
    TextEngine::LinkRecord second;
    ASSERT_TRUE(TextEngine::GetLinkSource(document, 20, TextEngine::LinkSearch::kHolding, &second));
    EXPECT_EQ(std::u16string(u"mailto:a@b.c"), std::u16string(second.name));
    EXPECT_FALSE(TextEngine::IsInLinkSource(document, 2));
    ASSERT_NE(nullptr, first.proc);
    // The click is the last event made.
    const KVMouseEvent click;
    const auto tell = [&](std::int64_t caret, std::int64_t verb) {
        edit->GetFolioText().SetSelection(KVRangeSpec(static_cast<int>(caret)),
                                          KVFolioText::CaretDisplay::kHidden);
        TextEngine::MemoryLock lock(document);
        first.proc(lock.As<TextEngine::Document>(), &first, verb, first.start, first.name);
    };
    tell(2, TextEngine::kLinkClickEnded);  // the caret outside the link
    tell(7, TextEngine::kLinkClicked);     // the click has not ended
    EXPECT_TRUE(opened.empty());
    tell(7, TextEngine::kLinkClickEnded);
    EXPECT_EQ(std::vector<std::string>{"http://WWW.X.ORG"}, opened);
    KVApplicationLauncher::Reset();
}

// The string form of Init sets the line mode and the text, marks the text's addresses and places
// the text in the frame, a single line a thousand points wide.
TEST_F(KVFolioTextEditTest, TheStringInitSetsTheLinesAndTheTextThenPlacesTheTextInTheFrame) {
    using Lines = KVFolioTextEdit::Lines;
    using Redraw = KVFolioTextEdit::Redraw;
    struct Case {
        Lines lines;
        Redraw redraw;
        int width;
    };
    for (const Case& c : {Case{Lines::kSingle, Redraw::kYes, 1000}, Case{Lines::kMulti, Redraw::kNo, 190}}) {
        edit->placed.clear();
        edit->SetInsets({5, 5, 5, 5});
        edit->Init({10, 20, 200, 40}, "see www.a.org", c.lines, c.redraw);
        EXPECT_EQ(c.lines == Lines::kMulti, edit->IsMultiLine());
        EXPECT_EQ("see www.a.org", Text());
        EXPECT_TRUE(TextEngine::IsInLinkSource(edit->GetFolioText().GetEngineRef(), 6));
        EXPECT_EQ((std::vector<TestEdit::Placing>{{{10, 20, 200, 40}, c.redraw}}), edit->placed);
        EXPECT_EQ((Rect{10, 20, 200, 40}), edit->GetEditRect());
        EXPECT_EQ((Rect{15, 25, c.width, 30}), edit->GetFolioText().GetViewRect());
    }
}

// The shared form of Init edits the given text in place of the edit's own, typing and all, and the
// placeholder takes that text's font in grey; a null text leaves the edit with its own (the form
// would otherwise leave the edit without any text at all).
TEST_F(KVFolioTextEditTest, TheSharedInitEditsTheGivenTextAndGreysItsFontForThePlaceholder) {
    const KVFontSpec& initial = edit->GetPlaceholderFont();
    EXPECT_EQ(KVFontSpec::GetDefaultFontName(), initial.GetName());
    EXPECT_EQ(12, initial.GetSize());
    EXPECT_EQ(KVColor::Black, initial.GetTextColor());
    std::shared_ptr<KVFolioText> own = edit->GetSharedText();
    edit->Init({0, 0, 300, 60}, std::shared_ptr<KVFolioText>(), KVFolioTextEdit::Lines::kMulti,
               KVFolioTextEdit::Redraw::kNo);
    EXPECT_EQ(own, edit->GetSharedText());
    EXPECT_EQ(KVColor::Black, edit->GetPlaceholderFont().GetTextColor());

    auto shared = std::make_shared<KVFolioText>(nullptr);
    shared->SetText(KVDocumentRangeSpec(), KVString("shared"));
    shared->ApplyFontDesc(KVFontDesc::MakeSize(17), KVDocumentRangeSpec(), KVFolioText::UndoRecording::kNone);
    shared->ApplyFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kItalic), KVDocumentRangeSpec(),
                          KVFolioText::UndoRecording::kNone);
    shared->SetSelection(KVRangeSpec(6), KVFolioText::CaretDisplay::kHidden);
    edit->placed.clear();
    edit->Init({0, 0, 250, 50}, shared, KVFolioTextEdit::Lines::kSingle, KVFolioTextEdit::Redraw::kYes);
    EXPECT_EQ(shared, edit->GetSharedText());
    EXPECT_FALSE(edit->IsMultiLine());
    EXPECT_EQ(1u, edit->placed.size());
    const KVFontSpec& grey = edit->GetPlaceholderFont();
    EXPECT_EQ(17, grey.GetSize());
    EXPECT_TRUE(grey.HasStyle(KVFontSpec::kItalic));
    EXPECT_EQ(KVFolioTextEdit::kPlaceholderGrey, grey.GetTextColor());
    // Typing goes into the shared text, announced by the edit; its own text is left as it was.
    FolioTesting::FTNotificationCounter modified(KVFolioTextEdit::kEditModified, Sender());
    edit->TypeKey(Plain(KVKey::MakeCharacterKey("!", 0)));
    EXPECT_EQ("shared!", shared->GetText(KVDocumentRangeSpec(), false, false).ToStdString());
    EXPECT_EQ("", own->GetText(KVDocumentRangeSpec(), false, false).ToStdString());
    EXPECT_EQ(1, modified.count);
}

// SetFont puts the font on the range alone and makes its grey copy the placeholder's font.
TEST_F(KVFolioTextEditTest, SetFontPutsTheFontOnTheRangeAndItsGreyOnThePlaceholder) {
    edit->SetText("abcdef");
    const KVFontSpec font("Courier Korvel", 15, KVFontSpec::kBold, KVColor::Black, KVColor::White);
    edit->SetFont(font, KVRangeSpec(2, 4));
    const KVFontDesc inside = edit->GetFolioText().GetFontDesc(KVRangeSpec(2, 4));
    EXPECT_EQ(15, inside.GetSize());
    EXPECT_TRUE(inside.HasStyle(KVFontSpec::kBold));
    EXPECT_NE(15, edit->GetFolioText().GetFontDesc(KVRangeSpec(0, 2)).GetSize());
    KVFontSpec grey = font;
    grey.SetTextColor(KVFolioTextEdit::kPlaceholderGrey);
    EXPECT_EQ(grey, edit->GetPlaceholderFont());
    edit->SetInset(5);
    EXPECT_EQ(5, edit->GetInsets().left);
    EXPECT_EQ(5, edit->GetInsets().top);
    EXPECT_EQ(0, edit->GetInsets().right);
    EXPECT_EQ(0, edit->GetInsets().bottom);
}

// SetTextFrom takes the source's text and styles and marks its addresses; without a source it
// empties the selection and leaves the caret at the start.
TEST_F(KVFolioTextEditTest, SetTextFromCopiesTheSourceOrEmptiesTheSelection) {
    KVFolioText source(nullptr);
    source.SetText(KVDocumentRangeSpec(), KVString("go to http://x.org now"));
    source.ApplyFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kBold), KVRangeSpec(0, 2),
                         KVFolioText::UndoRecording::kNone);
    edit->SetTextFrom(&source);
    EXPECT_EQ("go to http://x.org now", Text());
    EXPECT_TRUE(edit->GetFolioText().GetFontDesc(KVRangeSpec(0, 2)).HasStyle(KVFontSpec::kBold));
    EXPECT_FALSE(edit->GetFolioText().GetFontDesc(KVRangeSpec(3, 5)).HasStyle(KVFontSpec::kBold));
    EXPECT_TRUE(TextEngine::IsInLinkSource(edit->GetFolioText().GetEngineRef(), 10));
    edit->GetFolioText().SetSelection(KVRangeSpec(0, 6), KVFolioText::CaretDisplay::kHidden);
    edit->SetTextFrom(nullptr);
    EXPECT_EQ("http://x.org now", Text());
    EXPECT_EQ((KVGenericRange<int>{0, 0}), edit->GetFolioText().GetSelection());
}

using RecordingHandler = PanesTesting::PNEditMessageLog;

// Each handler registered on the edit receives every message once, in the order of the keys;
// the owner and the notification centre hear what they heard before.
TEST_F(KVFolioTextEditTest, HandlersRegisteredOnTheEditReceiveEachMessageOnceInOrder) {
    struct Case {
        const char* label;
        std::function<void(TestEdit&)> act;
        std::vector<std::string> received;
    };
    const std::string modified = KVFolioTextEdit::kEditModified;
    const std::string escape = KVFolioTextEdit::kEditEscapeKeyPressed;
    const std::string tab = KVTabKeyMessage::kName;
    const std::vector<Case> cases = {
        {"a typed character",
         [](TestEdit& e) { e.TypeKey(Plain(KVKey::MakeCharacterKey("a", 0))); },
         {modified}},
        {"Escape", [](TestEdit& e) { e.HandleEscape(); }, {escape}},
        {"Tab and Shift-Tab",
         [](TestEdit& e) {
             e.HandleTab(Direction::kNext);
             e.HandleTab(Direction::kPrevious);
         },
         {tab + " plain", tab + " shift"}},
        {"the sends themselves",
         [](TestEdit& e) {
             e.SendTabKey(1);
             e.SendEscapeKey();
             e.SendTabKey(0);
         },
         {tab + " shift", escape, tab + " plain"}},
        {"typing, Escape, Tab in turn",
         [](TestEdit& e) {
             e.TypeKey(Plain(KVKey::MakeCharacterKey("x", 0)));
             e.HandleEscape();
             e.TypeKey(Plain(KVKey::MakeCharacterKey("y", 0)));
             e.HandleTab(Direction::kNext);
         },
         {modified, escape, modified, tab + " plain"}},
        {"an arrow key", [](TestEdit& e) { e.TypeKey(Plain(KVKey(KVKey::kLeftArrow))); }, {}},
        {"Return in a single-line edit",
         [](TestEdit& e) {
             e.SetMultiLine(false);
             e.TypeKey(Plain(KVKey(KVKey::kEnter)));
             e.SetMultiLine(true);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RecordingHandler first;
        RecordingHandler second;
        edit->RegisterHandler(&first);
        edit->RegisterHandler(&second);
        c.act(*edit);
        EXPECT_EQ(first.received, c.received);
        EXPECT_EQ(second.received, c.received);
        edit->UnregisterHandler(&first);
        edit->UnregisterHandler(&second);
    }
}

TEST_F(KVFolioTextEditTest, TheMessagesLeaveTheOwnerCallsAndTheModifiedNotificationAsTheyWere) {
    RecordingOwner owner;
    edit->SetOwner(&owner);
    RecordingHandler handler;
    handler.SetDispatcher(edit.get());
    FolioTesting::FTNotificationCounter posted(KVFolioTextEdit::kEditModified, Sender());
    FolioTesting::FTNotificationCounter escapePosted(KVFolioTextEdit::kEditEscapeKeyPressed, nullptr);
    edit->TypeKey(Plain(KVKey::MakeCharacterKey("a", 0)));
    edit->HandleTab(Direction::kPrevious);
    edit->HandleEscape();
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"previous", "end"}));
    EXPECT_EQ(posted.count, 1);
    // The messages go to the edit's handlers, not through the notification centre.
    EXPECT_EQ(escapePosted.count, 0);
    EXPECT_EQ(handler.received.size(), 3U);
    // A handler outlives nothing: the edit going first leaves it detached.
    edit.reset();
    EXPECT_EQ(handler.GetDispatcher(), nullptr);
}

// Regression: the owner was called through an edit that a handler of the key had destroyed.
TEST_F(KVFolioTextEditTest, AHandlerThatDestroysTheEditLeavesTheOwnerUncalled) {
    // Ends the editing by destroying the edit, as a cell's editor may.
    class Destroyer : public KVMessageHandler {
    public:
        explicit Destroyer(std::unique_ptr<TestEdit>& edit) : mEdit(edit) {
            mMessageNames = {KVFolioTextEdit::kEditEscapeKeyPressed, KVTabKeyMessage::kName};
        }
        void HandleMessage(const KVMessage&) override { mEdit.reset(); }

    private:
        std::unique_ptr<TestEdit>& mEdit;
    };
    const std::vector<std::pair<const char*, std::function<void(TestEdit&)>>> keys = {
        {"Escape", [](TestEdit& e) { e.HandleEscape(); }},
        {"Tab", [](TestEdit& e) { e.HandleTab(Direction::kNext); }},
    };
    for (const auto& [label, press] : keys) {
        SCOPED_TRACE(label);
        if (!edit) edit = std::make_unique<TestEdit>();
        RecordingOwner owner;
        edit->SetOwner(&owner);
        Destroyer destroyer(edit);
        destroyer.SetDispatcher(edit.get());
        press(*edit);
        EXPECT_EQ(edit, nullptr);
        EXPECT_TRUE(owner.calls.empty());
    }
}

// What the view's focus does to the edit and its text: gaining it makes the edit the text's pane
// and the text active; losing it resets the selection and the scroll and lets the text go; the
// window going to the back only shows the text inactive.
TEST_F(KVFolioTextEditTest, FocusBeginsAndEndsAsTheViewGainsAndLosesIt) {
    using Focus = void (KVFolioTextEdit::*)();
    struct Case {
        const char* label;
        std::vector<Focus> focus;  // after the text was selected and scrolled with the focus
        KVGenericRange<int> selection;
        std::optional<bool> scrolled;  // none: the surface the text gets decides
        bool active;
        bool editIsPane;
    };
    const Focus begin = &KVFolioTextEdit::BeginFocus;
    const Focus end = &KVFolioTextEdit::EndFocus;
    const Focus suspend = &KVFolioTextEdit::SuspendFocus;
    const std::vector<Case> cases = {
        {"EndFocus", {end}, {0, 0}, false, false, false},
        {"SuspendFocus", {suspend}, {100, 104}, true, false, true},
        {"BeginFocus after EndFocus", {end, begin}, {0, 0}, false, true, true},
        {"BeginFocus after SuspendFocus", {suspend, begin}, {100, 104}, std::nullopt, true, true},
    };
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "line\r";
    KVTextInterface& text = edit->GetFolioText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        edit->SetText(lines);
        edit->BeginFocus();
        ASSERT_TRUE(edit->GetFolioText().IsActive());
        ASSERT_EQ(text.GetPane(), static_cast<KVDisplayPane*>(edit.get()));
        edit->ChangeSelection(KVRangeSpec(KVGenericRange<int>{100, 104}), KVFolioTextEdit::Caret::kShown);
        edit->GetFolioText().ScrollByVerbs(0, 6);
        ASSERT_GT(edit->GetFolioText().GetScrollPosition().y, 0);
        for (const Focus focus : c.focus) (edit.get()->*focus)();
        EXPECT_EQ(edit->GetSelection(), c.selection);
        EXPECT_EQ(edit->KVTextDisplay::GetSelection(), c.selection);
        if (c.scrolled) {
            EXPECT_EQ(edit->GetFolioText().GetScrollPosition().y > 0, *c.scrolled);
        }
        EXPECT_EQ(edit->GetFolioText().GetScrollPosition().x, 0);
        EXPECT_EQ(edit->GetFolioText().IsActive(), c.active);
        EXPECT_EQ(text.GetPane() == static_cast<KVDisplayPane*>(edit.get()), c.editIsPane);
    }
}

// A text shared with another view keeps that view as its pane when the edit loses the focus.
TEST_F(KVFolioTextEditTest, EndFocusLeavesAnotherPaneOfASharedText) {
    TestEdit other;
    other.Init(Rect{0, 0, 300, 60}, edit->GetSharedText(), KVFolioTextEdit::Lines::kMulti,
               KVFolioTextEdit::Redraw::kNo);
    other.BeginFocus();
    KVTextInterface& text = edit->GetFolioText();
    ASSERT_EQ(text.GetPane(), static_cast<KVDisplayPane*>(&other));
    edit->EndFocus();
    EXPECT_EQ(text.GetPane(), static_cast<KVDisplayPane*>(&other));
    other.EndFocus();
    EXPECT_EQ(text.GetPane(), nullptr);
}

class KVFolioTextEditMouseTest : public KVFolioTextEditTest {
protected:
    void SetUp() override {
        KVFolioTextEditTest::SetUp();
        edit->SetText("one two three");
    }
    // A view point inside the character at the offset.
    KVGenericPoint<int> PointAt(int offset) {
        const Rect box =
            static_cast<KVTextInterface&>(edit->GetFolioText()).GetCharacterRect(KVPositionSpec(offset));
        return {box.x + 1, box.y + box.height / 2};
    }
};

// Clicking and selecting by point, by range and by drag, each read back as the text's selection
// and the edit's.
TEST_F(KVFolioTextEditMouseTest, ClicksWordsDragsAndRangesSelect) {
    struct Case {
        const char* label;
        std::function<void()> act;
        KVGenericRange<int> selection;
    };
    const std::vector<Case> cases = {
        {"a click in a word leaves the caret at the character",
         [this] { edit->ClickAt(PointAt(5)); },
         {5, 5}},
        {"a click at the first character", [this] { edit->ClickAt(PointAt(0)); }, {0, 0}},
        {"the word around a point inside it", [this] { edit->SelectWordAt(PointAt(5)); }, {4, 7}},
        {"the word around its first character", [this] { edit->SelectWordAt(PointAt(8)); }, {8, 13}},
        {"a range",
         [this] {
             edit->ChangeSelection(KVRangeSpec(KVGenericRange<int>{2, 9}), KVFolioTextEdit::Caret::kShown);
         },
         {2, 9}},
        {"a drag from a press",
         [this] {
             KVMouseEvent down(false, false, false, 0, 1, PointAt(1), false);
             edit->MouseDown(down);
             const KVMouseEvent drag(false, false, false, 0, 1, PointAt(6), false);
             edit->MouseDragged(drag);
             KVMouseEvent up(false, false, false, 0, 1, PointAt(6), false);
             edit->MouseUp(up);
         },
         {1, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        edit->ChangeSelection(KVRangeSpec(12), KVFolioTextEdit::Caret::kHidden);
        c.act();
        EXPECT_EQ(edit->GetSelection(), c.selection);
        EXPECT_EQ(edit->GetFolioText().GetSelection(), c.selection);
        EXPECT_EQ(edit->KVTextDisplay::GetSelection(), c.selection);
    }
}

// A click is a press and a release through the engine: the release inside a link opens it.
TEST_F(KVFolioTextEditMouseTest, AClickInsideALinkOpensItAndOneAtItsStartDoesNot) {
    std::vector<std::string> opened;
    KVApplicationLauncher::SetInstance(std::make_unique<RecordingLauncher>(opened));
    edit->SetText("see www.x.org now");
    const KVMouseEvent lastEvent;  // the last user event is not a key
    edit->ClickAt(PointAt(4));
    EXPECT_TRUE(opened.empty());
    edit->ClickAt(PointAt(7));
    EXPECT_EQ(opened, std::vector<std::string>{"http://www.x.org"});
    KVApplicationLauncher::Reset();
}

// The key handler runs the key when the edit has a factory, and nothing happens without one.
TEST_F(KVFolioTextEditTest, RunKeyHandlerRunsTheFactorysHandlerAndNothingWithoutAFactory) {
    struct Case {
        const char* label;
        bool factory;
        KVKey key;
        bool handled;
        KVGenericRange<int> selection;
    };
    const std::vector<Case> cases = {
        {"an arrow moves the caret", true, KVKey(KVKey::kLeftArrow), true, {2, 2}},
        {"Home goes to the start", true, KVKey(KVKey::kHome), true, {0, 0}},
        {"no factory: the arrow does nothing", false, KVKey(KVKey::kLeftArrow), false, {3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestEdit bare;
        bare.FrameChanged();
        bare.BeginFocus();
        if (!c.factory) bare.SetKeyHandlerFactory(nullptr);
        bare.SetText("abcd");
        bare.ChangeSelection(KVRangeSpec(3), KVFolioTextEdit::Caret::kShown);
        EXPECT_EQ(bare.RunKeyHandler(Plain(c.key)), c.handled);
        EXPECT_EQ(bare.GetSelection(), c.selection);
    }
}

// Through the owner's face: the text as UTF-8 round trip, and every edit of the text, by key or
// command, marks the edit modified until the owner clears it; the owner's own setting does not.
TEST_F(KVFolioTextEditTest, TheEditsFaceGivesItsTextAndWhetherItChangedSinceCleared) {
    struct Case {
        const char* label;
        std::function<void(TestEdit&)> act;
        std::string text;
        bool modified;
    };
    const std::vector<Case> cases = {
        {"nothing", [](TestEdit&) {}, "one two", false},
        {"a typed character", [](TestEdit& e) { e.TypeKey(Plain(KVKey::MakeCharacterKey("x", 0))); },
         "one twox", true},
        {"Delete", [](TestEdit& e) { e.TypeKey(Plain(KVKey(KVKey::kDelete))); }, "one tw", true},
        {"Clear of a selection",
         [](TestEdit& e) {
             e.ChangeSelection(KVRangeSpec(KVGenericRange<int>{0, 4}), KVFolioTextEdit::Caret::kShown);
             e.DoCommand(15);  // Clear
         },
         "two", true},
        {"a move of the caret",
         [](TestEdit& e) { e.ChangeSelection(KVRangeSpec(2), KVFolioTextEdit::Caret::kShown); }, "one two",
         false},
        {"a new text", [](TestEdit& e) { static_cast<KVEdit&>(e).SetText("\xC3\xA9t\xC3\xA9"); },
         "\xC3\xA9t\xC3\xA9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        KVEdit& face = *edit;
        face.SetText("one two");
        edit->ChangeSelection(KVRangeSpec(7), KVFolioTextEdit::Caret::kShown);
        face.ClearModified();
        EXPECT_FALSE(face.IsModified());
        c.act(*edit);
        EXPECT_EQ(face.GetText(), c.text);
        EXPECT_EQ(face.IsModified(), c.modified);
    }
}

}  // namespace
