// The text view's drag and drop under the offscreen platform: the dragged data made only when
// asked, the drop actions, the drop refused on the dragged selection and its ends, the drop
// caret, moves and copies as one undo step, and the drag image. A drag runs through a runner
// that delivers the drag's events to a view as the window system would (the offscreen platform
// ends every real drag at once); the Xvfb run (the ctest dragdrop_on_xvfb) runs real drags.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <climits>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVCursorHider.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioCaretView.h"
#include "app/platform/Views/KMFolioTextDragData.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Scrap/KVTagsScrapHook.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tagging/Manager/KVTagManager.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVBoolPreferences.h"
#include "tests/support/KVSeamSwap.h"
#include "tests/support/KVTestSupport.h"

namespace {

using namespace ScriptTesting;
using Range = KVGenericRange<int>;
using Rect = KVGenericRect<int>;

// Sixteen characters long; with the paragraph's end the action starts at offset 17, which ActionAt
// relies on.
constexpr const char* kHeading = "INT. HOUSE - DAY";
constexpr const char* kAction = "Tom runs home. He eats soup.";

// Drops the drag on the target view at the point, as the window system delivers it: enter, move,
// then the drop when the move was accepted (leave otherwise). Answers the action taken.
Qt::DropAction DeliverDrag(QWidget& target, const QPoint& at, QMimeData& data, Qt::DropActions actions) {
    // The events do not own the data: it stays with the caller and has to live until the last of
    // them was sent.
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    // A refused enter ends the drag without a leave, because the view never took part in it.
    if (!enter.isAccepted()) return Qt::IgnoreAction;
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &move);
    if (!move.isAccepted()) {
        // The view accepted the enter, so it has to be told that the drag is gone. Otherwise it
        // would stay in its hovering state with the text's caret hidden.
        QDragLeaveEvent leave;
        QApplication::sendEvent(&target, &leave);
        return Qt::IgnoreAction;
    }
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    // A new drop event starts with the action proposed by the buttons and modifiers. The one the
    // view chose during the move is put in its place, so the drop carries out what the hover
    // announced.
    drop.setDropAction(move.dropAction());
    QApplication::sendEvent(&target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

std::string Utf8(const QByteArray& bytes) {
    return bytes.toStdString();
}

// The program's tags scrap hook for copying; a text it is asked about cannot number pasted tags.
class UnnumberedTags : public KVTagsScrapHook {
public:
    // Keeps a reference to the program's hook, which therefore has to outlive this one.
    explicit UnnumberedTags(KVTagsScrapHook& program) : mProgram(program) {}
    // Copying goes through to the program, so the dragged data has real tags in it and the refusal
    // comes at the paste.
    std::unique_ptr<KVMemObject> CopyTags(const KVGenericRange<int>& range, KVSPText& text) override {
        return mProgram.CopyTags(range, text);
    }
    bool CanPasteTags(KVSPText&) override { return false; }
    // Must not be reached after CanPasteTags has answered no, so being called at all fails the
    // test.
    void PasteTags(const KVMemObject&, const KVGenericRange<int>&, KVSPText&) override {
        ADD_FAILURE() << "tags pasted into a text that cannot number them";
    }

private:
    KVTagsScrapHook& mProgram;
};

// Every test starts with the same two paragraphs, a heading and an action, and the offsets in the
// tests count on their exact text.
class KMFolioTextViewDragDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        mShell.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mShell.GetWindow()));
        mShell.GetWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mShell.GetWindow()));
        FillParagraphs(*mShell.GetDocument().GetScript(),
                       {{kHeading, KVElementTypes::kSceneHeading}, {kAction, KVElementTypes::kAction}});
        Text().SetSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
        // The points of the tests come from the rectangles of characters, so the new paragraphs
        // are laid out and painted before any test asks for one.
        Pane().UpdateDisplay();
        View().repaint();
        QApplication::processEvents();
    }
    // The runner is static and outlives the test, while the one DragSelectionTo installs refers to
    // that call's local variables. It has to be taken out before another test drags.
    void TearDown() override { KMFolioTextView::SetDragRunner({}); }

    KMFolioTextView& View() { return mShell.GetView(); }
    KMFolioTextPP& Pane() { return *View().GetDisplayPane(); }
    KVSPText& Text() { return *mShell.GetDocument().GetText(); }
    Range Selection() { return Text().GetRange(KVSelectionRangeSpec()); }
    std::string Content() {
        return Text()
            .GetText(KVRangeSpec(0, Text().GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                     KVFolioText::EmbeddedMarks::kStrip)
            .StdString();
    }
    // The heading's 16 characters and its paragraph end come first. ActionAt(4) is 21, the "r" of
    // "runs", and ActionAt(8) is the space behind that word.
    static int ActionAt(int offsetInAction) { return 17 + offsetInAction; }
    // A point inside the left half of the character at the offset (the offset there is its own).
    QPoint PointAt(int offset) {
        const Rect box = Text().GetCharacterRect(KVRangeSpec(offset));
        // One pixel in from the left edge: in the right half of the character the nearest position
        // would be the next offset.
        return QPoint(box.x + 1, box.y + box.height / 2);
    }
    // Goes through the pane and not the text, since each pane keeps a selection of its own and the
    // drag starts from this view's.
    void Select(Range range) { Pane().SetSelection(KVRangeSpec(range), true); }
    KVTagManager& Tags() { return *Text().GetScript()->GetTagManager(); }
    // Tags the range with a new definition of a new "Props" category; answers the definition.
    KVUUID TagAsProp(const std::string& name, Range range) {
        const KVUUID category = Tags().AddCategoryWithNewId("Props", KVFontDesc());
        const KVUUID definition = Tags().AddDefinitionWithNewId(name, category);
        // The tag's number is 0 when no tag was made, and the tests that look for the tag later
        // would then mean nothing.
        EXPECT_NE(0, Tags().AddTag(definition, range, false));
        return definition;
    }

    // Presses inside the selection and drags it; the runner drops it on the target at the point.
    Qt::DropAction DragSelectionTo(KMFolioTextView& target, const QPoint& at) {
        // Stays IgnoreAction when no drag starts at all, so a test that expects a move or a copy
        // also proves that the view ran the drag.
        Qt::DropAction taken = Qt::IgnoreAction;
        // The runner takes the place of the real drag and delivers the data to the target before
        // it returns, so the source view learns the action as it would from the window system.
        KMFolioTextView::SetDragRunner([&](QDrag& drag, Qt::DropActions actions) {
            taken = DeliverDrag(target, at, *drag.mimeData(), actions);
            return taken;
        });
        // The second character of the selection, so the press lands inside it and drags it instead
        // of placing the caret. The selection therefore has to be at least two characters long.
        const QPoint press = PointAt(Selection().start + 1);
        QTest::mousePress(&View(), Qt::LeftButton, {}, press);
        QTest::mouseMove(&View(), press + QPoint(2, 0));
        QTest::mouseRelease(&View(), Qt::LeftButton, {}, press + QPoint(2, 0));
        return taken;
    }

    std::shared_ptr<kvtest::BoolPreferencesFactory::Values> mPrefs =
        std::make_shared<kvtest::BoolPreferencesFactory::Values>();
    // Installed before the shell is made and removed after it is gone, so the view finds the
    // test's own preferences during its whole life.
    kvtest::BoolPreferencesInstalled mPrefsInstalled{"test.view", mPrefs};
    apptest::StandInShell mShell;
};

// ---- The dragged data ------------------------------------------------------------------------

TEST_F(KMFolioTextViewDragDropTest, TheDraggedDataIsMadeOnlyWhenAskedAndStaysTheSame) {
    const Range runs(ActionAt(4), ActionAt(8));
    std::unique_ptr<KMFolioTextDragData> data = View().MakeDragData(runs);
    // The count tells how many formats have been rendered. Listing the formats and asking whether
    // there is text must leave it at 0, because a hovered view asks that again and again.
    EXPECT_EQ(0, data->GetMadeCount());
    const QStringList formats = data->formats();
    EXPECT_EQ((QStringList{"com.korvel.scrap.folio", "text/plain", "text/plain;charset=utf-8",
                           "com.korvel.scrap.folio.tags"}),
              formats);
    EXPECT_TRUE(data->hasText());
    EXPECT_EQ(0, data->GetMadeCount());

    EXPECT_EQ("runs", Utf8(data->data("text/plain;charset=utf-8")));
    // The text was made for the line before, so asking for it in another way raises nothing and
    // the count is 1.
    EXPECT_EQ(QStringLiteral("runs"), data->text());
    EXPECT_EQ(1, data->GetMadeCount());
    const QByteArray scrap = data->data("com.korvel.scrap.folio");
    EXPECT_FALSE(scrap.isEmpty());
    EXPECT_EQ(2, data->GetMadeCount());
    // The tags' format is offered without looking whether there are any. A range without tags then
    // answers empty bytes.
    EXPECT_TRUE(data->data("com.korvel.scrap.folio.tags").isEmpty());  // no tagged run
    EXPECT_TRUE(data->data("image/png").isEmpty());

    // What was made stays, whatever the text does meanwhile.
    Text().InsertTextAt("XX", KVRangeSpec(ActionAt(0)));
    EXPECT_EQ("runs", Utf8(data->data("text/plain")));
    EXPECT_EQ(scrap, data->data("com.korvel.scrap.folio"));
}

// The program's scripts tag through their tag manager: the dragged data carries the tags of the
// range, and the text moved further on carries them on the same letters.
TEST_F(KMFolioTextViewDragDropTest, TheTagsOfTheRangeGoWithIt) {
    KVTagManager& manager = Tags();
    // The tag covers "Tom", the ranges below start at its second letter. The data therefore has to
    // carry a tag cut down to "om".
    const KVUUID gun = TagAsProp("GUN", {ActionAt(0), ActionAt(3)});
    EXPECT_FALSE(
        View().MakeDragData({ActionAt(1), ActionAt(8)})->data("com.korvel.scrap.folio.tags").isEmpty());
    Select({ActionAt(1), ActionAt(8)});
    DragSelectionTo(View(), PointAt(ActionAt(24)));
    const std::string content = Content();
    EXPECT_EQ(std::string::npos, content.find("Tom runs"));
    const std::size_t found = content.find("om runs");
    ASSERT_NE(std::string::npos, found) << content;
    const int at = static_cast<int>(found);
    // The two letters "om" still have the definition in the new place, and the five characters
    // after them, " runs", have no tag. So the tag went along with its letters and did not spread
    // over the rest.
    EXPECT_EQ(std::vector<KVUUID>{gun}, manager.GetDefinitionIds(manager.GetTagNumberAt({at, at + 2})));
    EXPECT_EQ(0, manager.GetTagNumberAt({at + 2, at + 7}));
}

// ---- What a drop would do --------------------------------------------------------------------

TEST_F(KMFolioTextViewDragDropTest, EachKindOfDragHasItsDropAction) {
    const QString image = QStringLiteral("/tmp/still.PNG");
    const QString notes = QStringLiteral("/tmp/notes.txt");
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QMimeData>()> make;
        Qt::DropActions allowed;
        Qt::DropAction expected;
    };
    const auto plain = [] {
        auto data = std::make_unique<QMimeData>();
        data->setText("hello");
        return data;
    };
    const auto files = [](QList<QUrl> urls) {
        // The list is captured by value because the maker runs later, in the loop, when the
        // parameter is gone.
        return [urls] {
            auto data = std::make_unique<QMimeData>();
            data->setUrls(urls);
            return data;
        };
    };
    // The view's choice depends on the kind of data and on what the source allows. Its own
    // selection moves where it can and is copied otherwise; text from elsewhere is copied even if
    // a move is allowed. One image among the files is enough, whatever the case of its ending, and
    // is linked before it is copied. A text file is refused even when its path comes along as
    // text, or the path would land in the screenplay.
    const Case cases[] = {
        {"text from elsewhere", plain, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
        {"source allows nothing", plain, Qt::IgnoreAction, Qt::IgnoreAction},
        {"own selection",
         [&] {
             return std::unique_ptr<QMimeData>(View().MakeDragData({ActionAt(4), ActionAt(8)}));
         },
         Qt::CopyAction | Qt::MoveAction, Qt::MoveAction},
        {"own selection, copy only",
         [&] {
             return std::unique_ptr<QMimeData>(View().MakeDragData({ActionAt(4), ActionAt(8)}));
         },
         Qt::CopyAction, Qt::CopyAction},
        {"an image file", files({QUrl::fromLocalFile(notes), QUrl::fromLocalFile(image)}),
         Qt::CopyAction | Qt::LinkAction, Qt::LinkAction},
        {"an image file, copy only", files({QUrl::fromLocalFile(image)}), Qt::CopyAction, Qt::CopyAction},
        {"a text file", files({QUrl::fromLocalFile(notes)}), Qt::CopyAction | Qt::LinkAction,
         Qt::IgnoreAction},
        {"a text file with its name as text",
         [&] {
             auto data = std::make_unique<QMimeData>();
             data->setUrls({QUrl::fromLocalFile(notes)});
             data->setText(notes);
             return data;
         },
         Qt::CopyAction, Qt::IgnoreAction},
        {"a remote image", files({QUrl("https://example.com/a.png")}), Qt::CopyAction | Qt::LinkAction,
         Qt::IgnoreAction},
        {"unknown data",
         [] {
             auto data = std::make_unique<QMimeData>();
             data->setData("image/png", "x");
             return data;
         },
         Qt::CopyAction, Qt::IgnoreAction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QMimeData> data = c.make();
        EXPECT_EQ(c.expected, View().GetDropAction(*data, c.allowed));
        // The same data and actions again with the text read-only: every row must now be refused,
        // also those accepted a moment ago.
        Text().SetReadOnly(true);
        EXPECT_EQ(Qt::IgnoreAction, View().GetDropAction(*data, c.allowed)) << "read-only";
        Text().SetReadOnly(false);
    }
}

TEST_F(KMFolioTextViewDragDropTest, AnOwnDropOnTheSelectionOrAtItsEndsIsRefused) {
    const Range selected(ActionAt(4), ActionAt(8));
    Select(selected);
    const std::unique_ptr<KMFolioTextDragData> own = View().MakeDragData(selected);
    QMimeData other;
    other.setText("x");
    // The selection is 4 to 8. Both ends are refused like the inside, since a move to either would
    // put the text back where it was. The neighbours 3 and 9 are the nearest offsets allowed, and
    // the last row lies in the heading.
    const struct {
        int offset;
        bool allowed;
    } cases[] = {{ActionAt(3), true},
                 {ActionAt(4), false},
                 {ActionAt(6), false},
                 {ActionAt(8), false},
                 {ActionAt(9), true},
                 {ActionAt(20), true},
                 {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        // Checks first that the point really stands for the offset, as the answers below would
        // otherwise belong to another position.
        ASSERT_EQ(c.offset, View().GetDropPosition(PointAt(c.offset)));
        EXPECT_EQ(c.allowed, View().CanDropHere(*own, PointAt(c.offset)));
        // Text from elsewhere may go anywhere, also onto the selection, as it does not come from
        // there.
        EXPECT_TRUE(View().CanDropHere(other, PointAt(c.offset)));
    }
}

TEST_F(KMFolioTextViewDragDropTest, TheDropCaretIsTwiceTheZoomWideAndAsTallAsTheFont) {
    const QPoint at = PointAt(ActionAt(9));
    const int size = Text().GetFontDesc(KVRangeSpec(ActionAt(9))).GetSize();
    const Rect caret = Text().GetCaretRect(KVRangeSpec(ActionAt(9)));
    const int zoom = Text().GetZoomLevel();
    // The foot of the drop caret is the foot of the text's caret, and the height is taken from the
    // font and not from the line. At a zoom of 1000 a font of size 12 gives a caret 2 wide and 12
    // high, whose top is 12 above that foot.
    const QRect expected(caret.x, caret.y + caret.height - size * zoom / 1000, 2 * zoom / 1000,
                         size * zoom / 1000);
    EXPECT_EQ(expected, View().GetDropCaretRect(at));
    EXPECT_GT(expected.height(), 0);
}

// ---- Hovering ------------------------------------------------------------------------------

TEST_F(KMFolioTextViewDragDropTest, WhileADragHoversTheTextCaretHidesAndTheDropCaretFollows) {
    const Range selected(ActionAt(4), ActionAt(8));
    Select(selected);
    const std::unique_ptr<KMFolioTextDragData> own = View().MakeDragData(selected);
    const QPoint outside = PointAt(ActionAt(12));
    QDragEnterEvent enter(outside, Qt::CopyAction | Qt::MoveAction, own.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(&View(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    // The hover begins with the enter, and the text's own caret is hidden from then on, so that it
    // is not seen next to the drop caret.
    EXPECT_TRUE(View().IsDropHovering());
    EXPECT_TRUE(KVCursorHider::IsCaretHidden(Text()));

    QDragMoveEvent move(outside, Qt::CopyAction | Qt::MoveAction, own.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&View(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(Qt::MoveAction, move.dropAction());
    EXPECT_FALSE(View().GetCaretView().isHidden());
    EXPECT_EQ(View().GetDropCaretRect(outside), View().GetCaretView().geometry());

    // The same drag over the middle of its own selection: the move is refused and the drop caret
    // goes, since nothing can be dropped there.
    QDragMoveEvent onSelection(PointAt(ActionAt(6)), Qt::CopyAction | Qt::MoveAction, own.get(),
                               Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&View(), &onSelection);
    EXPECT_FALSE(onSelection.isAccepted());
    EXPECT_TRUE(View().GetCaretView().isHidden());

    QDragLeaveEvent leave;
    // Leaving has to undo everything the hover did, the hidden caret of the text included.
    QApplication::sendEvent(&View(), &leave);
    EXPECT_FALSE(View().IsDropHovering());
    EXPECT_FALSE(KVCursorHider::IsCaretHidden(Text()));
    EXPECT_TRUE(View().GetCaretView().isHidden());
    // Hovering may have set the view scrolling, which must not go on after the test.
    View().StopAutoScroll();
}

// ---- Drops ---------------------------------------------------------------------------------

TEST_F(KMFolioTextViewDragDropTest, DraggingTheSelectionWithinTheViewMovesItAsOneUndoStep) {
    const std::string before = Content();
    Select({ActionAt(4), ActionAt(8)});                                         // "runs"
    EXPECT_EQ(Qt::MoveAction, DragSelectionTo(View(), PointAt(ActionAt(23))));  // before "soup."
    // Out of its place with the space after it, into its new place (the scrap's spacing rules
    // decide the spaces there).
    const std::string moved = Content();
    // "runs" left with one of the spaces around it, so "Tom home." has a single space.
    EXPECT_EQ(0u, moved.find(std::string(kHeading) + "\rTom home. He eats runs")) << moved;
    // Offset 38 is the last letter of the moved "runs", so "soup." has to follow it, with or
    // without a space between them.
    EXPECT_NE(std::string::npos, moved.find("soup.", 38)) << moved;
    EXPECT_EQ(std::string::npos, moved.find("Tom runs")) << moved;
    EXPECT_FALSE(View().IsDraggingSelection());
    EXPECT_FALSE(View().IsDropHovering());
    // Taking the text out and putting it in count as one step: a single undo brings back the whole
    // text.
    EXPECT_TRUE(Pane().RunUndo(KMFolioTextPP::UndoStep::kUndo));
    EXPECT_EQ(before, Content());
}

TEST_F(KMFolioTextViewDragDropTest, ReleasingOnTheDraggedSelectionOrAtItsEndsDoesNothing) {
    const std::string before = Content();
    const Range selected(ActionAt(4), ActionAt(9));
    for (const int offset : {ActionAt(4), ActionAt(6), ActionAt(9)}) {
        SCOPED_TRACE(offset);
        // Selected anew in every round, as the press and release of the round before may have
        // changed the selection.
        Select(selected);
        EXPECT_EQ(Qt::IgnoreAction, DragSelectionTo(View(), PointAt(offset)));
        EXPECT_EQ(before, Content());
        EXPECT_FALSE(View().IsDropHovering());
    }
}

TEST_F(KMFolioTextViewDragDropTest, TextDroppedFromElsewhereIsCopiedInAsOneUndoStep) {
    const std::string before = Content();
    QMimeData data;
    data.setText(QStringLiteral(u"Café "));
    EXPECT_EQ(Qt::CopyAction,
              DeliverDrag(View(), PointAt(ActionAt(4)), data, Qt::CopyAction | Qt::MoveAction));
    EXPECT_EQ(0u, Content().find(std::string(kHeading) + "\rTom Caf\xC3\xA9 runs home.")) << Content();
    // The dropped text is selected afterwards. "Café " has five characters, so the range is 4 to
    // 9, although it has six bytes in UTF-8: offsets count characters.
    EXPECT_EQ(Range(ActionAt(4), ActionAt(9)), Selection());
    EXPECT_TRUE(Pane().RunUndo(KMFolioTextPP::UndoStep::kUndo));
    EXPECT_EQ(before, Content());
}

// Image files dropped from a file manager become a picture each at the drop position, as one
// undo step; other files are refused.
TEST_F(KMFolioTextViewDragDropTest, DroppedImageFilesBecomePicturesAsOneUndoStep) {
    const int before = Text().GetTextLength();
    // The dropped files are read: they must exist.
    const kvtest::TempDir folder;
    const auto file = [&folder](const std::string& name) {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before its address is handed on.
        std::ofstream(folder.File(name), std::ios::binary) << "picture bytes";
        return QUrl::fromLocalFile(QString::fromStdString(folder.File(name)));
    };
    QMimeData data;
    // The text file between the two images is passed over without spoiling the drop, and the
    // ending in capitals counts as an image too.
    data.setUrls({file("one.png"), file("notes.txt"), file("two.JPG")});
    EXPECT_NE(Qt::IgnoreAction, DeliverDrag(View(), PointAt(ActionAt(4)), data, Qt::CopyAction));
    const int inserted = Text().GetTextLength() - before;
    ASSERT_GT(inserted, 0);
    EXPECT_FALSE(Text().GetEmbeddedRefAt(ActionAt(4)).IsNull());
    // Both pictures take the same number of offsets, so the second one starts halfway through what
    // was inserted.
    EXPECT_FALSE(Text().GetEmbeddedRefAt(ActionAt(4) + inserted / 2).IsNull());
    // One undo has to remove both pictures, not just the last.
    EXPECT_TRUE(Pane().RunUndo(KMFolioTextPP::UndoStep::kUndo));
    EXPECT_EQ(before, Text().GetTextLength());

    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(QStringLiteral("/pictures/notes.txt"))});
    EXPECT_EQ(Qt::IgnoreAction, DeliverDrag(View(), PointAt(ActionAt(4)), other, Qt::CopyAction));
    EXPECT_EQ(before, Text().GetTextLength());
}

// Another program's bytes under the scrap's type may be anything.
TEST_F(KMFolioTextViewDragDropTest, ADamagedScrapFromElsewhereChangesNothing) {
    const std::string before = Content();
    const QByteArray whole = View().MakeDragData({ActionAt(4), ActionAt(8)})->data("com.korvel.scrap.folio");
    // Longer than 24 bytes, so the first 12 bytes, the first half and all but the last byte are
    // three different cuts.
    ASSERT_GT(whole.size(), 24);
    // The eight-byte row gives its length, because it starts with a zero byte and would be taken
    // for an empty string otherwise.
    const QByteArray damaged[] = {QByteArray("garbage"),
                                  QByteArray(3, '\xFF'),
                                  QByteArray("\x00\x00\x00\x02\x7F\xFF\xFF\xFF", 8),
                                  whole.left(12),
                                  whole.left(whole.size() / 2),
                                  whole.left(whole.size() - 1)};
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        QMimeData data;
        data.setData("com.korvel.scrap.folio", bytes);
        // The answer is not checked: the view may refuse the drop or accept it and insert nothing.
        // What counts is that the text is unchanged and the hover has ended.
        DeliverDrag(View(), PointAt(ActionAt(4)), data, Qt::CopyAction);
        EXPECT_EQ(before, Content());
        EXPECT_FALSE(View().IsDropHovering());
    }
}

// A screenplay refuses dropped tags it cannot number (a text whose script has no tag manager): a
// move of tagged text must then leave the text where it was, not take it out and drop nothing.
// The program's hook copies the tags; the stand-in answers for the text as one without a manager.
TEST_F(KMFolioTextViewDragDropTest, ARefusedMoveKeepsTheDraggedText) {
    TagAsProp("GUN", {ActionAt(4), ActionAt(8)});
    KVTagsScrapHook* program = KVTagsScrapHook::GetInstalled();
    ASSERT_NE(nullptr, program);
    const kvtest::SeamSwap<std::unique_ptr<KVTagsScrapHook>> unnumbered(
        &KVTagsScrapHook::Install, std::make_unique<UnnumberedTags>(*program));
    const std::string before = Content();
    Select({ActionAt(4), ActionAt(9)});
    DragSelectionTo(View(), PointAt(ActionAt(24)));
    // The text must be complete although the drag would have been a move: whether the tags can be
    // pasted has to be known before the range is taken out.
    EXPECT_EQ(before, Content());
}

// A second window with a view of another screenplay.
class OtherWindow {
public:
    // The window owns the view once it is the central widget, and mView only points to it. The
    // document is declared first and so destroyed last, after the view that shows its text.
    OtherWindow() {
        mDocument = std::make_shared<KVSPDocument>(nullptr);
        auto view = std::make_unique<KMFolioTextView>();
        view->SetTheFolioText(mDocument->GetSharedText());
        mView = view.get();
        mWindow.setCentralWidget(view.release());
        mWindow.resize(600, 400);
        mWindow.show();
        FillParagraphs(*mDocument->GetScript(), {{"EXT. ROAD - NIGHT", KVElementTypes::kSceneHeading}});
        // The paragraphs arrive after the view was shown, so its pane is updated before anything
        // is dropped on it.
        mView->GetDisplayPane()->UpdateDisplay();
    }
    KMFolioTextView& View() { return *mView; }
    KVSPText& Text() { return *mDocument->GetText(); }

private:
    std::shared_ptr<KVSPDocument> mDocument;
    QMainWindow mWindow;
    KMFolioTextView* mView = nullptr;
};

TEST_F(KMFolioTextViewDragDropTest, DraggingIntoAnotherWindowCopies) {
    OtherWindow other;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other.View().window()));
    // Showing the second window may have made it the active one. The drag starts in the first,
    // which is therefore activated again.
    mShell.GetWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mShell.GetWindow()));
    const std::string before = Content();
    Select({ActionAt(4), ActionAt(8)});
    EXPECT_EQ(Qt::CopyAction, DragSelectionTo(other.View(), QPoint(5, 5)));
    // A copy leaves the source as it was; the dragged word has to turn up in the other text as
    // well.
    EXPECT_EQ(before, Content());
    const std::string theirs =
        other.Text()
            .GetText(KVRangeSpec(0, other.Text().GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                     KVFolioText::EmbeddedMarks::kStrip)
            .StdString();
    EXPECT_NE(std::string::npos, theirs.find("runs")) << theirs;
}

// Two views of different texts in one window: a move would take the range out of the wrong text.
TEST_F(KMFolioTextViewDragDropTest, DraggingToAViewOfAnotherTextInTheSameWindowCopies) {
    auto otherDocument = std::make_shared<KVSPDocument>(nullptr);
    // A child of the shell's window, so both views have the same window and comparing windows
    // could not tell the two texts apart.
    auto* otherView = new KMFolioTextView(&mShell.GetWindow());
    otherView->SetTheFolioText(otherDocument->GetSharedText());
    FillParagraphs(*otherDocument->GetScript(), {{"EXT. ROAD - NIGHT", KVElementTypes::kSceneHeading}});
    const std::string before = Content();
    Select({ActionAt(4), ActionAt(8)});
    const std::unique_ptr<KMFolioTextDragData> own = View().MakeDragData(Selection());
    EXPECT_FALSE(otherView->IsSameDocumentAsSource(*own));
    EXPECT_EQ(Qt::CopyAction, otherView->GetDropAction(*own, Qt::CopyAction | Qt::MoveAction));
    EXPECT_TRUE(View().IsSameDocumentAsSource(*own));
    EXPECT_EQ(before, Content());
    // Deleted by hand so that the view goes before its document, which ends with the test, and
    // before the shell's window, its parent.
    delete otherView;
}

// A split window shows the one text in two panes: a drag from one into the other moves.
TEST_F(KMFolioTextViewDragDropTest, DraggingIntoTheOtherPaneOfTheTextMoves) {
    auto* otherPane = new KMFolioTextView(&mShell.GetWindow());
    // The same place and size as the first view, so a point worked out from the shared text hits
    // the same character in either pane.
    otherPane->setGeometry(View().geometry());
    otherPane->SetTheFolioText(mShell.GetDocument().GetSharedText());
    otherPane->show();
    Select({ActionAt(4), ActionAt(8)});  // "runs"
    EXPECT_EQ(Qt::MoveAction, DragSelectionTo(*otherPane, PointAt(ActionAt(23))));
    const std::string moved = Content();
    EXPECT_EQ(0u, moved.find(std::string(kHeading) + "\rTom home. He eats runs")) << moved;
    EXPECT_EQ(std::string::npos, moved.find("Tom runs")) << moved;
    // The source took the range out and the other pane put it in, and afterwards both have to
    // agree on what is being dragged.
    EXPECT_EQ(View().GetDragSelection(), otherPane->GetDragSelection());
    delete otherPane;
}

// ---- The drag image --------------------------------------------------------------------------

TEST_F(KMFolioTextViewDragDropTest, TheDragImageIsOneTranslucentPictureWithinTheCap) {
    // Two hundred lines, all of them selected, to ask for a picture far larger than the cap.
    std::vector<SCParagraph> paragraphs;
    for (int i = 0; i < 200; ++i)
        paragraphs.push_back(
            {"Line " + std::to_string(i) + " of a long scene that fills the page.", KVElementTypes::kAction});
    FillParagraphs(*mShell.GetDocument().GetScript(), paragraphs);
    Pane().UpdateDisplay();
    View().repaint();
    Select({0, Text().GetTextLength()});
    View().repaint();
    QApplication::processEvents();
    QPoint hotSpot;
    const QPoint at(View().width() / 2, View().height() / 2);
    const QImage image = View().MakeDragImage(at, &hotSpot);
    ASSERT_FALSE(image.isNull());
    // The caps are in device-independent pixels: on a screen with a ratio of 2 the image has twice
    // as many pixels each way.
    const QSize size = image.deviceIndependentSize().toSize();
    EXPECT_LE(size.width(), KMFolioTextView::kMaxDragImageWidth);
    EXPECT_LE(size.height(), KMFolioTextView::kMaxDragImageHeight);
    // The hot spot has to lie inside the picture even where the cap cut it, or the picture would
    // hang beside the pointer.
    EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(hotSpot));
    // Looks at every seventh pixel each way, which is enough to find drawn text. Something must be
    // visible, and nothing may be more opaque than the view's drag opacity, with 1 allowed for
    // rounding.
    int maxAlpha = 0;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7) maxAlpha = std::max(maxAlpha, qAlpha(image.pixel(x, y)));
    EXPECT_GT(maxAlpha, 0);
    EXPECT_LE(maxAlpha, static_cast<int>(255 * KMFolioTextView::kDragImageOpacity) + 1);
}

TEST_F(KMFolioTextViewDragDropTest, ADragWithoutASelectionHasNoImage) {
    // Start and end are the same, so there is a caret but nothing to draw. The hot spot may be
    // null, as here.
    Select({ActionAt(4), ActionAt(4)});
    EXPECT_TRUE(View().MakeDragImage(QPoint(5, 5), nullptr).isNull());
}

}  // namespace
