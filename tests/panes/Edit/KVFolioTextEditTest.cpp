// The small text edit's own part: which keys it types, what it tells its owner, and how its text
// follows the edit rectangle.
#include "panes/Edit/KVFolioTextEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Common/App/KVApplicationLauncher.h"
#include "Common/Events/KVEvent.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "FolioText/Keys/KVKeyHandlerFactory.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/document/TEDocument.h"
#include "engine/format/TELinks.h"
#include "engine/memory/TEMemory.h"
#include "tests/FolioText/support/FTNotificationCounter.h"
#include "tests/FolioText/support/FTTextFixture.h"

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
    bool HasFocus() override { return true; }

    Rect bounds{0, 0, 300, 60};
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
        return edit->GetText().GetText(KVDocumentRangeSpec(), false, false).ToStdString();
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
    EXPECT_EQ(edit->GetText().GetViewRect(), (Rect{4, 3, 190, 32}));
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
    EXPECT_EQ((KVGenericRange<int>{0, 0}), edit->GetText().GetSelection());
    const TextEngine::MemoryRef document = edit->GetText().GetEngineRef();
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
        edit->GetText().SetSelection(KVRangeSpec(static_cast<int>(caret)),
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

}  // namespace
