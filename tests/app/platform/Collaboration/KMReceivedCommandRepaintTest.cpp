// A command received in a shared script's view, as pictures: the owner applying a participant's
// key and a guest applying the owner's broadcast repaint the lines the key changed and the sender's
// marks, not a band across the whole view, and the screen is then a fresh drawing of the view.
#include <gtest/gtest.h>

#include <QImage>
#include <QMainWindow>
#include <QRegion>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "bench/BenchPaintCounter.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabPacket.h"
#include "collab/Text/KVCollabParticipantMarks.h"
#include "collab/Text/KVSPTextCollabCommandDelegate.h"
#include "engine/layout/TELineLayout.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Tokens/KVSPTextCommands.h"
#include "tests/app/support/APCollabDoubles.h"
#include "tests/app/support/APEngineDrawing.h"
#include "tests/app/support/APPixels.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

using ScriptTesting::SCParagraph;
using namespace ScriptTesting::ElementShorthands;

constexpr std::uint64_t kOwner = 5;
constexpr std::uint64_t kTyping = 6;

std::vector<SCParagraph> Scenes() {
    return ScriptTesting::RoomScenes(3, 3);
}

// A session controller without a connection (the local participant's id is 0) that drops what
// it would send.
class QuietController : public KVCollabController {
public:
    void HandlePacket(const KVCollabPacket&) override { ++sent; }
    int sent = 0;
};

struct Role {
    const char* name;
    bool owner;  // the local participant owns the script: it applies the typing guest's command
};

class KMReceivedCommandRepaintTest : public ::testing::TestWithParam<Role> {
protected:
    void SetUp() override {
        mPrevious = KVDialogUtils::SetPresenter([](const KVAlertRequest&) { return 0; });
        mShell = std::make_unique<apptest::StandInShell>();
        ScriptTesting::FillParagraphs(*mShell->GetDocument().GetScript(), Scenes());
        ASSERT_TRUE(mShell->ShowActive());

        mController = std::make_shared<QuietController>();
        mController->SetLocalName("Ann");
        KVCollabControlRecord record;
        record.document = mShell->GetDocument().shared_from_this();
        record.owner = record.holder = GetParam().owner ? 0 : kOwner;
        mController->SetControlRecord(0, record);
        mController->SetDocumentLoaded(true);
        apptest::AddParticipant(*mController, kOwner, "Bob", KVColor{0, 0, 0xFFFF});
        apptest::AddParticipant(*mController, kTyping, "Cy", KVColor{0, 0xC000, 0});
        auto delegate = std::make_unique<KVSPTextCollabCommandDelegate>(mController);
        mDelegate = delegate.get();
        mController->SetDelegate(std::move(delegate));
        mDelegate->AttachToText(Text());
        // The typing participant stands at the end of the second speech; the local writer's caret
        // and the owner's mark are far above it.
        const std::vector<int> starts = ScriptTesting::ParagraphStarts(Scenes());
        const int end = starts[8] - 1;
        mDelegate->SetParticipantRange(kTyping, {end, end});
        mDelegate->SetParticipantRange(kOwner, {starts[1] + 4, starts[1] + 4});
        Text().SetSelection(KVRangeSpec(starts[1] + 2), KVFolioText::CaretDisplay::kShown);
        View().GetDisplayPane()->UpdateAll();
        apptest::SettlePaints();
    }
    void TearDown() override {
        mDelegate->DetachFromText();
        mController.reset();
        mShell.reset();
        KVDialogUtils::SetPresenter(mPrevious);
    }

    KVSPText& Text() { return *mShell->GetDocument().GetText(); }
    KMFolioTextView& View() { return mShell->GetView(); }

    // The typing participant's key at its caret, as the owner receives it from that participant
    // or a guest receives the owner's broadcast of it.
    void ReceiveKey(const char* key) {
        const int at = mDelegate->GetParticipantRange(kTyping).start;
        auto token = KVSPTextCommands::Make(nullptr, KVBaseToken::Grouping::kSingle,
                                            KVSPTextCommands::kCharTyped, false, false, false, KVString(key),
                                            Text().GetFontDesc(KVRangeSpec(at, at)));
        const std::uint64_t count = GetParam().owner ? mDelegate->GetChangeLogSize() : 0;
        KVCollabPacket packet(KVSPTextCollabCommandDelegate::kCommandPacket,
                              KVSPTextCollabCommandDelegate::CommandPayload({at, at}, kTyping, count, token),
                              KVCollabDestination::kOthers);
        packet.SetPublisher(GetParam().owner ? kTyping : kOwner);
        mDelegate->HandlePacket(packet);
    }
    // The box of a mark at the position (the typing participant's caret), in the view's pixels.
    QRect MarkBox(int at) {
        const KVGenericRect<int> box = Text().ScaleRectToView(KVCollabParticipantMarks::MarkBox(Text(), at));
        return QRect(box.x, box.y, box.width, box.height);
    }
    QRect MarkBox() { return MarkBox(mDelegate->GetParticipantRange(kTyping).start); }
    // Where a blink of the local caret repaints, in the window's pixels.
    QRect LocalCaretArea() {
        const QRect caret = MarkBox(Text().GetSelection().start).adjusted(-10, -4, 10, 4);
        return QRect(View().mapTo(&mShell->GetWindow(), caret.topLeft()), caret.size());
    }

    std::shared_ptr<QuietController> mController;
    KVSPTextCollabCommandDelegate* mDelegate = nullptr;
    std::unique_ptr<apptest::StandInShell> mShell;
    KVDialogUtils::Presenter mPrevious;
};

// Seeded runs of letters, Returns and Backspaces received at the end of a speech. After each the
// screen is a fresh drawing; a letter that leaves its line where it was (the speech keeps its
// lines) repaints at most two lines' rows, and not across the view: the line's own rectangle and
// the marks it moved. Before, each repainted a band across the whole view.
TEST_P(KMReceivedCommandRepaintTest, AReceivedKeyRepaintsItsLinesAndMarksAndLeavesAFreshDrawing) {
    const int lineHeight = MarkBox().height();
    ASSERT_GT(lineHeight, 4);
    ASSERT_EQ(apptest::DescribeDifference(apptest::ScreenOf(View()), apptest::EngineDrawingOf(View())), "")
        << "before the keys";
    int lettersChecked = 0;
    KorvelBench::BenchWindowPaintCounter painted(View());
    for (const unsigned seed : {11u, 12u, 13u}) {
        std::mt19937 random(seed);
        for (int step = 0; step < 30; ++step) {
            const unsigned pick = random() % 10;
            const char* key = pick == 0 ? "Enter" : pick == 1 ? "Delete" : "q";
            const QRect before = MarkBox();
            const bool markedBefore = TextEngine::HasMarkedBlocks(Text().GetEngineRef());
            View().ResetRepaintStats();
            painted.TakeWindowRegion();
            ReceiveKey(key);
            apptest::SettlePaints();
            // The local writer's caret far above may blink meanwhile: its box is not the key's.
            const QRegion region = painted.TakeWindowRegion().subtracted(LocalCaretArea());
            const QRect bounds = region.boundingRect();
            std::string rects;
            for (const QRect& rect : region)
                rects += " " + std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + "+" +
                         std::to_string(rect.x()) + "+" + std::to_string(rect.y());
            const std::string where = std::string(GetParam().name) + " seed " + std::to_string(seed) +
                                      " step " + std::to_string(step) + " key " + key;
            ASSERT_EQ(
                apptest::DescribeDifference(apptest::ScreenOf(View()), apptest::EngineDrawingOf(View())), "")
                << where;
            EXPECT_EQ(View().GetRepaintStats().wholeViewPaints, 0) << where;
            const QRect after = MarkBox();
            if (pick < 2 || after.y() != before.y()) continue;
            ++lettersChecked;
            EXPECT_LE(bounds.height(), 2 * lineHeight + 6)
                << where << ": rows " << bounds.top() << "-" << bounds.bottom() << ", painted" << rects
                << ", the local caret's area " << LocalCaretArea().y() << "-" << LocalCaretArea().bottom()
                << " marked " << markedBefore << " now " << TextEngine::HasMarkedBlocks(Text().GetEngineRef())
                << " mark before " << before.x() << "," << before.y() << " after " << after.x() << ","
                << after.y() << " owner mark " << MarkBox(mDelegate->GetParticipantRange(kOwner).start).y();
            EXPECT_LT(bounds.width(), View().width() / 2)
                << where << ": columns " << bounds.left() << "-" << bounds.right();
            const QRect mark(View().mapTo(&mShell->GetWindow(), after.topLeft()), after.size());
            EXPECT_TRUE(bounds.contains(mark)) << where << ": the mark's new box was not repainted";
        }
    }
    EXPECT_GT(lettersChecked, 40);
    EXPECT_EQ(mDelegate->GetAppliedCommandCount(), 90u);
}

// A received Return scrolls to the caret it opens the paragraph at, while the local writer's
// selection is lent to the command: the view took that caret for the one it shows and kept it once
// the selection was given back, so the next blink of the local caret (the pane's timer) repainted
// the other writer's line start as well. Whenever the timer comes, a blink now repaints the local
// caret's box alone, and the screen stays a fresh drawing.
TEST_P(KMReceivedCommandRepaintTest, ABlinkAfterAReceivedReturnRepaintsTheLocalCaretAlone) {
    KorvelBench::BenchWindowPaintCounter painted(View());
    int step = 0;
    for (const char* key : {"Enter", "q", "Enter", "Enter", "q", "q", "Enter", "q"}) {
        const std::string where =
            std::string(GetParam().name) + " step " + std::to_string(step++) + " key " + key;
        ReceiveKey(key);
        apptest::SettlePaints();
        painted.TakeWindowRegion();
        View().GetDisplayPane()->Perform();
        apptest::SettlePaints();
        const QRect bounds = painted.TakeWindowRegion().subtracted(LocalCaretArea()).boundingRect();
        EXPECT_TRUE(bounds.isEmpty()) << where << ": the blink repainted " << bounds.width() << "x"
                                      << bounds.height() << "+" << bounds.x() << "+" << bounds.y();
        ASSERT_EQ(apptest::DescribeDifference(apptest::ScreenOf(View()), apptest::EngineDrawingOf(View())),
                  "")
            << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Roles, KMReceivedCommandRepaintTest,
                         ::testing::Values(Role{"owner", true}, Role{"guest", false}),
                         [](const ::testing::TestParamInfo<Role>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
