// The story map strip after an edit of its script, as the window shows it: after any sequence of
// typing, deletions, new scenes, scene moves, scene colours and page goals, what the strip's
// repaints left on screen equals a fresh paint of the whole strip, and each bar lies where its
// scene's pages put it; a key typed into one scene repaints only the bars it moved or changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QTest>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/platform/Boards/KMBoardView.h"
#include "app/platform/Boards/KMStoryMapStrip.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "boards/Items/KVStoryMapItems.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "boards/StoryMap/KVStoryMapPages.h"
#include "script/Document/KVSPDocument.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListItemType.h"
#include "script/Lists/KVListMgr.h"
#include "script/Scenes/KVScene.h"
#include "script/Scenes/KVSceneCopyScrap.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APBoardParts.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

using Show = KMKorvelDocument::Show;
using namespace ScriptTesting::ElementShorthands;

// Collects the regions a widget paints.
class PaintRecorder : public QObject {
public:
    // The recorder and the widget need not die in a set order: Qt drops a destroyed object from a
    // widget's event filters by itself, so a recorder on the stack stops listening at the end of
    // its test.
    explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
    // The union of the regions of the paint events since construction. Nothing clears it, so the
    // moment a recorder is made decides which repaints count.
    QRegion painted;

protected:
    // Returning false passes the event on, so the widget still paints as usual. The cast holds
    // because the type is checked on the same line.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// Opens a real script window over a script of six scenes and gives the tests three tools: Tick()
// to let an edit reach the strip, OnScreen() and Fresh() to compare pictures, and
// ExpectBarsAtTheirScenes() to compare geometry. The tests edit through Script(), Text() or keys,
// call Tick(), and look at the strip only after it.
class KMStoryMapRepaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The preference comes before the document, so the window is made with the strip wanted.
        if (!KVAppPrefs::GetInstance().GetStoryMapShown()) KVAppPrefs::GetInstance().SetStoryMapShown(true);
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
        // The controller is borrowed from the document. The static cast checks nothing at run
        // time, so the document's first window controller must be of this type.
        mController = &static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
        mController->GetWindow()->resize(1400, 700);
        mController->ShowWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mController->GetWindow()));
        std::vector<ScriptTesting::SCParagraph> paragraphs;
        // The scenes differ in length so that their bars differ in width: n % 3 gives 9, 14, 4, 9,
        // 14 and 4 action lines, 54 in all under six headings.
        for (int n = 1; n <= 6; ++n) {
            paragraphs.push_back({"INT. ROOM " + std::to_string(n) + " - DAY", SH});
            for (int line = 0; line < 4 + 5 * (n % 3); ++line)
                paragraphs.push_back({"The room waits for someone to come in, and nobody comes.", A});
        }
        ScriptTesting::FillParagraphs(Script(), paragraphs);
        Script().ScriptChanged();
        Tick();
        // Map() is null when the strip's board is missing or of another type, and everything below
        // dereferences it.
        ASSERT_NE(nullptr, Map());
        // The whole map within the strip, so that every bar is on screen.
        Map()->SetZoomLevel(50);
        Tick();
        // One scene for each heading. The keystroke test relies on this count when it types in
        // scene index 4.
        ASSERT_EQ(6, Script().GetSceneCount());
    }

    KVScript& Script() { return *mController->GetKVSPDocument()->GetScript(); }
    KVSPText& Text() { return *mController->GetKVSPDocument()->GetText(); }
    // Null unless the strip's board is a story map. SetUp() checks this once, and the tests then
    // use the result unchecked.
    KVStoryMapDisplayBoard* Map() { return dynamic_cast<KVStoryMapDisplayBoard*>(View().GetBoard().get()); }
    KMBoardView& View() { return *mController->GetStoryMapStrip()->GetBoardView(); }

    // What the program's periodic rebuild hands the boards after a pause, then the repaints.
    void Tick() {
        // Handling a notification or an event can queue more of either, so the two are pumped in
        // turn three times instead of once.
        for (int i = 0; i < 3; ++i) {
            KVNotificationCenter::GetInstance().Perform();
            QApplication::processEvents();
        }
        // The three buffered notices are posted by hand, so the test need not wait for a timer.
        // Their sender is the script's subject part as GetSubjectSender() gives it, not the
        // script's own address.
        KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
        const void* sender = Script().GetSubjectSender();
        for (const char* name :
             {KVStoryMapDisplayBoard::kBufferedScriptChanged, KVStoryMapDisplayBoard::kBufferedPaginated,
              KVStoryMapDisplayBoard::kBufferedSelectionChanged})
            centre.PostNotification(name, sender);
        // A second round of pumping: the notices lead the board to ask for repaints, and those
        // paint events must have been delivered before a picture is taken.
        for (int i = 0; i < 3; ++i) {
            KVNotificationCenter::GetInstance().Perform();
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }

    // The part of the strip's view the window shows, in view coordinates.
    QRect Shown() { return View().visibleRegion().boundingRect(); }
    // What the window shows there now, as the repaints left it.
    QImage OnScreen() {
        // grabWindow() takes coordinates relative to the window, hence the mapping from the view.
        // It reads the pixels already there and asks no widget to paint, so a region that missed
        // its repaint still shows its old content. Fresh() differs in just this: grab() has the
        // view draw itself again. Both end as RGB32, so their pixels compare directly.
        const QRect shown = Shown();
        const QPoint at = View().mapTo(View().window(), shown.topLeft());
        return View()
            .screen()
            ->grabWindow(View().window()->winId(), at.x(), at.y(), shown.width(), shown.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // A paint of the whole shown part afresh.
    QImage Fresh() { return View().grab(Shown()).toImage().convertToFormat(QImage::Format_RGB32); }

    // The rectangles of all the board's items by id, markers as well as scene bars. An id in the
    // stacking order without an item is left out.
    std::map<KVUUID, KVGenericRect<int>> Rects() {
        std::map<KVUUID, KVGenericRect<int>> rects;
        for (const KVUUID& id : Map()->GetStackingOrder())
            if (const std::shared_ptr<KVItem> item = Map()->GetItem(id)) rects[id] = item->GetRect();
        return rects;
    }

    // Each bar where a fresh placement puts it: from its scene's range on the pages.
    void ExpectBarsAtTheirScenes(const std::string& step) {
        // Counts the scene bars met so far. They are expected in script order within the stacking
        // order, with other items between them skipped.
        int scenes = 0;
        for (const KVUUID& id : Map()->GetStackingOrder()) {
            const std::shared_ptr<KVListItem> listItem = Map()->GetListItem(id);
            if (!listItem || listItem->GetType() != kSceneListItem) continue;
            const std::shared_ptr<KVItem> bar = Map()->GetItem(id);
            const int index = bar->GetIndex();
            // Text before the first heading has a bar of its own with index -1, which comes first.
            // With such text the bars run -1, 0, 1 and so on; without it they run 0, 1, 2. A
            // failed ASSERT leaves this helper, not the test that called it.
            ASSERT_EQ(index, scenes - (Script().GetSceneRange(0).start > 0 ? 1 : 0)) << step;
            ++scenes;
            // The leading bar has no scene to ask, so it spans from offset 0 to the start of scene
            // 0.
            const int start = index == -1 ? 0 : Script().GetSceneRange(index).start;
            const int end = index == -1 ? Script().GetSceneRange(0).start : Script().GetSceneRange(index).end;
            // Subtracting the pixel of offset 0 puts the start of the text at the left margin.
            // With a margin of 20, offset 0 at pixel 4, and a scene from pixel 104 to 164, the bar
            // starts at 20 - 4 + 104 = 120 and is 60 wide.
            const int shift = Map()->PixelAtOffset(0);
            const int x0 = Map()->PixelAtOffset(start);
            const KVGenericRect<int> expected{
                Map()->GetLeftMargin() - shift + x0, KVStoryMapDisplayBoard::kSceneStripTop,
                Map()->PixelAtOffset(end) - x0, KVStoryMapDisplayBoard::kSceneStripHeight};
            EXPECT_EQ(expected, bar->GetRect()) << step << " bar " << index;
        }
        // Catches bars that are missing at the end, which the loop above cannot notice.
        EXPECT_EQ(Script().GetSceneCount() + (Script().GetSceneRange(0).start > 0 ? 1 : 0), scenes) << step;
    }

    // The offset of a random place inside the text, away from its two ends.
    int SomeOffset(std::mt19937& random) {
        // A text of 10 characters gives 1 to 8. With two characters or fewer the result is 0 and
        // no random number is drawn, which also keeps the modulus from being zero.
        const int length = Text().GetTextLength();
        return length > 2 ? 1 + static_cast<int>(random() % static_cast<unsigned>(length - 2)) : 0;
    }

    // Makes one random edit and describes it in step for the failure message. Typing takes two of
    // the seven cases, so it comes up about twice as often as any other. Moving or colouring a
    // scene does nothing, and leaves step empty, when the script has too few scenes.
    void Edit(std::mt19937& random, std::string& step) {
        switch (random() % 7) {
            case 0:
            case 1: {
                const int at = SomeOffset(random);
                // The length drawn before the letter, whatever order a compiler evaluates arguments in.
                const std::size_t length = 1 + random() % 90;
                const std::string typed(length, static_cast<char>('a' + random() % 26));
                step = "type " + std::to_string(typed.size()) + " at " + std::to_string(at);
                Text().InsertTextAt(KVString(typed), KVRangeSpec(at));
                break;
            }
            case 2: {
                const int at = SomeOffset(random);
                // The cap keeps the last character of the text: with 100 characters and at = 95
                // the count is at most 4, which removes 95 to 98. In a text of one character or
                // none the count falls to 0 or -1, and the check before DeleteText() then skips
                // the deletion.
                const int count =
                    std::min(1 + static_cast<int>(random() % 120), Text().GetTextLength() - at - 1);
                step = "delete " + std::to_string(count) + " at " + std::to_string(at);
                if (count > 0) Text().DeleteText(KVRangeSpec(at, at + count));
                break;
            }
            case 3: {
                // A scene typed at the end of the text.
                step = "new scene";
                // The end is read before the insertion. The inserted return stands at that offset,
                // so the new paragraph starts at end + 1, and that is where the heading type is
                // applied.
                const int end = Text().GetTextLength();
                Text().InsertTextAt(KVString("\rEXT. YARD - NIGHT"), KVRangeSpec(end));
                Text().ApplyElementType(KVElementTypes::kSceneHeading, KVRangeSpec(end + 1),
                                        KVScript::ElementFixups::kApply, KVScript::Restyle::kYes);
                break;
            }
            case 4: {
                const int count = Script().GetSceneCount();
                // A move needs a second place to go to.
                if (count < 2) break;
                const int from = static_cast<int>(random() % count);
                int to = static_cast<int>(random() % count);
                // Turns a move onto itself into a move to the next place, wrapping round: from 5
                // to 5 among six scenes becomes 5 to 0.
                if (to == from) to = (from + 1) % count;
                step = "move scene " + std::to_string(from) + " to " + std::to_string(to);
                // The scrap is taken while the scene still exists; after DeleteScene() the index
                // from would mean another scene. The scene list is then updated so that the paste
                // position counts the remaining scenes. Of six scenes five remain, and to = 5
                // pastes after the last of them.
                KVSceneCopyScrap scrap(Script(), {Script().GetScene(from)});
                Script().DeleteScene(from);
                Script().UpdateSceneList();
                Script().PasteScenes(scrap, std::min(to, Script().GetSceneCount()));
                Script().ScriptChanged();
                Text().NotifyTextChanged();
                break;
            }
            case 5: {
                const int count = Script().GetSceneCount();
                if (count == 0) break;
                const int scene = static_cast<int>(random() % count);
                step = "colour scene " + std::to_string(scene);
                // A colour changes no text and moves no bar, so this edit tests the repaint of a
                // bar whose rectangle stays the same.
                Script().GetScene(scene).SetColor(KVColor(static_cast<int>(random() % 0x10000), 0x8000,
                                                          static_cast<int>(random() % 0x10000)));
                break;
            }
            default: {
                step = "page goal";
                // A marker is made when there is none yet, and otherwise about one time in three,
                // so most of these edits move an existing marker. The empty check comes first and
                // guards the modulus by mMarkers.size() below.
                if (mMarkers.empty() || random() % 3 == 0) {
                    int result = 0;
                    std::shared_ptr<KVListItem> item = Script().CreateListItem(
                        random() % 2 ? kBeatListItem : kStructurePointListItem, result);
                    Script().GetListMgr().AddItemToList(item);
                    mMarkers.push_back(item->GetID());
                }
                const KVUUID id = mMarkers[random() % mMarkers.size()];
                // At least 1, because the count is used as a modulus. The goals drawn run from 0
                // to pages - 1, with -1 about one time in five.
                const int pages = std::max(1, Map()->GetPageCount());
                Script().SetItemPageGoal(id,
                                         random() % 5 == 0 ? -1.0 : static_cast<double>(random() % pages));
                break;
            }
        }
    }

    // Members are built in this order and destroyed in reverse, so the environment is there before
    // the board parts and outlasts them.
    apptest::DocumentEnvironment mEnvironment;
    apptest::BoardParts mParts;
    // Not owned by the fixture. Null until SetUp() has opened the document.
    KMScriptWindowController* mController = nullptr;
    // The ids of the markers that the page goal edits made. They stay from round to round, so
    // later edits can move earlier markers.
    std::vector<KVUUID> mMarkers;
};

// Before, every scene update repainted the whole strip, which hid any bar left behind; now only
// the bars that changed are repainted, so a bar not shown again where it should be would stay on
// screen as it was.
TEST_F(KMStoryMapRepaintTest, AfterAnyEditsTheStripOnScreenIsAFreshPaintOfTheMap) {
    // The three seeds work on the same document one after another, so 54 edits pile up and a
    // failure in a later seed depends on the earlier ones too. Fixed seeds give the same random
    // numbers on each run.
    for (const unsigned seed : {11u, 2027u, 80808u}) {
        std::mt19937 random(seed);
        for (int round = 0; round < 18; ++round) {
            std::string step;
            Edit(random, step);
            Tick();
            const std::string where =
                "seed " + std::to_string(seed) + " round " + std::to_string(round) + ": " + step;
            ExpectBarsAtTheirScenes(where);
            // The screen is read first, before Fresh() has the view paint itself again.
            const QImage shown = OnScreen();
            const QImage fresh = Fresh();
            // The loops take their bounds from fresh and use them on both pictures, so the sizes
            // must match before any pixel is read.
            ASSERT_EQ(fresh.size(), shown.size()) << where;
            int differing = 0;
            QPoint first, last;
            for (int y = 0; y < fresh.height(); ++y)
                for (int x = 0; x < fresh.width(); ++x)
                    if (fresh.pixel(x, y) != shown.pixel(x, y)) {
                        // The first and last differing pixels in row order go into the failure
                        // message, to show where on the strip to look.
                        if (differing++ == 0) first = QPoint(x, y);
                        last = QPoint(x, y);
                    }
            ASSERT_EQ(0, differing) << where << " from " << first.x() << "," << first.y() << " to "
                                    << last.x() << "," << last.y();
        }
    }
}

// Before, a buffered scene update after a key took a picture of every bar through the item box
// and repainted the whole strip.
TEST_F(KMStoryMapRepaintTest, AKeyInOneSceneRepaintsOnlyTheBarsItChanged) {
    const std::map<KVUUID, KVGenericRect<int>> before = Rects();
    // Typing in the fifth scene: the bars before it stay where they are.
    const int at = Script().GetSceneRange(4).start + 30;
    // The caret is put where the typing will happen, and its effects are settled by Tick() before
    // the recorder exists, so that moving it there does not count as a repaint by the key. Offset
    // 30 lies past the scene's heading of 17 characters, inside its action text.
    Text().SetSelection(KVRangeSpec(at), KVFolioText::CaretDisplay::kHidden);
    Tick();
    // The reference for what moved is taken after the caret has settled, not at the start of the
    // test.
    const std::map<KVUUID, KVGenericRect<int>> placed = Rects();
    // From here on the view's paint events are recorded. They use the view's own coordinates, as
    // do the points ToWidget() gives below.
    PaintRecorder recorder(View());
    Text().InsertTextAt(KVString(std::string(60, 'x')), KVRangeSpec(at));
    Tick();
    const std::map<KVUUID, KVGenericRect<int>> after = Rects();
    QRegion changed;
    int moved = 0;
    for (const auto& [id, rect] : after) {
        const auto was = placed.find(id);
        // An item with the same rectangle adds nothing to the allowed region, so a repaint of it
        // alone would fail the test.
        if (was != placed.end() && was->second == rect) continue;
        ++moved;
        // A moved item needs both places painted: the old one to clear it and the new one to show
        // it. A new item has no old place, so its own rectangle is used twice.
        for (const KVGenericRect<int>& r : {rect, was == placed.end() ? rect : was->second}) {
            const QPoint topLeft = View().ToWidget({r.x, r.y});
            const QPoint bottomRight = View().ToWidget({r.Right(), r.Bottom()});
            // A QRect made from two points includes both corners. Points (10, 5) and (30, 25)
            // cover 10 to 30 by 5 to 25, and the adjustment widens this to 7 to 33 by 2 to 28,
            // which allows for a few pixels drawn past an item's edge.
            changed += QRect(topLeft, bottomRight).adjusted(-3, -3, 3, 3);
        }
    }
    // This check and the next keep the test from passing on nothing: without a moved item the edit
    // proved nothing, and an empty painted region would lie inside any other.
    ASSERT_GT(moved, 0);
    EXPECT_FALSE(recorder.painted.isEmpty());
    // What is left after the subtraction was painted outside the places of the moved items.
    EXPECT_TRUE((recorder.painted - changed).isEmpty()) << "painted " << recorder.painted.boundingRect().x()
                                                        << "," << recorder.painted.boundingRect().width();
    // The first scene's bar, before the edit, is not painted again.
    for (const KVUUID& id : Map()->GetStackingOrder()) {
        // Looks for the bar with scene index 0 and tests its centre. The null check must stay
        // first in the condition, since the item is dereferenced right after it.
        const std::shared_ptr<KVItem> bar = Map()->GetItem(id);
        if (!bar || bar->GetIndex() != 0 || Map()->GetListItem(id)->GetType() != kSceneListItem) continue;
        const KVGenericRect<int> r = bar->GetRect();
        EXPECT_FALSE(recorder.painted.contains(View().ToWidget({r.x + r.width / 2, r.y + r.height / 2})));
    }
    (void)before;
}

// The writer's keys in the text view: typing, Return, a scene heading deleted, a paste and undo.
// The scene bars are made once and kept: a key that adds or removes no scene keeps every bar,
// and each kept bar (its rectangle, colour, page marks and scene) equals a placement afresh.
TEST_F(KMStoryMapRepaintTest, AfterAnyKeysTheKeptBarsEqualAFreshPlacement) {
    QWidget& view = *mController->GetTextView();
    const auto caretAt = [&](int offset) {
        Text().SetSelection(KVRangeSpec(offset), KVFolioText::CaretDisplay::kShown);
    };
    // The ids come in stacking order, so comparing two such lists shows a bar made again as well
    // as a change of order.
    const auto barIDs = [&] {
        std::vector<KVUUID> ids;
        for (const KVUUID& id : Map()->GetStackingOrder())
            if (const std::shared_ptr<KVListItem> item = Map()->GetListItem(id);
                item && item->GetType() == kSceneListItem)
                ids.push_back(id);
        return ids;
    };
    // Each scene its own colour, so that a bar left with its old scene's look shows.
    for (int scene = 0; scene < Script().GetSceneCount(); ++scene)
        Script().GetScene(scene).SetColor(KVColor(0x2000 * (scene + 1), 0x9000, 0x1000 * (7 - scene)));
    // Brings the colours to the bars before the first key. They run from 0x2000, 0x9000, 0x7000
    // for scene 0 to 0xC000, 0x9000, 0x2000 for scene 5.
    Tick();
    for (const unsigned seed : {5u, 61u, 4242u}) {
        std::mt19937 random(seed);
        for (int round = 0; round < 16; ++round) {
            // Read before the key, to tell afterwards whether the bars had to be kept.
            const int scenesBefore = Script().GetSceneCount();
            const std::vector<KVUUID> idsBefore = barIDs();
            std::string step;
            switch (random() % 5) {
                case 0: {
                    const int at = SomeOffset(random);
                    step = "type at " + std::to_string(at);
                    caretAt(at);
                    // Sends a press and a release for each of the ten characters, so the text
                    // changes ten times before the one Tick() of this round.
                    QTest::keyClicks(&view, "some words");
                    break;
                }
                case 1: {
                    const int at = SomeOffset(random);
                    step = "Return at " + std::to_string(at);
                    caretAt(at);
                    QTest::keyClick(&view, Qt::Key_Return);
                    break;
                }
                case 2: {
                    const int count = Script().GetSceneCount();
                    // Leaves the switch only: the round still ticks and checks the bars, with an
                    // empty step.
                    if (count < 2) break;
                    // Scene 0 is never chosen, so there is always a character before the heading
                    // to select. Six scenes give 1 to 5.
                    const int scene = 1 + static_cast<int>(random() % (count - 1));
                    step = "delete the heading of scene " + std::to_string(scene);
                    const KVGenericRange<int> heading = Script().GetScene(scene).GetHeadingRange();
                    // The selection begins one character early and takes in the end of the
                    // paragraph before. A heading at 200 to 217 is selected as 199 to 217.
                    Text().SetSelection(KVRangeSpec(KVGenericRange<int>{heading.start - 1, heading.end}),
                                        KVFolioText::CaretDisplay::kShown);
                    QTest::keyClick(&view, Qt::Key_Backspace);
                    break;
                }
                case 3: {
                    const int from = SomeOffset(random);
                    // Copies at least one character and at most 400, stopping before the last
                    // character of the text: with 500 characters and from = 450, to is at most
                    // 499.
                    const int to =
                        std::min(Text().GetTextLength() - 1, from + 1 + static_cast<int>(random() % 400));
                    const int at = SomeOffset(random);
                    step = "paste " + std::to_string(from) + ".." + std::to_string(to) + " at " +
                           std::to_string(at);
                    Text().SetSelection(KVRangeSpec(KVGenericRange<int>{from, to}),
                                        KVFolioText::CaretDisplay::kShown);
                    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
                    // Setting the caret drops the selection that was copied, so the paste inserts
                    // at the new place instead of replacing the copied text.
                    caretAt(at);
                    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
                    break;
                }
                default:
                    step = "undo";
                    // Takes back an earlier step, so scenes can come and go here without being
                    // typed.
                    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
                    break;
            }
            Tick();
            const std::string where =
                "seed " + std::to_string(seed) + " round " + std::to_string(round) + ": " + step;
            ExpectBarsAtTheirScenes(where);
            // A key that leaves the scenes as many keeps the very bars: none is made again.
            if (Script().GetSceneCount() == scenesBefore &&
                (Script().GetSceneRange(0).start > 0) ==
                    (idsBefore.size() > static_cast<std::size_t>(scenesBefore))) {
                // The bars outnumbered the scenes before the key only if text stood ahead of the
                // first heading: 7 bars for 6 scenes. The ids must be the same when neither the
                // scene count nor that leading bar has changed; otherwise a bar was rightly added
                // or removed.
                EXPECT_EQ(idsBefore, barIDs()) << where;
            }
            // Read after Tick(), so the page tables match the edited script. The reference is used
            // only until the end of this round, before the next key.
            const std::vector<KVStoryMapPage>& numbered = Map()->GetPageTables().GetNumberedPages();
            for (const KVUUID& id : barIDs()) {
                // A plain pointer taken from a temporary: it relies on the board keeping the item
                // while the checks below run.
                const auto* bar = dynamic_cast<const KVStoryMapSceneItem*>(Map()->GetItem(id).get());
                ASSERT_NE(nullptr, bar) << where;
                const int index = bar->GetIndex();
                // The leading bar has index -1 and no scene to take a colour from, so white is
                // expected for it.
                const KVColor color = index >= 0 && index < Script().GetSceneCount()
                                          ? KVStoryMapSceneItem::ColorOfScene(Script().GetScene(index))
                                          : KVColor::White;
                // The announced colour and the scene colour are read separately, so a kept bar
                // that updated just one of them fails.
                EXPECT_EQ(color, bar->GetAnnouncedColor()) << where << " bar " << index;
                EXPECT_EQ(color, bar->GetSceneColor()) << where << " bar " << index;
                // Works out the bar's inserted pages again from the page tables. The left edge
                // counts and the right edge does not, so a page on the border belongs to one bar:
                // for a bar from 100 to 150, a page at 149 is included and one at 150 goes to the
                // next.
                std::vector<int> inserted;
                const KVGenericRect<int> r = bar->GetRect();
                for (const KVStoryMapPage& page : numbered)
                    if (page.isInserted && static_cast<int>(page.x) >= r.x &&
                        static_cast<int>(page.x) < r.Right())
                        inserted.push_back(static_cast<int>(page.x));
                EXPECT_EQ(inserted, bar->GetInsertedPages()) << where << " bar " << index;
                EXPECT_EQ(Map()->GetPixelsPerPage(), bar->GetPixelsPerPage()) << where << " bar " << index;
            }
        }
    }
}

}  // namespace
