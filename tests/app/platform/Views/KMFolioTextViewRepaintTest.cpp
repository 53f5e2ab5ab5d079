// What the view's paints leave on screen: after every step of seeded random editing the picture
// in the window (not a grab, which repaints the whole widget) is, pixel for pixel, a fresh
// drawing of the same text, so a paint of only part of the view can never leave stale pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeySequence>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Commands/KVFolioCmdHandler.h"
#include "FolioText/Display/StSetDisplayPane.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVFolioTextLayoutWatch.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "FolioText/Utils/KVTextEngineStart.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "aids/smarttype/KVSmartTypeMgrImp.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "engine/core/TEGlobals.h"
#include "platform/App/KMPeriodicActionFactory.h"
#include "platform/Graphics/KMColor.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "script/Document/KVSPCommandHndlr.h"
#include "script/Document/KVSPDocument.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/FolioText/support/FTSteppedIdleLayout.h"
#include "tests/app/support/APEngineDrawing.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVBoolPreferences.h"

namespace {

using Rect = KVGenericRect<int>;
using ScriptTesting::SCParagraph;
using namespace ScriptTesting::ElementShorthands;

// A few pages of scenes: headings, action, speakers with long speeches. Six scenes fill three
// pages; more add to the end.
std::vector<SCParagraph> SomeScenes(int scenes = 6) {
    std::vector<SCParagraph> paragraphs;
    for (int scene = 0; scene < scenes; ++scene) {
        paragraphs.push_back({"INT. ROOM " + std::to_string(scene) + " - DAY", SH});
        paragraphs.push_back({ScriptTesting::RepeatedSentence("The light falls across the floor.", 3), A});
        paragraphs.push_back({"MARA", C});
        paragraphs.push_back({ScriptTesting::RepeatedSentence("We never said it would be easy.", 5), D});
        paragraphs.push_back({"JONAS", C});
        paragraphs.push_back({"(quietly)", P});
        paragraphs.push_back({ScriptTesting::RepeatedSentence("Then say it now.", 4), D});
        paragraphs.push_back({"She turns away.", A});
    }
    return paragraphs;
}

// Where the idle layout's slices run in a step: none, or `count` of them (kAll: until the idle
// layout stops) before the paint of what the step did, or after it and then painted themselves.
struct IdleSlices {
    enum When { kNone, kBeforeThePaint, kAfterThePaint };
    static constexpr int kAll = -1;
    When when = kNone;
    int count = 0;

    // As a step's line writes it: "no slice", "2 slices before the paint", "all slices after the
    // paint".
    std::string Describe() const {
        if (when == kNone || count == 0) return "no slice";
        const std::string slices =
            count == kAll ? "all slices" : std::to_string(count) + (count == 1 ? " slice" : " slices");
        return slices + (when == kBeforeThePaint ? " before the paint" : " after the paint");
    }
    // The form Describe writes, read back; no slice for anything else.
    static IdleSlices Read(const std::string& text) {
        IdleSlices idle;
        if (text.ends_with("before the paint")) idle.when = kBeforeThePaint;
        if (text.ends_with("after the paint")) idle.when = kAfterThePaint;
        if (idle.when != kNone) idle.count = text.starts_with("all") ? kAll : std::atoi(text.c_str());
        return idle;
    }
};

// How a run of steps starts: a new window over a script of this many of SomeScenes' scenes, its
// text cut into blocks of at most the largest block's UTF-16 units (0: the engine's own size),
// so that a short script has pages in many blocks and the idle layout has some to lay out.
struct RunStart {
    int scenes = 6;
    std::int64_t largestBlock = 0;

    // As the first line of a run's steps writes it: "24 scenes in blocks of 600".
    std::string Describe() const {
        return std::to_string(scenes) + " scenes in blocks of " + std::to_string(largestBlock);
    }
    // The form Describe writes, read back; the first scenes in the engine's blocks for anything else.
    static RunStart Read(const std::string& text) {
        RunStart start;
        long long largestBlock = 0;
        if (std::sscanf(text.c_str(), "%d scenes in blocks of %lld", &start.scenes, &largestBlock) == 2)
            start.largestBlock = largestBlock;
        return start;
    }
};

// One step of a run: what the window's user does ("type abc", "key Shift+Up", "click 310 205",
// "copy and paste 4", "scroll 1200", "scroll to the end", "zoom 2000", "page view", ...) and the
// idle layout's slices around the paint that follows.
struct RepaintStep {
    std::string action;
    IdleSlices idle;
};

// Answers every alert with its first button while it lives (a dual dialogue refused where the
// caret is not on a cue), so that no step waits on a dialog.
class AnsweredAlerts {
public:
    AnsweredAlerts()
        : mPrevious(KVDialogUtils::SetPresenter(
              [](const KVAlertRequest&) { return KVDialogUtils::kFirstShownAnswer; })) {}
    ~AnsweredAlerts() { KVDialogUtils::SetPresenter(mPrevious); }
    AnsweredAlerts(const AnsweredAlerts&) = delete;
    AnsweredAlerts& operator=(const AnsweredAlerts&) = delete;

private:
    KVDialogUtils::Presenter mPrevious;
};

class KMFolioTextViewRepaintTest : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    void TearDown() override { Close(); }

    // A new window over a freshly filled script, its idle layout's slices in the test's hand (the
    // other timers run as the platform's), every alert answered and the window drawn; the pages
    // below what the window showed wait for the idle layout.
    void Open(const RunStart& start = {}) {
        // A paste with nothing copied pastes nothing, whatever an earlier test copied.
        QApplication::clipboard()->clear();
        mShell = std::make_unique<apptest::StandInShell>();
        mAlerts.emplace();
        KVFolioUtils::TextEngineGlobals()->largestBlock =
            start.largestBlock > 0 ? start.largestBlock : mEngineLargestBlock;
        mScenes = start.scenes;
        auto idle =
            std::make_unique<FolioTesting::FTSteppedIdleLayout>(std::make_unique<KMPeriodicActionFactory>());
        mIdle = idle.get();
        KVPeriodicActionFactory::SetInstance(std::move(idle));
        Fill();
        ASSERT_TRUE(mShell->ShowActive());
        ASSERT_TRUE(View().hasFocus());
    }
    // The window and its script gone; the platform's timers for whatever comes next.
    void Close() {
        mShell.reset();
        mAlerts.reset();
        mIdle = nullptr;
        KVPeriodicActionFactory::Reset();
        if (auto* globals = KVFolioUtils::TextEngineGlobals()) globals->largestBlock = mEngineLargestBlock;
    }

    // The script the steps work on.
    virtual void Fill() {
        ScriptTesting::FillParagraphs(*mShell->GetDocument().GetScript(), SomeScenes(mScenes));
    }

    KMFolioTextView& View() { return mShell->GetView(); }
    KMFolioTextPP& Pane() { return *View().GetDisplayPane(); }
    KVSPText& Text() { return *mShell->GetDocument().GetText(); }
    KVSPDocument& Document() { return mShell->GetDocument(); }
    // The idle layout's slices, which run only when the test says.
    FolioTesting::FTSteppedIdleLayout& Idle() { return *mIdle; }

    // The deferred notifications, then every event and repaint they cause; no idle-layout slice.
    void Settle() { apptest::SettlePaints(); }

    // What the window shows of the view now, as the paints left it.
    QImage Screen() { return apptest::ScreenOf(View()); }

    // A fresh drawing of the whole text as the paint event draws it, over the window's background.
    QImage FreshDrawing() { return apptest::EngineDrawingOf(View()); }

    // The rows where the two pictures differ, as "first-last" with the count of pixels.
    static std::string Difference(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return "sizes differ";
        int first = -1;
        int last = -1;
        int pixels = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                if (rowA[x] == rowB[x]) continue;
                ++pixels;
                if (first < 0) first = y;
                last = y;
            }
        }
        if (pixels == 0) return "";
        return std::to_string(pixels) + " pixels in rows " + std::to_string(first) + "-" +
               std::to_string(last);
    }

    // Answers whether the screen was a fresh drawing.
    bool ExpectScreenIsFresh(const std::string& step) {
        Settle();
        // The pane keeps the position its text scrolled to (the scroll bars and the next scroll
        // start from it), also when an edit scrolled the text itself.
        EXPECT_EQ(Text().GetScrollPosition().y, Pane().GetScrollPosition().y) << "after " << step;
        const QImage screen = Screen();
        const QImage fresh = FreshDrawing();
        const std::string difference = Difference(screen, fresh);
        EXPECT_EQ("", difference) << "after " << step;
        if (difference.empty()) return true;
        if (mDumped) return false;
        if (const QString dump = DumpPath(); !dump.isEmpty()) {
            screen.save(dump + "screen.png");
            fresh.save(dump + "fresh.png");
            mDumped = true;
        }
        return false;
    }
    // KORVEL_REPAINT_DUMP names a folder that receives both pictures of the first difference (and
    // a random run's steps to it), named after the run ("seed-967-screen.png"); empty without one.
    QString DumpPath() const {
        const char* folder = std::getenv("KORVEL_REPAINT_DUMP");
        return folder ? QString::fromUtf8(folder) + "/" + QString::fromStdString(mDumpName) + "-" : QString();
    }
    bool mDumped = false;
    std::string mDumpName = "repaint";

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&View(), key, modifiers);
    }
    void PlaceCaret(int offset) {
        Text().SetSelection(KVRangeSpec(offset), KVFolioText::CaretDisplay::kShown);
        Text().ScrollRangeIntoView(KVScrollable::kRangeIntoMiddle, KVRangeSpec(offset));
        Pane().UpdateAll();
        Settle();
    }
    int ParagraphEnd(int index) {
        return ScriptTesting::ParagraphStarts(SomeScenes())[static_cast<std::size_t>(index) + 1] - 1;
    }
    // Where every run of steps starts: a new window as the start says, the caret inside the first
    // speech.
    void StartRun(const RunStart& start) {
        Close();
        Open(start);
        if (HasFatalFailure()) return;
        PlaceCaret(ParagraphEnd(3) - 20);
    }

    // The step's action, then its idle-layout slices around the paint that follows, then the
    // screen compared with a fresh drawing; answers whether it was one.
    bool PerformStep(const RepaintStep& step, const std::string& where);

    // The seeds' random runs of steps (RepaintRunFromEnvironment), each in a window of its own.
    void RunRandomEdits();

    // What SmartType's run types over: the text's paragraphs, its SmartType lists and where the
    // view stands scrolled.
    struct SmartTypeState {
        std::vector<SCParagraph> paragraphs;
        std::vector<std::pair<KVSmartTypeListNumber, std::vector<std::string>>> lists;
        int scroll = 0;
    };
    // A seed's run of SmartType keys from the state it started from, as a failing run writes it.
    struct SmartTypeRun {
        SmartTypeState start;
        std::vector<std::string> actions;
    };
    SmartTypeState SmartTypeStateNow();
    void SetSmartTypeState(const SmartTypeState& state);
    // "caret <offset>" places the caret as PlaceCaret does, "key (" types the parenthesis as its
    // own key does; any other as PerformAction does it.
    void PerformSmartTypeAction(const std::string& action);
    // One a line: "list <number> <name>", "paragraph <element type> <text>", "scroll <y>", then the
    // actions.
    static void WriteSmartTypeRun(const SmartTypeRun& run, const std::string& path);
    static SmartTypeRun ReadSmartTypeRun(std::istream& in);

    // The window's preferences are the test's own: whether alternates show their controls in the
    // margin, say, is not what an earlier test left.
    std::shared_ptr<kvtest::BoolPreferencesFactory::Values> mPrefs =
        std::make_shared<kvtest::BoolPreferencesFactory::Values>();
    kvtest::BoolPreferencesInstalled mPrefsInstalled{"test.repaint", mPrefs};
    std::unique_ptr<apptest::StandInShell> mShell;
    std::optional<AnsweredAlerts> mAlerts;  // made after the shell, whose platform shows alerts
    int mScenes = 6;                        // of SomeScenes, in the script Fill makes
    // The engine's own block size: a run in blocks of 0 has it, and it is back when the window goes.
    const std::int64_t mEngineLargestBlock = [] {
        KVFolioUtils::StartTextEngine();
        return KVFolioUtils::TextEngineGlobals()->largestBlock;
    }();
    FolioTesting::FTSteppedIdleLayout* mIdle = nullptr;  // owned by the factory slot while the shell lives
};

// The key a step names, as Qt writes it ("Shift+Up", "Ctrl+Z", "PgDown").
std::string KeyName(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return QKeySequence(QKeyCombination(modifiers, key)).toString(QKeySequence::PortableText).toStdString();
}

// One random step of editing, viewing or moving, drawn from the run's numbers as the window
// stands now (its size, the text's scroll range, its view mode).
std::string RandomAction(std::mt19937& random, KMFolioTextView& view, KVSPText& text) {
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    switch (pick(19)) {
        case 0:
        case 1: {
            std::string word;
            for (int i = pick(6) + 1; i > 0; --i) word += static_cast<char>('a' + pick(26));
            return "type " + word;
        }
        case 2:
            return "key " + KeyName(Qt::Key_Return);
        case 3:
            return "key " + KeyName(Qt::Key_Backspace);
        case 4:
            return "key " + KeyName(Qt::Key_Delete);
        case 5:
            return "key " + KeyName(Qt::Key_Tab);
        case 6: {
            static const Qt::Key arrows[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
            const bool shift = pick(3) == 0;
            return "key " + KeyName(arrows[pick(4)], shift ? Qt::ShiftModifier : Qt::NoModifier);
        }
        case 7: {
            const int x = 60 + pick(view.width() - 120);
            const int y = 20 + pick(view.height() - 40);
            return "click " + std::to_string(x) + " " + std::to_string(y);
        }
        case 8:
            return "key " + KeyName(Qt::Key_Z, Qt::ControlModifier);
        case 9:
            return "key " + KeyName(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        case 10:
            return "copy and paste " + std::to_string(pick(12) + 1);
        case 11:
            // Now and then to the end, where the desk past the last page shows.
            if (pick(3) == 0) return "scroll to the end";
            return "scroll " + std::to_string(pick(std::max(text.GetMaxScrollPosition().y, 1)));
        case 12: {
            static const int zooms[] = {1000, 1250, 1500, 2000, 3000};
            return "zoom " + std::to_string(zooms[pick(5)]);
        }
        case 13:
            return text.IsPageView() ? "normal view" : "page view";
        case 14:
            return "page break";
        case 15:
            return pick(2) == 0 ? "lock pages" : "unlock pages";
        case 16:
            return "revision mode";
        case 17:
            return "dual dialogue";
        default:
            return "key " + KeyName(pick(2) ? Qt::Key_PageDown : Qt::Key_PageUp);
    }
}

// Where a step's idle-layout slices fall, drawn from the run's second stream of numbers: mostly
// none, so that pages wait over several steps; else one or two before the paint of what the step
// did or after it, now and then all of them.
IdleSlices RandomIdleSlices(std::mt19937& random) {
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int form = pick(16);
    if (form < 9) return {};
    const IdleSlices::When when = form % 2 ? IdleSlices::kBeforeThePaint : IdleSlices::kAfterThePaint;
    return {when, form >= 14 ? IdleSlices::kAll : 1 + pick(2)};
}

// Does what a step's action names, as the window's user or its menus do it.
void PerformAction(const std::string& action, KMFolioTextView& view, KVSPText& text, KMFolioTextPP& pane,
                   KVSPDocument& document) {
    const auto argument = [&](std::size_t from) { return std::atoi(action.c_str() + from); };
    const auto startsWith = [&](const char* prefix) { return action.rfind(prefix, 0) == 0; };
    if (startsWith("type ")) {
        QTest::keyClicks(&view, QString::fromStdString(action.substr(5) + " "));
    } else if (startsWith("key ")) {
        const QKeyCombination key =
            QKeySequence::fromString(QString::fromStdString(action.substr(4)), QKeySequence::PortableText)[0];
        QTest::keyClick(&view, key.key(), key.keyboardModifiers());
    } else if (startsWith("click ")) {
        const std::size_t space = action.find(' ', 6);
        // A press inside the selection would start dragging it.
        if (!text.GetSelection().IsEmpty()) QTest::keyClick(&view, Qt::Key_Left);
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(argument(6), argument(space + 1)));
    } else if (startsWith("copy and paste ")) {
        for (int i = argument(15); i > 0; --i) QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(&view, Qt::Key_Right);
        QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    } else if (action == "scroll to the end") {
        pane.SetScrollCoordinate(true, std::max(text.GetMaxScrollPosition().y, 0));
    } else if (startsWith("scroll ")) {
        pane.SetScrollCoordinate(true, std::min(argument(7), std::max(text.GetMaxScrollPosition().y, 0)));
    } else if (startsWith("zoom ")) {
        text.SetDisplayZoom(argument(5));
    } else if (action == "normal view") {
        // As the panel's view mode menu sets it.
        text.SetNormalView();
    } else if (action == "page view") {
        text.SetPageView();
    } else if (action == "page break") {
        KVFolioCmdHandler(&text).TogglePageBreak();
    } else if (action == "lock pages" || action == "unlock pages") {
        // As the lock and unlock commands change the pages: the history goes, the script tells
        // its views.
        KVLockedPageMgr& pages = text.GetTextData().GetLockedPageMgr();
        if (!(action == "lock pages" ? pages.LockPages() : pages.Unlock(true))) return;
        document.ClearAll();
        KVNotificationCenter::GetInstance().PostNotification(KVScript::kScriptChanged,
                                                             document.GetScript()->GetSubjectSender());
    } else if (action == "revision mode") {
        document.GetCommandHandler().ToggleRevisionMode();
    } else if (action == "dual dialogue") {
        text.InsertDualDialogue(KVRangeSpec(text.GetSelection().start));
    } else {
        ADD_FAILURE() << "no such step: " << action;
    }
}

bool KMFolioTextViewRepaintTest::PerformStep(const RepaintStep& step, const std::string& where) {
    PerformAction(step.action, View(), Text(), Pane(), Document());
    const int slices =
        step.idle.count == IdleSlices::kAll ? std::numeric_limits<int>::max() : step.idle.count;
    if (step.idle.when == IdleSlices::kBeforeThePaint) Idle().RunSlices(slices);
    Settle();
    if (step.idle.when == IdleSlices::kAfterThePaint) Idle().RunSlices(slices);
    return ExpectScreenIsFresh(where + step.action + ", " + step.idle.Describe());
}

// The seeds (KORVEL_REPAINT_SEEDS: "first-last", or a count from 1; 20 unless given) and the steps
// of each (KORVEL_REPAINT_STEPS; 200 unless given). scripts/repaint-long-run.sh runs many more.
struct RepaintRun {
    unsigned firstSeed = 1;
    unsigned lastSeed = 20;
    int steps = 200;
};

RepaintRun RepaintRunFromEnvironment() {
    RepaintRun run;
    if (const char* seeds = std::getenv("KORVEL_REPAINT_SEEDS")) {
        const std::string range = seeds;
        const std::size_t dash = range.find('-');
        if (dash == std::string::npos) {
            run.lastSeed = static_cast<unsigned>(std::max(std::atoi(seeds), 1));
        } else {
            run.firstSeed = static_cast<unsigned>(std::max(std::atoi(range.substr(0, dash).c_str()), 1));
            run.lastSeed = static_cast<unsigned>(std::max(std::atoi(range.substr(dash + 1).c_str()), 1));
        }
    }
    if (const char* steps = std::getenv("KORVEL_REPAINT_STEPS")) run.steps = std::max(std::atoi(steps), 1);
    return run;
}

// How a seed's run starts, drawn from the numbers of its idle-layout slices: three pages, fifteen
// or thirty, in small blocks (which give the idle layout pages to lay out) or the engine's own.
RunStart RandomRunStart(std::mt19937& random) {
    static const int scenes[] = {6, 30, 60};
    static const std::int64_t largestBlocks[] = {600, 1500, 0};
    RunStart start;
    start.scenes = scenes[random() % std::size(scenes)];
    start.largestBlock = largestBlocks[random() % std::size(largestBlocks)];
    return start;
}

// The steps of a run, one a line as "<action> | <idle slices>" after a first line saying how it
// starts, as a failing run writes them to KORVEL_REPAINT_DUMP's folder and KORVEL_REPAINT_REPLAY
// reads them.
std::string StepLine(const RepaintStep& step) {
    return step.action + " | " + step.idle.Describe();
}

RepaintStep ReadStepLine(const std::string& line) {
    const std::size_t bar = line.find(" | ");
    if (bar == std::string::npos) return {line, {}};
    return {line.substr(0, bar), IdleSlices::Read(line.substr(bar + 3))};
}

// Each seed draws its steps from one stream of numbers and their idle-layout slices from another,
// in a window of its own opened fresh: a failing seed fails again when it runs alone.
void KMFolioTextViewRepaintTest::RunRandomEdits() {
    ExpectScreenIsFresh("showing");
    const RepaintRun run = RepaintRunFromEnvironment();
    for (unsigned seed = run.firstSeed; seed <= run.lastSeed; ++seed) {
        std::mt19937 random(seed);
        std::seed_seq idleSeed{seed, 49u};
        std::mt19937 idleRandom(idleSeed);
        const RunStart start = RandomRunStart(idleRandom);
        StartRun(start);
        if (HasFatalFailure()) return;
        mDumpName = "seed-" + std::to_string(seed);
        std::vector<RepaintStep> steps;
        for (int step = 0; step < run.steps; ++step) {
            steps.push_back({RandomAction(random, View(), Text()), RandomIdleSlices(idleRandom)});
            const std::string where = "seed " + std::to_string(seed) + " (" + start.Describe() + ") step " +
                                      std::to_string(step) + ": ";
            if (PerformStep(steps.back(), where)) continue;
            if (const QString dump = DumpPath(); !dump.isEmpty()) {
                std::ofstream file((dump + "steps.txt").toStdString());
                file << start.Describe() << "\n";
                for (const RepaintStep& each : steps) file << StepLine(each) << "\n";
            }
            return;
        }
    }
}

TEST_F(KMFolioTextViewRepaintTest, EveryRandomEditLeavesTheScreenAsAFreshDrawing) {
    RunRandomEdits();
}

// With alternates shown, a speech's margin holds its controls, which follow the caret and the
// speech's lines.
TEST_F(KMFolioTextViewRepaintTest, EveryRandomEditWithAlternatesShownLeavesTheScreenAsAFreshDrawing) {
    (*mPrefs)[KVPreferenceNames::kAltsShown] = true;
    RunRandomEdits();
}

// The steps of the file KORVEL_REPAINT_REPLAY names (as a failing run writes them), from the
// start every run makes; skipped without one. scripts/repaint-shrink.py shrinks a failing list.
TEST_F(KMFolioTextViewRepaintTest, ReplaysTheStepsOfAFile) {
    const char* path = std::getenv("KORVEL_REPAINT_REPLAY");
    if (!path) GTEST_SKIP() << "KORVEL_REPAINT_REPLAY names no file of steps";
    std::ifstream file(path);
    ASSERT_TRUE(file) << path;
    std::string line;
    std::getline(file, line);
    StartRun(RunStart::Read(line));
    if (HasFatalFailure()) return;
    for (int number = 0; std::getline(file, line); ++number)
        if (!line.empty() && !PerformStep(ReadStepLine(line), "step " + std::to_string(number) + ": "))
            return;
}

// Step lists the random runs found leaving stale pixels, shrunk with scripts/repaint-shrink.py, in
// the form a failing run writes them; each from its own start, the screen compared after each step.
struct FailedSteps {
    const char* before;  // what was wrong before
    const char* start;   // as RunStart writes it
    std::vector<const char*> steps;
    // What the clipboard holds when the steps start (nothing unless given).
    const char* clipboard = nullptr;
};

const FailedSteps kFailedSteps[] = {
    {"a Delete in revision mode at the end of a line left its deleted-text mark unpainted on the next line, "
     "which holds the mark's position and which the edit had not laid out again",
     "30 scenes in blocks of 600",
     {
         "key PgDown | no slice",       "key PgDown | no slice",       "zoom 3000 | no slice",
         "key PgDown | no slice",       "click 323 229 | no slice",    "revision mode | no slice",
         "revision mode | no slice",    "revision mode | no slice",    "revision mode | no slice",
         "page break | no slice",       "lock pages | no slice",       "scroll to the end | no slice",
         "key PgDown | no slice",       "revision mode | no slice",    "zoom 1000 | no slice",
         "revision mode | no slice",    "key PgUp | no slice",         "revision mode | no slice",
         "type cayqp | no slice",       "zoom 1500 | no slice",        "type rpro | no slice",
         "type aqmeuo | no slice",      "key PgUp | no slice",         "revision mode | no slice",
         "revision mode | no slice",    "revision mode | no slice",    "key PgDown | no slice",
         "revision mode | no slice",    "revision mode | no slice",    "revision mode | no slice",
         "key Shift+Down | no slice",   "revision mode | no slice",    "copy and paste 11 | no slice",
         "copy and paste 5 | no slice", "copy and paste 1 | no slice", "copy and paste 11 | no slice",
         "key Return | no slice",       "revision mode | no slice",    "key Backspace | no slice",
         "type ywx | no slice",         "key Del | no slice",
     }},
    {"a paste with text on the clipboard moved the caret without the view following it, and the Page "
     "Up after it repainted the caret's place before the paste, leaving the caret drawn after it",
     "6 scenes in blocks of 1500",
     {"key Ctrl+Z | no slice", "copy and paste 8 | no slice", "key PgUp | no slice"},
     "x"},
    {"a zoom while SmartType offered the rest of a heading's time of day drew the rest where the new "
     "zoom put it, but the Page Down that took it away repainted only where the old zoom had it",
     "30 scenes in blocks of 0",
     {"page break | no slice", "zoom 3000 | no slice", "key PgUp | no slice", "copy and paste 5 | no slice",
      "scroll 6965 | no slice", "page break | no slice", "zoom 1500 | no slice", "key PgDown | no slice",
      "click 342 501 | no slice", "key Backspace | 1 slice after the paint", "zoom 1250 | no slice",
      "key PgDown | no slice"}},
};

TEST_F(KMFolioTextViewRepaintTest, StepListsThatOnceLeftStalePixelsRepaintWhatTheyChange) {
    for (const FailedSteps& failed : kFailedSteps) {
        StartRun(RunStart::Read(failed.start));
        if (HasFatalFailure()) return;
        if (failed.clipboard) QApplication::clipboard()->setText(QString::fromUtf8(failed.clipboard));
        for (std::size_t i = 0; i < failed.steps.size(); ++i)
            if (!PerformStep(ReadStepLine(failed.steps[i]),
                             "step " + std::to_string(i) + " of the list where " + failed.before + ": "))
                break;
    }
    QApplication::clipboard()->clear();
}

// SmartType's manager in the text's SmartType seam while it lives.
class SmartTypeManagerInSeam {
public:
    SmartTypeManagerInSeam()
        : mPrevious(KVSmartTypeHooks::ExchangeInstance(
              std::make_unique<KVSmartTypeMgrImp>(KVSmartTypeMgrImp::Settings{}))) {}
    ~SmartTypeManagerInSeam() { KVSmartTypeHooks::ExchangeInstance(std::move(mPrevious)); }
    SmartTypeManagerInSeam(const SmartTypeManagerInSeam&) = delete;
    SmartTypeManagerInSeam& operator=(const SmartTypeManagerInSeam&) = delete;

private:
    std::unique_ptr<KVSmartTypeHooks> mPrevious;
};

constexpr KVSmartTypeListNumber kSmartTypeLists[] = {
    KVSmartTypeListNumber::kCharacters,  KVSmartTypeListNumber::kExtensions,
    KVSmartTypeListNumber::kSceneIntros, KVSmartTypeListNumber::kLocations,
    KVSmartTypeListNumber::kTimesOfDay,  KVSmartTypeListNumber::kTransitions};

KMFolioTextViewRepaintTest::SmartTypeState KMFolioTextViewRepaintTest::SmartTypeStateNow() {
    SmartTypeState state{ScriptTesting::ParagraphsOf(*Document().GetScript()), {}};
    KVSmartTypeLists lists(Text());
    for (const KVSmartTypeListNumber list : kSmartTypeLists)
        state.lists.emplace_back(list, lists.GetNames(list));
    state.scroll = Text().GetScrollPosition().y;
    return state;
}

void KMFolioTextViewRepaintTest::SetSmartTypeState(const SmartTypeState& state) {
    ScriptTesting::FillParagraphs(*Document().GetScript(), state.paragraphs);
    KVSmartTypeLists lists(Text());
    for (const auto& [list, names] : state.lists) lists.ReplaceList(list, names);
    Pane().SetScrollCoordinate(true, state.scroll);
    Pane().UpdateAll();
    Settle();
}

void KMFolioTextViewRepaintTest::PerformSmartTypeAction(const std::string& action) {
    if (action.starts_with("caret ")) {
        PlaceCaret(std::atoi(action.c_str() + 6));
    } else if (action == "key (") {
        QTest::keyClick(&View(), Qt::Key_ParenLeft, Qt::NoModifier);
    } else {
        PerformAction(action, View(), Text(), Pane(), Document());
    }
}

void KMFolioTextViewRepaintTest::WriteSmartTypeRun(const SmartTypeRun& run, const std::string& path) {
    std::ofstream file(path);
    for (const auto& [list, names] : run.start.lists)
        for (const std::string& name : names)
            file << "list " << static_cast<int>(list) << " " << name << "\n";
    for (const SCParagraph& paragraph : run.start.paragraphs)
        file << "paragraph " << paragraph.type << " " << paragraph.text << "\n";
    file << "scroll " << run.start.scroll << "\n";
    for (const std::string& action : run.actions) file << action << "\n";
}

KMFolioTextViewRepaintTest::SmartTypeRun KMFolioTextViewRepaintTest::ReadSmartTypeRun(std::istream& in) {
    SmartTypeRun run;
    for (const KVSmartTypeListNumber list : kSmartTypeLists)
        run.start.lists.emplace_back(list, std::vector<std::string>{});
    // What follows the line's first word and its number.
    const auto rest = [](const std::string& line, std::size_t word) {
        const std::size_t space = line.find(' ', word);
        return space == std::string::npos ? std::string() : line.substr(space + 1);
    };
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("list ")) {
            const int list = std::atoi(line.c_str() + 5);
            for (auto& [number, names] : run.start.lists)
                if (static_cast<int>(number) == list) names.push_back(rest(line, 5));
        } else if (line.starts_with("paragraph ")) {
            run.start.paragraphs.push_back({rest(line, 10), std::atoi(line.c_str() + 10)});
        } else if (line.starts_with("scroll ")) {
            run.start.scroll = std::atoi(line.c_str() + 7);
        } else if (!line.empty()) {
            run.actions.push_back(line);
        }
    }
    return run;
}

// SmartType's keys as the writer types a heading, a cue or a transition: the rest of the offered
// entry drawn after the caret, moved, changed and taken away, pixels equal to a fresh drawing at
// every step of seeded runs (the manager in the text's SmartType seam, its list not shown).
TEST_F(KMFolioTextViewRepaintTest, EverySmartTypeKeyLeavesTheScreenAsAFreshDrawing) {
    const SmartTypeManagerInSeam seam;
    {
        KVSmartTypeLists lists(Text());
        lists.ReplaceList(KVSmartTypeListNumber::kCharacters, {"BOB", "BARBARA", "BORIS", "ANNA"});
        lists.ReplaceList(KVSmartTypeListNumber::kExtensions, {"(V.O.)", "(O.S.)"});
        lists.ReplaceList(KVSmartTypeListNumber::kSceneIntros, {"INT", "EXT"});
        lists.ReplaceList(KVSmartTypeListNumber::kLocations, {"BARN", "BOATHOUSE"});
        lists.ReplaceList(KVSmartTypeListNumber::kTransitions, {"CUT TO:", "DISSOLVE TO:"});
    }
    // The letters the lists' entries begin with, most often; the keys that accept, drop and move.
    static const char* const kKeys[] = {"B",    "B",  "A",     "O",    "I",   "E",      "C",   "D",
                                        "B",    "I",  "C",     "X",    "Tab", "Return", "Esc", "Backspace",
                                        "Down", "Up", "Right", "Left", "(",   "Space"};
    int restsShown = 0;
    const std::size_t withLineBefore = View().GetRestDrawnWithLineCount();
    // Twelve seeds, or the ones scripts/repaint-long-run.sh asks for; thirty keys each.
    const RepaintRun run =
        std::getenv("KORVEL_REPAINT_SEEDS") ? RepaintRunFromEnvironment() : RepaintRun{1, 12, 30};
    const bool dumping = !DumpPath().isEmpty();
    for (unsigned seed = run.firstSeed; seed <= run.lastSeed; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        // The seeds type into one text: a seed's run starts from what the ones before it left.
        mDumpName = "smarttype-seed-" + std::to_string(seed);
        SmartTypeRun typed;
        if (dumping) typed.start = SmartTypeStateNow();
        const auto perform = [&](const std::string& action, const std::string& what) {
            typed.actions.push_back(action);
            PerformSmartTypeAction(action);
            if (ExpectScreenIsFresh("seed " + std::to_string(seed) + " " + what)) return true;
            if (dumping) WriteSmartTypeRun(typed, (DumpPath() + "run.txt").toStdString());
            return false;
        };
        // A new paragraph after an action, its element chosen from the list of elements.
        if (!perform("caret " + std::to_string(ParagraphEnd(7 + 8 * pick(3))), "placing the caret")) return;
        static const char* const kElementLetters[] = {"S", "C", "T"};
        typed.actions.push_back("key Return");
        PerformSmartTypeAction("key Return");
        if (!perform("key Return", "the elements listed")) return;
        if (!perform(std::string("key ") + kElementLetters[seed % 3], "an element chosen")) return;
        // An entry of the element's list begun.
        static const char* const kFirstLetters[] = {"I", "B", "C"};
        if (!perform(std::string("key ") + kFirstLetters[seed % 3], "an entry begun")) return;
        if (!KVSmartTypeHooks::GetInstance().GetShownRest(Text()).IsEmpty()) ++restsShown;
        for (int step = 0; step < 30; ++step) {
            const std::string key = kKeys[pick(static_cast<int>(std::size(kKeys)))];
            if (!perform("key " + key, "step " + std::to_string(step) + ": " + key)) return;
            if (!KVSmartTypeHooks::GetInstance().GetShownRest(Text()).IsEmpty()) ++restsShown;
        }
    }
    // The runs drew, moved and took away rests, not only plain typing, most drawn with their line.
    EXPECT_GE(restsShown, static_cast<int>(std::min(8u, run.lastSeed + 1 - run.firstSeed)));
    EXPECT_GT(View().GetRestDrawnWithLineCount(), withLineBefore);
}

// The SmartType run of the file KORVEL_SMARTTYPE_REPLAY names (as a failing seed of the test above
// writes it), over the text and lists it starts from; skipped without one. The text is filled
// afresh: its blocks and what of it waits for the idle layout are not what the seeds before left,
// so a fault that hangs on those may not come back here.
TEST_F(KMFolioTextViewRepaintTest, ReplaysASmartTypeRunOfAFile) {
    const char* path = std::getenv("KORVEL_SMARTTYPE_REPLAY");
    if (!path) GTEST_SKIP() << "KORVEL_SMARTTYPE_REPLAY names no SmartType run";
    std::ifstream file(path);
    ASSERT_TRUE(file) << path;
    const SmartTypeManagerInSeam seam;
    const SmartTypeRun run = ReadSmartTypeRun(file);
    SetSmartTypeState(run.start);
    ExpectScreenIsFresh("filling the text");
    for (std::size_t i = 0; i < run.actions.size(); ++i) {
        PerformSmartTypeAction(run.actions[i]);
        if (!ExpectScreenIsFresh("action " + std::to_string(i) + ": " + run.actions[i])) return;
    }
}

// A key in a cue while SmartType offers the rest of a name repaints the rest's own rectangle on the
// caret's line, within the rows the key's own edit repaints: no line below it. Before, the rest's
// repaint reached half a line below the caret's box, and the next line was drawn again.
TEST_F(KMFolioTextViewRepaintTest, ASmartTypeKeyRepaintsTheRestOnItsLineAndNoLineBelow) {
    const SmartTypeManagerInSeam seam;
    KVSmartTypeLists(Text()).ReplaceList(KVSmartTypeListNumber::kCharacters, {"BARBARA", "BARNABY"});
    for (const int zoom : {1000, 1500}) {
        Text().SetDisplayZoom(zoom);
        PlaceCaret(ParagraphEnd(7));
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        Key(Qt::Key_C);
        Key(Qt::Key_B);
        Settle();
        ASSERT_FALSE(KVSmartTypeHooks::GetInstance().GetShownRest(Text()).IsEmpty()) << zoom;
        const int caret = Text().GetSelection().start;
        const Rect line = Text().GetCharacterRect(KVRangeSpec(caret - 1));
        // The cue's line box (the space before it included, in view pixels) and a pixel around it:
        // what the key's own edit repaints.
        const long long rows = line.height + 2;
        for (const Qt::Key key : {Qt::Key_A, Qt::Key_R, Qt::Key_Backspace, Qt::Key_Backspace}) {
            View().ResetRepaintStats();
            Key(key);
            Settle();
            EXPECT_FALSE(KVSmartTypeHooks::GetInstance().GetShownRest(Text()).IsEmpty())
                << key << " " << zoom;
            const KMFolioTextView::RepaintStats& stats = View().GetRepaintStats();
            EXPECT_GT(stats.pixels, 0) << key << " " << zoom;
            EXPECT_LE(stats.pixels, rows * View().width()) << key << " at zoom " << zoom;
            // The rest's repaint joins the edit's as one rectangle, which the painter fills
            // under a plain clip: before, the two made a region of two rectangles.
            EXPECT_EQ(stats.paints, stats.rectangles) << key << " at zoom " << zoom;
            if (!ExpectScreenIsFresh("key " + std::to_string(key) + " at zoom " + std::to_string(zoom)))
                return;
        }
        // A format given at the caret moves nothing, and the rest takes it.
        Text().ApplyFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kBold), KVRangeSpec(Text().GetSelection()),
                             KVFolioText::UndoRecording::kNone);
        Settle();
        ExpectScreenIsFresh("bold at the caret at zoom " + std::to_string(zoom));
        Key(Qt::Key_Escape);
        Settle();
        ExpectScreenIsFresh("the rest dropped at zoom " + std::to_string(zoom));
    }
}

// Cases that left stale pixels when only the typed line was repainted.
TEST_F(KMFolioTextViewRepaintTest, JoiningParagraphsMovingPagesAndUndoRepaintEverythingTheyChange) {
    // Delete at a paragraph's end joins the next one to it: every line below moves up.
    PlaceCaret(ParagraphEnd(1));
    ExpectScreenIsFresh("placing the caret");
    Key(Qt::Key_Delete);
    ExpectScreenIsFresh("Delete joining two paragraphs");
    // Returns in the middle of a page push its last lines onto the next page.
    PlaceCaret(ParagraphEnd(10) - 5);
    for (int i = 0; i < 4; ++i) Key(Qt::Key_Return);
    ExpectScreenIsFresh("Returns moving a page break");
    QTest::keyClicks(&View(), "more words here");
    ExpectScreenIsFresh("typing");
    for (int i = 0; i < 3; ++i) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        ExpectScreenIsFresh("undo " + std::to_string(i));
    }
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectScreenIsFresh("redo");
    // The caret's old place is repainted when it moves away.
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    ExpectScreenIsFresh("caret moved");
}

// Cases the long random runs found leaving stale pixels.
TEST_F(KMFolioTextViewRepaintTest, ViewChangesLockedPagesAndHighlightsOverLineEdgesRepaintWhatTheyChange) {
    // A view mode draws every page its own way.
    Text().SetNormalView();
    ExpectScreenIsFresh("normal view");
    Text().SetPageView();
    ExpectScreenIsFresh("page view");
    // A page scrolled into view, then locked: its lock mark shows.
    Pane().SetScrollCoordinate(true, std::max(Text().GetMaxScrollPosition().y / 2, 1));
    Settle();
    ASSERT_TRUE(Text().GetTextData().GetLockedPageMgr().LockPages());
    mShell->GetDocument().ClearAll();
    KVNotificationCenter::GetInstance().PostNotification(
        KVScript::kScriptChanged, mShell->GetDocument().GetScript()->GetSubjectSender());
    ExpectScreenIsFresh("locking pages");
    // One character highlighted, then the highlight taken down a line: the rows the two share at
    // the line's edge, at zooms where the edge falls inside a pixel, and the same after a change of
    // view.
    for (const int zoom : {1250, 1333, 1500, 3000}) {
        Text().SetDisplayZoom(zoom);
        for (int back = 20; back <= 120; back += 25) {
            const std::string where =
                " at zoom " + std::to_string(zoom) + ", " + std::to_string(back) + " back";
            PlaceCaret(ParagraphEnd(3) - back);
            Key(Qt::Key_Right, Qt::ShiftModifier);
            ExpectScreenIsFresh("one character highlighted" + where);
            Key(Qt::Key_Down, Qt::ShiftModifier);
            ExpectScreenIsFresh("the highlight taken down a line" + where);
            Key(Qt::Key_Left);
            Key(Qt::Key_Right, Qt::ShiftModifier);
            Text().SetNormalView();
            Text().SetPageView();
            Key(Qt::Key_Down, Qt::ShiftModifier);
            ExpectScreenIsFresh("the highlight taken down a line after a view change" + where);
            if (HasFailure()) return;
        }
    }
}

// A revised speech shows its set's mark in the right margin, and a highlight moved over the lines
// around it leaves the marks as a fresh drawing shows them. Before, the mark reached above its
// line into the line over it, whose highlight, redrawn alone, cut the mark's top off.
TEST_F(KMFolioTextViewRepaintTest, RevisionMarksInTheMarginStayWholeWhileTheHighlightMovesOverThem) {
    KVRevisionMgr& revisions = Text().GetTextData().GetRevisionMgr();
    const KVRevisionObject* active = revisions.GetActiveRevision();
    ASSERT_NE(active, nullptr);
    const int start = ParagraphEnd(2) + 1;
    const int end = ParagraphEnd(3);
    const QImage plain = Screen();
    Text().SetRevisionMark(active->GetID(), KVRangeSpec(start, end));
    Pane().UpdateAll();
    ExpectScreenIsFresh("marking a speech revised");
    // The mark stands right of the speech's lines.
    const Rect first = Text().GetCharacterRect(KVRangeSpec(start));
    const QImage marked = Screen();
    int changedRight = 0;
    for (int x = first.x + 300; x < marked.width(); ++x)
        for (int y = first.y; y < first.y + first.height; ++y)
            changedRight += marked.pixel(x, y) != plain.pixel(x, y);
    EXPECT_GT(changedRight, 0);
    for (const int zoom : {1000, 1250, 1500, 2000}) {
        Text().SetDisplayZoom(zoom);
        for (int back = 10; back <= 200; back += 38) {
            const std::string where =
                " at zoom " + std::to_string(zoom) + ", " + std::to_string(back) + " back";
            PlaceCaret(end - back);
            Key(Qt::Key_Right, Qt::ShiftModifier);
            ExpectScreenIsFresh("one character highlighted" + where);
            Key(Qt::Key_Up, Qt::ShiftModifier);
            ExpectScreenIsFresh("the highlight taken up a line" + where);
            Key(Qt::Key_Down, Qt::ShiftModifier);
            Key(Qt::Key_Down, Qt::ShiftModifier);
            ExpectScreenIsFresh("the highlight taken down a line" + where);
            if (HasFailure()) return;
        }
    }
}

// Before, the marker was drawn with the page and the engine's painting of the page's margins
// covered it: an anchored note showed no marker.
TEST_F(KMFolioTextViewRepaintTest, AnAnchoredNoteShowsItsMarkerInTheMargin) {
    const int start = ParagraphEnd(2) + 1;
    const QImage plain = FreshDrawing();
    Text().GetScriptNoteMgr().CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, 0, start);
    View().update();
    ExpectScreenIsFresh("anchoring a note");
    // The marker stands right of the paragraph's lines, in the page's right margin.
    const Rect line = Text().GetCharacterRect(KVRangeSpec(start));
    const QImage marked = Screen();
    ASSERT_EQ(plain.size(), marked.size());
    int dark = 0;
    for (int x = line.x + 300; x < marked.width(); ++x)
        for (int y = std::max(0, line.y - 40); y < line.y + 80 && y < marked.height(); ++y)
            if (marked.pixel(x, y) != plain.pixel(x, y) && qGray(marked.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 10);
}

// What a key repaints, as the view's counters saw it: a key that moves no line repaints at most
// two lines across the view, never the whole view; one that adds a line repaints at least from its
// line down. Before, every key repainted the whole view several times over.
TEST_F(KMFolioTextViewRepaintTest, AKeyRepaintsTheLinesItChangedAndNotTheView) {
    const int end = ParagraphEnd(3);
    PlaceCaret(end - 1);
    const Rect line = Text().GetCharacterRect(KVRangeSpec(end - 1));
    const long long twoLines = 2LL * (line.height + 2) * View().width();
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_Backspace, Qt::Key_Y, Qt::Key_Left, Qt::Key_Right}) {
        View().ResetRepaintStats();
        Key(key);
        Settle();
        const KMFolioTextView::RepaintStats& stats = View().GetRepaintStats();
        EXPECT_EQ(0, stats.wholeViewPaints) << key;
        EXPECT_GT(stats.pixels, 0) << key;
        EXPECT_LE(stats.pixels, twoLines) << key;
    }
    ExpectScreenIsFresh("keys on one line");
    View().ResetRepaintStats();
    Key(Qt::Key_Return);
    Settle();
    EXPECT_GE(View().GetRepaintStats().pixels,
              static_cast<long long>(View().height() - line.y - line.height) * View().width() / 2);
    ExpectScreenIsFresh("Return");
}

// A key's paint draws the text of what it repaints once: the caret's old and new places on one
// line, or on lines next to each other, are one band of text, not one for each rectangle of the
// region. Before, each rectangle drew the lines it met, and a caret moved by a word drew its line
// twice.
TEST_F(KMFolioTextViewRepaintTest, AKeyDrawsTheTextOfTheLinesItRepaintsOnce) {
    for (const int zoom : {1000, 1500}) {
        Text().SetDisplayZoom(zoom);
        PlaceCaret(ParagraphEnd(3) - 12);
        const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_X, Qt::NoModifier},      {Qt::Key_Backspace, Qt::NoModifier},
            {Qt::Key_Left, Qt::AltModifier},  {Qt::Key_Left, Qt::AltModifier},
            {Qt::Key_Right, Qt::AltModifier}, {Qt::Key_Up, Qt::NoModifier},
            {Qt::Key_Down, Qt::NoModifier},   {Qt::Key_Right, Qt::NoModifier}};
        for (const auto& [key, modifiers] : keys) {
            View().ResetRepaintStats();
            Key(key, modifiers);
            Settle();
            const KMFolioTextView::RepaintStats& stats = View().GetRepaintStats();
            EXPECT_GT(stats.paints, 0) << KeyName(key, modifiers) << " at zoom " << zoom;
            EXPECT_EQ(stats.paints, stats.bands) << KeyName(key, modifiers) << " at zoom " << zoom;
        }
        ExpectScreenIsFresh("keys on one line at zoom " + std::to_string(zoom));
    }
}

// At a zoom other than 100 % a dual-dialogue block drew its columns where its line would stand
// unzoomed, above and left of it: a repaint of the rows they fell on that did not reach the
// block's own line wiped them, while a fresh drawing showed them.
TEST_F(KMFolioTextViewRepaintTest, DualDialogueColumnsDrawInsideTheirOwnLineAtEveryZoom) {
    const int offset = Text().InsertDualDialogue(KVRangeSpec(ParagraphEnd(9) + 1));
    ASSERT_GE(offset, 0);
    for (const int zoom : {1000, 1250, 2000}) {
        const std::string where = " at zoom " + std::to_string(zoom);
        Text().SetDisplayZoom(zoom);
        PlaceCaret(offset);
        View().repaint();
        ExpectScreenIsFresh("showing the block" + where);
        const Rect line = Text().GetCharacterRect(KVRangeSpec(offset));
        ASSERT_GT(line.y, 4) << where;
        ASSERT_LT(line.y, View().height()) << where;
        View().repaint(QRect(0, 0, View().width(), line.y - 2));
        ExpectScreenIsFresh("repainting the rows above the block" + where);
        if (HasFailure()) return;
    }
}

// The paper of a page in the view's pixels: page index's rectangle at the display zoom, a pixel
// inside its frame.
QRect PaperOf(KVSPText& text, KMFolioTextPP& pane, int index) {
    const double scale = text.GetDisplayZoom() / static_cast<double>(KVFolioText::kDefaultZoom);
    const Rect page = text.GetViewRect();
    const int top = page.y + index * (page.height + text.GetDocumentOption()) - pane.GetScrollPosition().y;
    const auto pixel = [scale](int units) { return static_cast<int>(std::floor(units * scale)); };
    return QRect(QPoint(pixel(page.x) + 1, pixel(top) + 1),
                 QPoint(pixel(page.Right()) - 2, pixel(top + page.height) - 2));
}

// The colour counts of the part of a picture within an area: pixels of exactly the colour, pure
// white ones, and dark ones (the text's ink).
struct ColourCount {
    int of = 0;
    int white = 0;
    int dark = 0;
    int all = 0;
};
ColourCount CountColours(const QImage& image, const QRect& area, QRgb colour) {
    ColourCount count;
    const QRect within = area & image.rect();
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
            ++count.all;
            count.of += pixel == (colour | 0xFF000000u);
            count.white += pixel == 0xFFFFFFFFu;
            count.dark += qGray(pixel) < 80;
        }
    return count;
}

// A page a Blue revision governs shows the colour on its paper, under its text, margins and
// header, while the page above stays white and the desk between them the desk; the page takes the
// colour whole when typing in revision mode first marks it, and typing on it and turning the
// colours off leave the screen as a fresh drawing. Before, only the ring beside the page took the
// colour and the paper stayed white; then only the typed line's band of the page turned blue.
TEST_F(KMFolioTextViewRepaintTest, ARevisedPageShowsItsColourOnItsPaper) {
    KVRevisionMgr& revisions = Text().GetTextData().GetRevisionMgr();
    KVRevisionObject* active = revisions.GetActiveRevision();
    ASSERT_NE(active, nullptr);
    ASSERT_GT(active->GetID(), 0);
    const KVColor blue = KVRevisionObject::GetStandardPageColors()[1].color;
    const QRgb paper = KMColor::ToQColor(blue).rgb();
    active->SetPageColor(blue);
    revisions.SetShowPageColor(true);
    const int pageStart = Text().ResolveRange(KVPageRangeSpec(1)).start;
    // The top of the page in the middle of the view, the page above's bottom over it.
    PlaceCaret(pageStart + 4);
    View().update();
    ExpectScreenIsFresh("showing the page colours");
    EXPECT_EQ(0, CountColours(Screen(), PaperOf(Text(), Pane(), 1), paper).of)
        << "no revision on the page yet";

    if (!revisions.GetRevisionMode()) Document().GetCommandHandler().ToggleRevisionMode();
    ASSERT_TRUE(revisions.GetRevisionMode());
    Key(Qt::Key_X);
    Key(Qt::Key_Y);
    ExpectScreenIsFresh("typing on the page in revision mode");
    ASSERT_EQ(blue, Text().GetPageColor(1));
    ASSERT_NE(blue, Text().GetPageColor(0));

    const QImage screen = Screen();
    const QRect second = PaperOf(Text(), Pane(), 1);
    const QRect first = PaperOf(Text(), Pane(), 0);
    ASSERT_GT((second & screen.rect()).height(), 100);
    ASSERT_GT((first & screen.rect()).height(), 20);
    const ColourCount onPage = CountColours(screen, second, paper);
    EXPECT_EQ(0, onPage.white) << "white left on the coloured paper";
    EXPECT_GT(onPage.of, onPage.all * 8 / 10);
    EXPECT_GT(onPage.dark, 50) << "the text in black";
    const ColourCount above = CountColours(screen, first, paper);
    EXPECT_EQ(0, above.of);
    EXPECT_GT(above.white, above.all * 8 / 10);
    // The middle of the gap between the pages is desk.
    const int gapRow = (first.bottom() + second.top()) / 2;
    if (gapRow >= 0 && gapRow < screen.height()) {
        const QRgb desk = KMColor::ToQColor(Text().GetWindowBackgroundColor()).rgb() | 0xFF000000u;
        const ColourCount gap = CountColours(screen, QRect(0, gapRow, screen.width(), 1), desk);
        EXPECT_EQ(gap.all, gap.of) << "the desk between the pages";
    }

    for (const Qt::Key key : {Qt::Key_Z, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Backspace}) Key(key);
    ExpectScreenIsFresh("typing on the coloured page");
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    ExpectScreenIsFresh("a highlight on the coloured page");
    EXPECT_EQ(0, CountColours(Screen(), PaperOf(Text(), Pane(), 1), paper).white);

    revisions.SetShowPageColor(false);
    View().update();
    ExpectScreenIsFresh("the page colours turned off");
    EXPECT_EQ(0, CountColours(Screen(), PaperOf(Text(), Pane(), 1), paper).of);
}

// A dual-dialogue block on a revised page stands on the page's coloured paper like the lines
// around it.
TEST_F(KMFolioTextViewRepaintTest, ADualDialogueBlockOnARevisedPageStandsOnItsColouredPaper) {
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(SomeScenes());
    const int pageStart = Text().ResolveRange(KVPageRangeSpec(1)).start;
    // The first speaker's cue on the page (each scene's third paragraph names one).
    std::size_t cue = 2;
    while (cue < starts.size() && starts[cue] <= pageStart + 20) cue += 8;
    ASSERT_LT(cue, starts.size());
    const int offset = Text().InsertDualDialogue(KVRangeSpec(starts[cue]));
    ASSERT_GE(offset, 0);
    KVRevisionMgr& revisions = Text().GetTextData().GetRevisionMgr();
    KVRevisionObject* active = revisions.GetActiveRevision();
    ASSERT_NE(active, nullptr);
    const KVColor blue = KVRevisionObject::GetStandardPageColors()[1].color;
    active->SetPageColor(blue);
    revisions.SetShowPageColor(true);
    Text().SetRevisionMark(active->GetID(), KVRangeSpec(pageStart + 2, pageStart + 5));
    ASSERT_EQ(blue, Text().GetPageColor(
                        Text().GetPageIndexAt(KVRangeSpec(offset), KVFolioText::PageLayout::kAsLaidOut)));
    PlaceCaret(offset);
    View().repaint();
    ExpectScreenIsFresh("showing the block on the coloured page");
    const QRect block = QRect(0, Text().GetCharacterRect(KVRangeSpec(offset)).y, View().width(), 40) &
                        PaperOf(Text(), Pane(), 1);
    ASSERT_FALSE(block.isEmpty());
    const ColourCount onBlock = CountColours(Screen(), block, KMColor::ToQColor(blue).rgb());
    EXPECT_EQ(0, onBlock.white) << "white behind the block's columns";
    EXPECT_GT(onBlock.dark, 10) << "the columns' text";
}

// A script of many text blocks, whose pages below a change wait for idle time.
class KMFolioTextViewRepaintLongScriptTest : public KMFolioTextViewRepaintTest {
protected:
    void Fill() override {
        std::vector<SCParagraph> paragraphs;
        for (int i = 0; i < 12; ++i) {
            const std::vector<SCParagraph> scenes = SomeScenes();
            paragraphs.insert(paragraphs.end(), scenes.begin(), scenes.end());
        }
        ScriptTesting::FillParagraphs(*mShell->GetDocument().GetScript(), paragraphs);
    }
};

// While the idle layout runs, the pages past the text's last one are drawn as pages, and once it
// ends the desk covers them. Before, nothing repainted them when it ended, and a view showing the
// text's end kept a page below the last one.
TEST_F(KMFolioTextViewRepaintLongScriptTest, TheEndOfTheIdleLayoutRepaintsWhatLiesPastTheLastPage) {
    // A page break near the start moves every page after it.
    PlaceCaret(ParagraphEnd(3) - 10);
    KVFolioCmdHandler(&Text()).TogglePageBreak();
    ASSERT_TRUE(Text().GetLayoutWatch().IsLayoutPending());
    // The view scrolled to the end is painted before the idle layout's next slice; the paint lays
    // out the pages it shows, which may move the end further.
    for (int i = 0; i < 2; ++i) {
        Pane().SetScrollCoordinate(true, Text().GetMaxScrollPosition().y);
        ASSERT_TRUE(Text().GetLayoutWatch().IsLayoutPending());
        View().repaint();
    }
    // The slices one by one, as the window's timer runs them, each after what came before it has
    // been painted.
    while (Idle().IsWaiting()) {
        Settle();
        Idle().RunSlices(1);
    }
    ASSERT_FALSE(Text().GetLayoutWatch().IsLayoutPending());
    ExpectScreenIsFresh("the idle layout done");
}

// A speech of long sentences that runs from its page onto the next, broken after a sentence with
// "(MORE)" below its part on the first page and room left under it.
class KMFolioTextViewRepaintLongSpeechTest : public KMFolioTextViewRepaintTest {
protected:
    static std::vector<SCParagraph> Paragraphs() {
        return {{"INT. ROOM - DAY", SH},
                {ScriptTesting::RepeatedSentence("The light falls across the floor.", 3), A},
                {"MARA", C},
                {ScriptTesting::RepeatedSentence(
                     "We never said it would be easy, and we never said it would be over by "
                     "the time the rain came down on the roof of the old house.",
                     14),
                 D},
                {"She turns away.", A}};
    }
    void Fill() override { ScriptTesting::FillParagraphs(*mShell->GetDocument().GetScript(), Paragraphs()); }
};

// Letters that make the speech's part on its first page a line longer move the lines below them
// and the "(MORE)" under them: each key repaints from the line before its own down, never the page
// above.
// Before, the page's text ending lower made the whole page repaint with every such key.
TEST_F(KMFolioTextViewRepaintLongSpeechTest, LettersThatLengthenTheSpeechOnItsPageRepaintFromTheirLineDown) {
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(Paragraphs());
    constexpr int kLetters = 12;
    const auto type = [&](Qt::Key key, int count) {
        for (int i = 0; i < count; ++i) Key(key);
        Settle();
    };
    // Where a word typed at the start of one of the part's last lines makes the part longer: the
    // next page starts that many letters later and the part's last line stands lower. How much
    // room the part leaves under it depends on where its page starts: the action above it is made
    // a line longer until one does.
    int found = -1;
    int page = 0;
    int next = 0;
    int added = 0;
    const auto lengthens = [&](int offset) {
        PlaceCaret(offset);
        const int lastY = Text().GetCharacterRect(KVRangeSpec(next - 1)).y;
        type(Qt::Key_X, kLetters);
        const bool longer = Text().GetPageStartOffset(page + 1) == next + kLetters &&
                            Text().GetCharacterRect(KVRangeSpec(next - 1 + kLetters)).y > lastY;
        type(Qt::Key_Backspace, kLetters);
        return longer;
    };
    for (int tries = 0; tries < 8 && found < 0; ++tries) {
        if (tries > 0) {
            PlaceCaret(starts[2] - 1 + added);
            type(Qt::Key_A, 40);
            added += 40;
        }
        const int speech = starts[3] + added;
        page = Text().GetPageIndexAt(KVRangeSpec(speech), KVFolioText::PageLayout::kAsLaidOut);
        next = Text().GetPageStartOffset(page + 1);
        ASSERT_GT(next, speech) << "the speech runs onto the next page";
        ASSERT_LT(next, starts[4] + added) << "the speech runs onto the next page";
        for (int offset = next - 2; offset > next - 200 && offset > speech && found < 0; --offset)
            if (Text().GetCharacterAt(offset - 1) == u' ' && lengthens(offset)) found = offset;
    }
    ASSERT_GE(found, 0) << "no word lengthened the speech on its page";
    PlaceCaret(found);
    const Rect line = Text().GetCharacterRect(KVRangeSpec(found));
    ASSERT_GT(line.y, View().height() / 4) << "the view shows the page above the line";
    // The layout lays out again from the line before the caret's.
    const long long fromLineDown =
        static_cast<long long>(View().height() - std::max(line.y - line.height - 3, 0)) * View().width();
    // Each key that leaves the page holding the same text (less or more of it) repaints from the
    // line down; one that moves a sentence over the page's end changes the page and repaints it.
    int typed = 0;
    int inPlace = 0;
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_Backspace}) {
        for (int i = 0; i < kLetters; ++i) {
            View().ResetRepaintStats();
            const int before = Text().GetPageStartOffset(page + 1);
            Key(key);
            Settle();
            typed += key == Qt::Key_X ? 1 : -1;
            if (Text().GetPageStartOffset(page + 1) != before + (key == Qt::Key_X ? 1 : -1)) continue;
            ++inPlace;
            EXPECT_EQ(0, View().GetRepaintStats().wholeViewPaints) << key << " " << i;
            EXPECT_LE(View().GetRepaintStats().pixels, fromLineDown) << key << " " << i;
        }
        ExpectScreenIsFresh(key == Qt::Key_X ? "letters that lengthen the speech on its page"
                                             : "Backspaces that shorten it again");
    }
    EXPECT_EQ(0, typed);
    EXPECT_GT(inPlace, kLetters);
}

// Keys in both parts of the speech split over the page break, and at the break, each followed by
// its paint: letters, spaces, a full stop that makes a new sentence end, Backspace and Delete,
// typed as the window types them; after each the window is a fresh drawing.
TEST_F(KMFolioTextViewRepaintLongSpeechTest, KeysInBothPartsOfTheSplitSpeechLeaveTheScreenAsAFreshDrawing) {
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(Paragraphs());
    const int page = Text().GetPageIndexAt(KVRangeSpec(starts[3]), KVFolioText::PageLayout::kLayOut);
    const int next = Text().GetPageStartOffset(page + 1);
    ASSERT_GT(next, starts[3]) << "the speech runs onto the next page";
    ASSERT_LT(next, starts[4]) << "the speech runs onto the next page";
    for (const int from : {-300, -90, -2, 0, 3, 60, 400, 900}) {
        const int at = std::clamp(next + from, starts[3] + 1, starts[4] - 2);
        PlaceCaret(at);
        for (const Qt::Key key : {Qt::Key_X, Qt::Key_Space, Qt::Key_Period, Qt::Key_Space, Qt::Key_Backspace,
                                  Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Backspace}) {
            Key(key);
            ExpectScreenIsFresh("key " + std::to_string(key) + " at " + std::to_string(from) +
                                " from the break");
        }
    }
}

// A script made as every new one is, typed from its first paragraph on.
class KMFolioTextViewRepaintNewScriptTest : public KMFolioTextViewRepaintTest {
protected:
    void Fill() override {}
};

TEST_F(KMFolioTextViewRepaintNewScriptTest, TypingANewScriptRepaintsEveryLineItAddsAndThePageBelow) {
    ExpectScreenIsFresh("showing");
    QTest::keyClicks(&View(), "INT. HOUSE - DAY");
    ExpectScreenIsFresh("the heading");
    Key(Qt::Key_Return);
    ExpectScreenIsFresh("Return after the heading");
    // Below the empty paragraph after the text's final break the page shows its own colour, as it
    // does above the text (in the page's top margin).
    const Rect caret = Text().GetCharacterRect(KVRangeSpec(Text().GetTextLength()));
    const QImage screen = Screen();
    EXPECT_EQ(screen.pixel(caret.x + 40, 20), screen.pixel(caret.x + 40, caret.y + caret.height + 40));
    QTest::keyClicks(&View(), "She walks in and looks around the room for a long time, then sits.");
    ExpectScreenIsFresh("the action");
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    ExpectScreenIsFresh("two Returns");
    for (int i = 0; i < 4; ++i) Key(Qt::Key_Left, Qt::ShiftModifier);
    ExpectScreenIsFresh("a selection");
    Key(Qt::Key_Z, Qt::ControlModifier);
    ExpectScreenIsFresh("undo");
}

}  // namespace

namespace {

// Pasting copied dual dialogue crashed at the next paint: the pasted objects shared the records
// of the clipboard's copy, which went with it.
TEST_F(KMFolioTextViewRepaintTest, PastedDualDialogueDrawsAfterTheClipboardsCopyIsGone) {
    PlaceCaret(ParagraphEnd(1) + 1);
    Text().InsertDualDialogue(KVRangeSpec(Text().GetSelection().start));
    Settle();
    const int length = Text().GetTextLength();
    Text().SetSelection(KVRangeSpec(KVGenericRange<int>{0, length}), KVFolioText::CaretDisplay::kShown);
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_End, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_GT(Text().GetTextLength(), 2 * length - 2);
    View().repaint();
    ExpectScreenIsFresh("pasting");
    // The copy is its own: undoing the paste leaves the original objects drawn.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(length, Text().GetTextLength());
    ExpectScreenIsFresh("undoing the paste");
}

}  // namespace

namespace {
// Unlocking pages repaginates the script; where a speech breaks at a sentence, the paginator lays
// its block out again inside its own page breaks. Before, the text's end that this inner layout
// moved up was never told, and a view scrolled past the new end kept showing the page that went.
TEST_F(KMFolioTextViewRepaintTest, UnlockingPagesRepaintsThePagesTheTextNoLongerReaches) {
    // The text between two paragraph starts of the script as it was filled, wherever it stands.
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(SomeScenes());
    const auto removeBetween = [&](int first, int next) {
        Text().SetSelection(KVRangeSpec(KVGenericRange<int>{starts[first], starts[next]}),
                            KVFolioText::CaretDisplay::kShown);
        Pane().UpdateAll();
        Key(Qt::Key_Backspace);
    };
    // As the lock and unlock commands change the pages: the history goes, the script tells its
    // views.
    KVLockedPageMgr& pages = Text().GetTextData().GetLockedPageMgr();
    const auto tellPagesChanged = [&] {
        mShell->GetDocument().ClearAll();
        KVNotificationCenter::GetInstance().PostNotification(
            KVScript::kScriptChanged, mShell->GetDocument().GetScript()->GetSubjectSender());
    };
    removeBetween(0, 2);
    ASSERT_TRUE(pages.LockPages());
    tellPagesChanged();
    // Locked, the pages keep their breaks: the text keeps its end.
    removeBetween(3, 5);
    Pane().SetScrollCoordinate(true, Text().GetMaxScrollPosition().y);
    ExpectScreenIsFresh("scrolling to the end");
    ASSERT_TRUE(pages.Unlock(true));
    tellPagesChanged();
    ExpectScreenIsFresh("unlocking the pages");
}

}  // namespace
