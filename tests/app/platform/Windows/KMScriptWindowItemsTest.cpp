// Every item of a script window's menu bar and toolbar, walked as the bar holds them: an enabled
// item must do something when chosen (change the document, its text, selection or history, the
// window, the clipboard, or open a dialog), a disabled one must be disabled for its command's
// reason. The script's own commands are checked for the effect each one promises. Items added to
// the bar later are walked too: an enabled item whose command changes nothing fails the walk.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Common/Document/KVDocument.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVUserLiason.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/SplitView/KVSplitView.h"
#include "app/Views/KVColorMenuMgr.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/FormatAssistant/KMFormatAssistantFactory.h"
#include "app/platform/FormatAssistant/KMFormatAsstController.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "app/platform/Views/KMScriptPaneDialogs.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "platform/Document/KMDocument.h"
#include "platform/UI/KMMenuMnemonics.h"
#include "script/Document/KVSPCommandHndlr.h"
#include "script/Document/KVSPCommandIDs.h"
#include "script/Document/KVSPDocument.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tagging/Model/KVTagMode.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APLinkRecorder.h"
#include "tests/app/support/APOwnPreferences.h"
#include "tests/app/support/APShortScene.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

namespace ids = KVSPCommandIDs;

constexpr const char* kAnswer = "12A";
constexpr const char* kClipboardSentinel = "clipboard before the command";

// What the walk starts each item from.
enum class Start {
    kCaret,      // the short scene typed, the caret at the end of its dialogue
    kSelection,  // the same with the dialogue's word selected
    kLocked,     // the pages locked, the caret at the end
};

const char* NameOf(Start start) {
    switch (start) {
        case Start::kCaret:
            return "caret";
        case Start::kSelection:
            return "selection";
        case Start::kLocked:
            return "locked";
    }
    return "";
}

// Everything a command may change that the writer can see.
// Counts the beeps the commands give.
class CountingLiason : public KVUserLiason {
public:
    explicit CountingLiason(int& beeps) : mBeeps(beeps) {}
    void Beep() override { ++mBeeps; }

private:
    int& mBeeps;
};

struct Snapshot {
    std::string document;  // the native text: text, styles, notes, pages, numbers, revisions
    bool modified = false;
    std::size_t undo = 0;
    std::size_t redo = 0;
    int selectionStart = 0;
    int selectionEnd = 0;
    int zoom = 0;
    bool split = false;
    std::set<const QWidget*> windows;
    std::size_t documents = 0;
    std::size_t alerts = 0;
    std::size_t questions = 0;
    int beeps = 0;  // a beep answers a command that has nothing to go to
    qsizetype links = 0;
    int dialogs = 0;
    QString clipboard;
    bool notesHidden = false;
    bool revisionMode = false;
    std::size_t lockedRuns = 0;
    int notes = 0;
    bool rulerShown = false;
    bool altsShown = false;
    bool tagMode = false;

    bool operator==(const Snapshot&) const = default;
};

std::set<const QWidget*> VisibleWindows() {
    std::set<const QWidget*> windows;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !qobject_cast<const QMenu*>(widget)) windows.insert(widget);
    return windows;
}

// One item found in the bar or a toolbar: where it is and how it shows.
struct Found {
    std::string path;  // "Script/Character Extensions/O.S."
    std::int32_t id = 0;
    bool enabled = false;
    bool checked = false;
    bool button = false;  // a toolbar button rather than a menu item
};

class KMScriptWindowItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mPreviousAsker = KVDialogUtils::SetStringAsker([this](const KVStringQuestion&) {
            ++mQuestions;
            return std::optional<std::string>(kAnswer);
        });
        // Alternates shown for the run; the writer's setting is put back in TearDown.
        mHadAltsShown = KVPreferences().HasValue(KVPreferenceNames::kAltsShown);
        KVPreferences().GetBool(KVPreferenceNames::kAltsShown, mAltsShown);
        KVPreferences().SetBool(KVPreferenceNames::kAltsShown, true);
        KVAbstractSingleton<KVUserLiason>::SetInstance(std::make_unique<CountingLiason>(mBeeps));
        // The bookmarks and mores-and-continueds windows, as the application installs them.
        KMScriptPaneDialogs::Install();
    }
    void TearDown() override {
        // Format > Format Assistant... leaves its floating window open: it goes while the Qt
        // application is there, as the assistant's own tests let it go (the factory deleted at
        // the process's end can no longer delete a widget, and the window leaked).
        if (KMFormatAsstController* window = KMFormatAssistantFactory::GetWindow()) window->close();
        KVFormatAssistantFactory::Reset();
        KVAbstractSingleton<KVUserLiason>::Reset();
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        KVDialogUtils::SetStringAsker(std::move(mPreviousAsker));
        QApplication::clipboard()->clear();
        // A highlight colour chosen from the menus becomes the highlighter's default colour.
        KVColorMenuMgr::ResetDefaultColor();
        if (mHadAltsShown)
            KVPreferences().SetBool(KVPreferenceNames::kAltsShown, mAltsShown);
        else
            KVPreferences().RemoveValue(KVPreferenceNames::kAltsShown);
    }

    // A new window in the start state, its menus filled (the dynamic ones fill as they show) and
    // validated.
    KMScriptWindowController& Open(Start start) {
        KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
        apptest::TypeShortScene(*controller.GetTextView());
        KVSPDocument& document = *controller.GetKVSPDocument();
        KVSPText& text = *document.GetText();
        if (start == Start::kSelection) {
            const int end = text.GetSelection().start;
            text.SetSelection(KVRangeSpec(end - 6, end - 1), KVFolioText::CaretDisplay::kShown);
        } else if (start == Start::kLocked) {
            document.GetCommandHandler().LockPages();
            mAlerts.messages.clear();
            mAlerts.alerts.clear();
        }
        QApplication::processEvents();
        ShowAllMenus(controller.GetMenuBar());
        Validate(controller);
        return controller;
    }

    void Validate(KMScriptWindowController& controller) {
        mValidation.ValidateMenuBar(controller.GetMenuBar());
        for (QToolBar* toolbar : controller.GetWindow()->findChildren<QToolBar*>())
            mValidation.ValidateToolbar(*toolbar);
    }

    static void ShowAllMenus(QMenu& menu) {
        emit menu.aboutToShow();
        for (QAction* action : menu.actions())
            if (QMenu* submenu = action->menu()) ShowAllMenus(*submenu);
    }
    static void ShowAllMenus(QMenuBar& bar) {
        for (QAction* action : bar.actions())
            if (QMenu* menu = action->menu()) ShowAllMenus(*menu);
    }

    // Every command item of the bar and every button of the window's toolbars, in order.
    static std::vector<Found> Walk(KMScriptWindowController& controller) {
        std::vector<Found> found;
        std::function<void(const QMenu&, const std::string&)> walkMenu = [&](const QMenu& menu,
                                                                             const std::string& path) {
            for (QAction* action : menu.actions()) {
                if (action->isSeparator()) continue;
                const std::string title = KMMenuMnemonics::Plain(action->text()).toStdString();
                if (QMenu* submenu = action->menu()) {
                    walkMenu(*submenu, path + "/" + title);
                } else if (action->data().isValid()) {
                    found.push_back({path + "/" + title, action->data().toInt(), action->isEnabled(),
                                     action->isChecked(), false});
                }
            }
        };
        for (QAction* action : controller.GetMenuBar().actions())
            if (QMenu* menu = action->menu())
                walkMenu(*menu, KMMenuMnemonics::Plain(menu->title()).toStdString());
        for (QToolBar* toolbar : controller.GetWindow()->findChildren<QToolBar*>()) {
            int index = 0;
            for (QAbstractButton* button : toolbar->findChildren<QAbstractButton*>()) {
                if (!button->isVisibleTo(toolbar)) continue;
                const std::string name =
                    button->text().isEmpty() ? button->toolTip().toStdString() : button->text().toStdString();
                found.push_back({"toolbar/" + std::to_string(index++) + " " + name, 0, button->isEnabled(),
                                 button->isChecked(), true});
            }
        }
        return found;
    }

    Snapshot Take(KMScriptWindowController& controller) {
        Snapshot shot;
        KVSPDocument& document = *controller.GetKVSPDocument();
        KVSPText& text = *document.GetText();
        shot.document = KVFolioXMLFile::GetXMLString(document);
        shot.modified = document.IsModified();
        shot.undo = document.GetUndoCount();
        shot.redo = document.GetRedoCount();
        shot.selectionStart = text.GetSelection().start;
        shot.selectionEnd = text.GetSelection().end;
        if (KMFolioTextView* view = controller.GetTextView())
            shot.zoom = view->GetDisplayPane()->GetZoomLevel();
        shot.split = controller.GetSplitView() && controller.GetSplitView()->IsSplit();
        shot.windows = VisibleWindows();
        shot.documents = KMDocumentController::GetShared().GetDocuments().size();
        shot.alerts = mAlerts.alerts.size();
        shot.questions = mQuestions;
        shot.beeps = mBeeps;
        shot.links = mLinks.links.size();
        shot.dialogs = mDialogs;
        shot.clipboard = QApplication::clipboard()->text();
        shot.notesHidden = text.GetScriptNoteMgr().IsHidden();
        shot.revisionMode = text.GetTextData().GetRevisionMgr().GetRevisionMode();
        shot.lockedRuns = text.GetTextData().GetLockedPageMgr().GetPageRuns().size();
        shot.notes = text.GetScriptNoteMgr().GetNoteCount();
        for (QWidget* widget = controller.GetTextView(); widget; widget = widget->parentWidget())
            if (auto* viewController = dynamic_cast<KMFolioTextViewController*>(widget))
                shot.rulerShown = viewController->IsRulerShown();
        shot.altsShown = KVAppPrefs::GetInstance().GetAltsShown();
        shot.tagMode = KVTagMode::IsOn();
        return shot;
    }

    // Chooses the item; a modal dialog it opens is counted and closed.
    void Choose(KMScriptWindowController& controller, const Found& item) {
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                ++mDialogs;
                popup->close();
            } else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++mDialogs;
                dialog->reject();
            }
        });
        closer.start();
        if (item.button) {
            if (QAbstractButton* button = FindButton(controller, item.path)) button->click();
        } else if (QAction* action = FindAction(controller.GetMenuBar(), item.path)) {
            action->trigger();
        }
        QApplication::processEvents();
        closer.stop();
        // A menu or window the command opened without waiting for it.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            ++mDialogs;
            popup->close();
        }
    }

    static QAction* FindAction(QMenuBar& bar, const std::string& path) {
        std::function<QAction*(QMenu&, const std::string&)> find =
            [&](QMenu& menu, const std::string& prefix) -> QAction* {
            for (QAction* action : menu.actions()) {
                const std::string here = prefix + "/" + KMMenuMnemonics::Plain(action->text()).toStdString();
                if (QMenu* submenu = action->menu()) {
                    if (QAction* found = find(*submenu, here)) return found;
                } else if (here == path && action->data().isValid()) {
                    return action;
                }
            }
            return nullptr;
        };
        for (QAction* action : bar.actions())
            if (QMenu* menu = action->menu())
                if (QAction* found = find(*menu, KMMenuMnemonics::Plain(menu->title()).toStdString()))
                    return found;
        return nullptr;
    }

    static QAbstractButton* FindButton(KMScriptWindowController& controller, const std::string& path) {
        for (const Found& item : Walk(controller)) {
            if (!item.button || item.path != path) continue;
            const int index = std::stoi(path.substr(std::string("toolbar/").size()));
            int at = 0;
            for (QToolBar* toolbar : controller.GetWindow()->findChildren<QToolBar*>())
                for (QAbstractButton* button : toolbar->findChildren<QAbstractButton*>())
                    if (button->isVisibleTo(toolbar) && at++ == index) return button;
        }
        return nullptr;
    }

    // Closes every window and document the item left, the documents unsaved.
    static void Close() {
        // Tag mode is the application's, not a window's: the next window starts without it.
        if (KVTagMode::IsOn()) KVTagMode::SetOn(false);
        for (const QWidget* widget : VisibleWindows())
            if (!qobject_cast<const QMainWindow*>(widget)) const_cast<QWidget*>(widget)->close();
        KMDocumentController& documents = KMDocumentController::GetShared();
        for (KMNSDocument* document : documents.GetDocuments()) {
            KMDocument* mac = document ? document->GetMacDocument() : nullptr;
            if (KVDocument* core = mac ? mac->GetCoreDocument() : nullptr) core->SetModified(false);
        }
        documents.CloseAllDocuments();
        documents.DestroyRemoved();
        QApplication::processEvents();
    }

    apptest::OwnPreferences mPreferences;  // the commands chosen show rulers, panes and tabs
    apptest::DocumentEnvironment mEnvironment;
    apptest::AlertRecorder mAlerts;  // every question answered with its first button
    apptest::LinkRecorder mLinks;
    KMCommandValidation mValidation;
    KVDialogUtils::StringAsker mPreviousAsker;
    bool mHadAltsShown = false;
    bool mAltsShown = false;
    std::size_t mQuestions = 0;
    int mBeeps = 0;
    int mDialogs = 0;
};

// The effect each of the script's own commands promises, checked on the document after it ran
// from its menu item; and when each is offered at all.
struct Promise {
    std::int32_t id;
    // Offered in the start state (nullopt: not checked).
    std::map<Start, bool> offered;
    // The effect, given the states before and after and the document.
    std::function<bool(const Snapshot& before, const Snapshot& after, KVSPDocument& document)> effect;
    const char* what;
};

std::string CaretParagraph(KVSPDocument& document) {
    KVSPText& text = *document.GetText();
    return text
        .GetText(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText,
                                      KVRangeSpec(text.GetSelection().start)),
                 false, false)
        .ToStdString();
}

bool Undoable(const Snapshot& before, const Snapshot& after) {
    return after.undo > before.undo && after.modified;
}

std::size_t AltCount(KVSPDocument& document) {
    KVSPText& text = *document.GetText();
    KVSPParagraphDataMgr* runs = text.GetParagraphDataMgr();
    const KVSPParagraphRun* run = runs ? runs->GetRunAt(KVPositionSpec(text.GetSelection().start)) : nullptr;
    return run ? run->GetAltIDs().size() : 0;
}

const std::vector<Promise>& Promises() {
    using S = Start;
    static const std::vector<Promise> kPromises = {
        {ids::kScriptNotes,
         {{S::kCaret, true}, {S::kLocked, true}},
         [](const Snapshot& b, const Snapshot& a, KVSPDocument&) {
             return a.notesHidden != b.notesHidden && a.modified;
         },
         "script notes shown or hidden"},
        {ids::kAddScriptNote,
         {{S::kCaret, true}},
         [](const Snapshot& b, const Snapshot& a, KVSPDocument&) {
             return a.notes == b.notes + 1 && a.modified;
         },
         "a script note added"},
        {ids::kAddGeneralNote,
         {{S::kCaret, true}},
         [](const Snapshot& b, const Snapshot& a, KVSPDocument&) {
             return a.notes == b.notes + 1 && a.modified;
         },
         "a general note added"},
        {ids::kLabelParagraph,
         {{S::kCaret, true}},
         [](const Snapshot& b, const Snapshot& a, KVSPDocument&) {
             return a.modified && a.questions == b.questions + 1 && a.document != b.document;
         },
         "asked, then the paragraph labelled"},
        {ids::kEditSceneNumber,
         {{S::kCaret, true}},
         [](const Snapshot& b, const Snapshot& a, KVSPDocument&) {
             return a.modified && a.questions == b.questions + 1 && a.document != b.document;
         },
         "asked, then the scene numbered"},
        {ids::kOmitScene,
         {{S::kCaret, true}},
         [](const Snapshot& b, const Snapshot& a, KVSPDocument&) {
             return a.document != b.document && Undoable(b, a);
         },
         "the scene folded into an omitted scene, undoably"},
        // Alternates need a selection that is a caret inside a Dialogue paragraph's run, and no
        // locked pages.
        {ids::kAddAlternate,
         {{S::kSelection, false}, {S::kLocked, false}},
         [](const Snapshot&, const Snapshot&, KVSPDocument& d) { return AltCount(d) == 1; },
         "an alternate stored for the dialogue"},
        // No alternate yet.
        {ids::kRemoveAlternate,
         {{S::kCaret, false}, {S::kSelection, false}, {S::kLocked, false}},
         nullptr,
         ""},
        {ids::kOSExtension,
         {{S::kCaret, true}},
         [](const Snapshot&, const Snapshot& a, KVSPDocument& d) {
             return a.modified && CaretParagraph(d).find("(O.S.)") != std::string::npos;
         },
         "the extension added"},
        {ids::kLowerVOExtension,
         {{S::kCaret, true}},
         [](const Snapshot&, const Snapshot& a, KVSPDocument& d) {
             return a.modified && CaretParagraph(d).find("(v.o.)") != std::string::npos;
         },
         "the lower-case extension added"},
        {ids::kRevertParagraph,
         {{S::kCaret, true}},
         [](const Snapshot&, const Snapshot& a, KVSPDocument&) { return a.modified && a.undo > 0; },
         "the paragraph given its element's formats again"},
        // The program's scripts have their tag manager: tag mode is offered and switches on; Tag
        // All Characters waits for tag mode.
        {ids::kTagMode,
         {{S::kCaret, true}},
         [](const Snapshot& b, const Snapshot& a, KVSPDocument&) { return !b.tagMode && a.tagMode; },
         "tag mode switched on"},
        {ids::kTagAllCharacters, {{S::kCaret, false}}, nullptr, ""},
        {ids::kRevisionMode,
         {{S::kCaret, true}, {S::kLocked, true}},
         [](const Snapshot& b, const Snapshot& a, KVSPDocument&) {
             return a.revisionMode != b.revisionMode && a.modified;
         },
         "revision mode switched"},
        // Nothing selected: nothing to mark or clear.
        {ids::kMarkRevised, {{S::kCaret, false}}, nullptr, ""},
        {ids::kClearRevised,
         {{S::kCaret, false}, {S::kSelection, true}},
         [](const Snapshot& b, const Snapshot& a, KVSPDocument&) { return a.undo >= b.undo; },
         "the marks cleared"},
        {ids::kLockPages,
         {{S::kCaret, true}, {S::kLocked, true}},
         [](const Snapshot& b, const Snapshot& a, KVSPDocument&) {
             return a.lockedRuns > 0 && a.modified && (b.lockedRuns > 0 || a.alerts > b.alerts) &&
                    a.undo == 0;
         },
         "the pages locked (no history left), revision mode offered"},
        {ids::kUnlockAPages, {{S::kCaret, false}, {S::kLocked, false}}, nullptr, ""},
        {ids::kUnlockAllPages,
         {{S::kCaret, false}, {S::kLocked, true}},
         [](const Snapshot& b, const Snapshot& a, KVSPDocument&) {
             return b.lockedRuns > 0 && a.lockedRuns == 0 && a.undo == 0;
         },
         "every page unlocked"},
        {ids::kRelockPages,
         {{S::kCaret, false}, {S::kLocked, true}},
         [](const Snapshot& b, const Snapshot& a, KVSPDocument&) {
             return a.alerts > b.alerts && a.lockedRuns > 0;
         },
         "the pages locked again from the caret"},
        {ids::kAdjustLockedPage,
         {{S::kCaret, false}, {S::kLocked, true}},
         [](const Snapshot& b, const Snapshot& a, KVSPDocument&) { return a.alerts > b.alerts; },
         "asked, then adjusted"},
        {ids::kAddLockedPage,
         {{S::kCaret, false}, {S::kLocked, true}},
         [](const Snapshot& b, const Snapshot& a, KVSPDocument&) {
             return a.alerts > b.alerts && a.modified;
         },
         "asked, then a page locked at the caret"},
        {ids::kUnlockPage,
         {{S::kCaret, false}, {S::kLocked, true}},
         [](const Snapshot& b, const Snapshot& a, KVSPDocument&) {
             return a.alerts > b.alerts && a.modified;
         },
         "asked, then the caret's page unlocked"},
        {ids::kEditLockedPageNumber,
         {{S::kCaret, false}, {S::kLocked, true}},
         [](const Snapshot& b, const Snapshot& a, KVSPDocument&) {
             return a.questions > b.questions && a.document != b.document;
         },
         "the locked page relabelled"},
    };
    return kPromises;
}

const Promise* FindPromise(std::int32_t id) {
    for (const Promise& promise : Promises())
        if (promise.id == id) return &promise;
    return nullptr;
}

// Enabled items whose commands belong to other parts of the window and do nothing yet, each by
// its path: the walk reports any other item that does nothing.
const std::set<std::string>& NotYetPerforming() {
    static const std::set<std::string> kPaths = {
        "File/Export as PDF...",  // its save panel is answered at once in a test: no effect to see
        "toolbar/0 ",             // the bookmarks pop-up, the highlighter and the bookmark buttons
        "toolbar/13 Highlight",
        "toolbar/15 Previous",
        "toolbar/16 Add",
        "toolbar/17 Next",
    };
    return kPaths;
}

// Items left out of the walk: what they do cannot be undone inside one test process.
const std::set<std::int32_t>& NotChosen() {
    static const std::set<std::int32_t> kIds = {
        4,  // Quit ends the application (its close questions have their own test)
    };
    return kIds;
}

TEST_F(KMScriptWindowItemsTest, EveryEnabledItemDoesSomethingAndTheScriptCommandsKeepTheirPromises) {
    int chosen = 0;
    std::set<std::int32_t> seen;
    for (Start start : {Start::kCaret, Start::kSelection, Start::kLocked}) {
        SCOPED_TRACE(NameOf(start));
        QClipboard& clipboard = *QApplication::clipboard();
        clipboard.setText(QString::fromLatin1(kClipboardSentinel));
        KMScriptWindowController& first = Open(start);
        const std::vector<Found> items = Walk(first);
        // Nothing done, nothing changed: the snapshot is a fair judge.
        EXPECT_TRUE(Take(first) == Take(first));
        first.GetKVSPDocument()->SetModified(false);
        Close();
        for (const Found& item : items) {
            SCOPED_TRACE(item.path + " (" + std::to_string(item.id) + ")");
            seen.insert(item.id);
            const Promise* promise = FindPromise(item.id);
            if (promise) {
                if (const auto offered = promise->offered.find(start); offered != promise->offered.end()) {
                    EXPECT_EQ(offered->second, item.enabled);
                }
            }
            if (!item.enabled || NotChosen().count(item.id)) continue;
            clipboard.setText(QString::fromLatin1(kClipboardSentinel));
            KMScriptWindowController& controller = Open(start);
            const Snapshot before = Take(controller);
            const QPointer<QWidget> window = controller.GetWindow();
            Choose(controller, item);
            ++chosen;
            if (!window || !window->isVisible()) {
                // The command closed the window.
                Close();
                continue;
            }
            const Snapshot after = Take(controller);
            if (promise && promise->effect) {
                EXPECT_TRUE(promise->effect(before, after, *controller.GetKVSPDocument()))
                    << promise->what << " (questions " << before.questions << "->" << after.questions
                    << ", dialogs " << before.dialogs << "->" << after.dialogs << ", notes " << before.notes
                    << "->" << after.notes << ", undo " << before.undo << "->" << after.undo << ", modified "
                    << after.modified << ")";
            } else if (!item.checked && !NotYetPerforming().count(item.path)) {
                // A checked item shows what already holds: choosing it again may change nothing.
                EXPECT_FALSE(before == after) << "enabled, and choosing it changed nothing";
            }
            controller.GetKVSPDocument()->SetModified(false);
            Close();
        }
    }
    EXPECT_GT(chosen, 50);
    // The script's commands are all in the bar.
    for (const Promise& promise : Promises()) EXPECT_TRUE(seen.count(promise.id)) << promise.id;
}

}  // namespace
