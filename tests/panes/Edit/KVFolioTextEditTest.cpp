// The small text edit's own part: which keys it types, what it tells its owner, and how its text
// follows the edit rectangle.
#include "panes/Edit/KVFolioTextEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "FolioText/Keys/KVKeyHandlerFactory.h"
#include "FolioText/Text/KVFolioText.h"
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

}  // namespace
