// The story map strip of a script window as the writer sees it: each item draws itself in its
// picture (the blue marker of the script's selection, a structure point's square and stem, the
// scene bars in their scenes' colours), the count badge over a stack of beats, and the popover
// showing the preview of the item under the pointer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/platform/Boards/KMBoardView.h"
#include "app/platform/Boards/KMStoryMapStrip.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "boards/Items/KVStoryMapItems.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "platform/Graphics/KMColor.h"
#include "script/Document/KVSPDocument.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListItemType.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APBoardParts.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

using Show = KMKorvelDocument::Show;

class KMStoryMapViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!KVAppPrefs::GetInstance().GetStoryMapShown()) KVAppPrefs::GetInstance().SetStoryMapShown(true);
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
        mController = &static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
        mController->GetWindow()->resize(1400, 700);
        mController->ShowWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mController->GetWindow()));
        std::vector<ScriptTesting::SCParagraph> paragraphs;
        for (int n = 1; n <= 4; ++n) {
            paragraphs.push_back(
                {"INT. ROOM " + std::to_string(n) + " - DAY", KVElementTypes::kSceneHeading});
            for (int line = 0; line < 30; ++line)
                paragraphs.push_back(
                    {"The room waits for someone to come in, and nobody comes.", KVElementTypes::kAction});
        }
        ScriptTesting::FillParagraphs(Script(), paragraphs);
        Script().ScriptChanged();
        Settle();
        ASSERT_NE(nullptr, Map());
        ASSERT_EQ(4, Script().GetSceneCount());
    }

    KVScript& Script() { return *mController->GetKVSPDocument()->GetScript(); }
    KVStoryMapDisplayBoard* Map() { return dynamic_cast<KVStoryMapDisplayBoard*>(View().GetBoard().get()); }
    KMBoardView& View() { return *mController->GetStoryMapStrip()->GetBoardView(); }
    // What the program's periodic rebuild hands the boards after a change of the script: the
    // buffered change, pagination and selection.
    void Settle() {
        QApplication::processEvents();
        KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
        const void* sender = Script().GetSubjectSender();
        for (const char* name :
             {KVStoryMapDisplayBoard::kBufferedScriptChanged, KVStoryMapDisplayBoard::kBufferedPaginated,
              KVStoryMapDisplayBoard::kBufferedSelectionChanged})
            centre.PostNotification(name, sender);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        // Every picture taken afresh, as a shown strip does once its script has changed.
        View().SyncData(true);
        QApplication::processEvents();
    }
    QImage Picture() { return View().grab().toImage(); }
    QColor PixelAt(const QImage& picture, KVGenericPoint<int> board) {
        return picture.pixelColor(View().ToWidget(board));
    }
    std::vector<std::shared_ptr<KVItem>> ItemsOfType(int type) {
        std::vector<std::shared_ptr<KVItem>> items;
        for (const KVUUID& id : Map()->GetStackingOrder())
            if (const std::shared_ptr<KVListItem> item = Map()->GetListItem(id);
                item && item->GetType() == type)
                items.push_back(Map()->GetItem(id));
        return items;
    }
    std::shared_ptr<KVListItem> NewMarker(int type, double pageGoal, const KVColor& color) {
        int result = 0;
        std::shared_ptr<KVListItem> item = Script().CreateListItem(type, result);
        item->SetColor(color);
        Script().GetListMgr().AddItemToList(item);
        Script().SetItemPageGoal(item->GetID(), pageGoal);
        Settle();
        return item;
    }

    apptest::DocumentEnvironment mEnvironment;
    apptest::BoardParts mParts;
    KMScriptWindowController* mController = nullptr;
};

// Before, the item box painted every item as a white box framed black: no marker, no stem, no
// scene colour.
TEST_F(KMStoryMapViewTest, TheMarkerOfTheSelectionIsBlue) {
    Script().GetText()->SetSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
    Settle();
    const std::shared_ptr<KVItem> marker = Map()->GetItem(Map()->GetScriptLocationID());
    ASSERT_NE(nullptr, marker);
    const KVGenericRect<int> r = marker->GetRect();
    ASSERT_GT(r.height, 12);
    const QImage picture = Picture();
    const QColor blue = KMColor::ToQColor(KVStoryMapScriptLocationItem::kColor);
    // The squares at both ends and the stem between them.
    EXPECT_EQ(blue, PixelAt(picture, {r.x + 3, r.y + 3}));
    EXPECT_EQ(blue, PixelAt(picture, {r.x + 3, r.y + r.height - 3}));
    EXPECT_EQ(blue, PixelAt(picture, {r.x + 2, r.y + r.height / 2}));
    // Beside the stem the board shows through: the marker is no box.
    EXPECT_NE(blue, PixelAt(picture, {r.x + 5, r.y + r.height / 2}));
    EXPECT_NE(QColor(Qt::white), PixelAt(picture, {r.x + 5, r.y + r.height / 2}));
}

TEST_F(KMStoryMapViewTest, AStructurePointIsABlackSquareAroundItsColourOverABlackStem) {
    const KVColor red(0xFFFF, 0, 0);
    const std::shared_ptr<KVListItem> point = NewMarker(kStructurePointListItem, 20, red);
    const std::shared_ptr<KVItem> item = Map()->GetItem(point->GetID());
    ASSERT_NE(nullptr, item);
    const KVGenericRect<int> r = item->GetRect();
    ASSERT_GT(r.height, r.width);
    const QImage picture = Picture();
    const int w = r.width;
    EXPECT_EQ(QColor(Qt::black), PixelAt(picture, {r.x, r.y + w / 2}));
    EXPECT_EQ(KMColor::ToQColor(red), PixelAt(picture, {r.x + w / 2, r.y + w / 2}));
    // The stem, 2 wide at the middle, and the board either side of it.
    const KVGenericPoint<int> stem{r.x + w / 2 - 1, r.y + (w + r.height) / 2};
    EXPECT_EQ(QColor(Qt::black), PixelAt(picture, stem));
    EXPECT_EQ(QColor(Qt::black), PixelAt(picture, {stem.x + 1, stem.y}));
    EXPECT_NE(QColor(Qt::black), PixelAt(picture, {stem.x - 2, stem.y}));
    EXPECT_NE(QColor(Qt::black), PixelAt(picture, {stem.x + 3, stem.y}));
}

// The scene's colour, as the navigator's scene properties set it, fills its bar; the bar's left
// end is a darker tone of it.
TEST_F(KMStoryMapViewTest, EachSceneBarIsFilledWithItsScenesColour) {
    const KVColor green(0, 0xFFFF, 0);
    Script().GetScene(1).SetColor(green);
    Settle();
    const std::vector<std::shared_ptr<KVItem>> bars = ItemsOfType(kSceneListItem);
    ASSERT_EQ(4u, bars.size());
    const QImage picture = Picture();
    for (const std::shared_ptr<KVItem>& bar : bars) {
        const KVGenericRect<int> r = bar->GetRect();
        ASSERT_GT(r.width, 10) << bar->GetIndex();
        const QColor inside = PixelAt(picture, {r.x + r.width / 2, r.y + r.height / 2});
        const QColor shown = bar->GetIndex() == 1 ? KMColor::ToQColor(green) : QColor(Qt::white);
        EXPECT_EQ(shown, inside) << bar->GetIndex();
        const QColor edge = PixelAt(picture, {r.x, r.y + r.height / 2});
        EXPECT_EQ(qRound(shown.green() * 0.85), edge.green()) << bar->GetIndex();
    }
}

// A colour chosen for a scene while the strip shows is drawn at the next repaint: the bar draws
// itself each time and does not wait for a new picture.
TEST_F(KMStoryMapViewTest, ASceneColourChosenWhileTheStripShowsIsDrawnAtOnce) {
    std::shared_ptr<KVItem> third;
    for (const std::shared_ptr<KVItem>& bar : ItemsOfType(kSceneListItem))
        if (bar->GetIndex() == 3) third = bar;
    ASSERT_NE(nullptr, third);
    const KVGenericRect<int> r = third->GetRect();
    const KVGenericPoint<int> inside{r.x + r.width / 2, r.y + r.height / 2};
    EXPECT_EQ(QColor(Qt::white), PixelAt(Picture(), inside));
    Script().GetScene(3).SetColor(KVColor(0xFFFF, 0, 0xFFFF));
    EXPECT_EQ(QColor(255, 0, 255), PixelAt(Picture(), inside));
}

// A beat is the beat picture's diamond in the beat's colour over the square of its width.
TEST_F(KMStoryMapViewTest, ABeatIsADiamondInItsColour) {
    const KVColor yellow(0xFFFF, 0xFFFF, 0);
    const std::shared_ptr<KVListItem> beat = NewMarker(kBeatListItem, 40, yellow);
    const KVGenericRect<int> r = Map()->GetItem(beat->GetID())->GetRect();
    const QImage picture = Picture();
    EXPECT_EQ(KMColor::ToQColor(yellow), PixelAt(picture, {r.x + r.width / 2, r.y + r.width / 2}));
    EXPECT_NE(KMColor::ToQColor(yellow), PixelAt(picture, {r.x + 1, r.y + 1}));
    EXPECT_NE(KMColor::ToQColor(yellow), PixelAt(picture, {r.x + r.width - 2, r.y + r.width - 2}));
}

// The badge is the count drawn over the front beat: the stack's picture differs from the lone
// beat's inside the beat, by the badge's grey ink (on the beat's yellow, its blue channel), whatever
// face the machine gives the badge's family.
TEST_F(KMStoryMapViewTest, TheFrontBeatOfAStackShowsTheCountBadge) {
    const KVColor yellow(0xFFFF, 0xFFFF, 0);
    const std::shared_ptr<KVListItem> back = NewMarker(kBeatListItem, 30, yellow);
    const std::shared_ptr<KVItem> lone = Map()->GetItem(back->GetID());
    const KVGenericRect<int> r = lone->GetRect();
    const QImage alone = Picture();
    NewMarker(kBeatListItem, 30, yellow);
    const QImage stacked = Picture();
    int ink = 0;
    for (int y = r.y; y < r.y + r.height - 1; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
            const QColor before = PixelAt(alone, {x, y});
            const QColor after = PixelAt(stacked, {x, y});
            if (after != before && after.blue() > before.blue() && after.red() < 255) ++ink;
        }
    EXPECT_GT(ink, 3);
}

// The popover shows the item's own preview over its popup rectangle: a scene bar's is 240 by 89
// in the scene's colour. Before, the preview was a tool tip with a title, and a structure point
// (whose popup rectangle needs text measuring) showed none.
TEST_F(KMStoryMapViewTest, ThePopoverDrawsThePreviewOfTheItemUnderThePointer) {
    const KVColor green(0, 0xFFFF, 0);
    Script().GetScene(2).SetColor(green);
    Settle();
    std::shared_ptr<KVItem> scene;
    for (const std::shared_ptr<KVItem>& bar : ItemsOfType(kSceneListItem))
        if (bar->GetIndex() == 2) scene = bar;
    ASSERT_NE(nullptr, scene);
    EXPECT_EQ(KVGenericRect<int>(0, 0, 240, 89), scene->GetPopupRect());
    const KVGenericRect<int> r = scene->GetRect();
    const QPoint at = View().ToWidget({r.x + r.width / 2, r.y + r.height / 2});
    QCursor::setPos(View().mapToGlobal(at));
    QTest::mouseMove(&View(), at);
    ASSERT_TRUE(View().IsPopupPending());
    View().ExpirePopupTimer();
    QWidget* popover = View().GetPopover();
    if (QCursor::pos() != View().mapToGlobal(at)) GTEST_SKIP() << "the platform does not move the pointer";
    ASSERT_NE(nullptr, popover);
    EXPECT_EQ(QSize(240, 89), popover->size());
    const QImage preview = popover->grab().toImage();
    EXPECT_EQ(KMColor::ToQColor(green), preview.pixelColor(230, 80));
    View().ClearPopup();
    EXPECT_EQ(nullptr, View().GetPopover());

    const std::shared_ptr<KVListItem> point = NewMarker(kStructurePointListItem, 20, KVColor(0xFFFF, 0, 0));
    const KVGenericRect<int> size = Map()->GetItem(point->GetID())->GetPopupRect();
    EXPECT_EQ(240, size.width);
    EXPECT_GT(size.height, 0);
}

}  // namespace
