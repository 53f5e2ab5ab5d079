// The texts a writer sees: every menu and submenu of a script window and of a text document
// window (filled as they open), the toolbar items and their tips, the status bar and the window
// title, the preferences window and the dialogs the windows open, and the messages the script
// commands show. None may be an unwritten message standing in as its identifier's name
// ("kKorvel137" once stood in the status bar), and none may name another desktop's keys.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Print/KVPrintPrefs.h"
#include "Common/Print/KVPrintSpec.h"
#include "Common/Strings/KVStringID.h"
#include "Common/Strings/KVStringResource.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Print/KVScreenplayPrintOptions.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMPrintCardsDialog.h"
#include "app/platform/Documents/KMSPPrintDialog.h"
#include "app/platform/Documents/KMSaveChangesPrompt.h"
#include "app/platform/FormatAssistant/KMFormatAssistantOptionsDialog.h"
#include "app/platform/FormatAssistant/KMPreScanDialog.h"
#include "app/platform/Shell/KMAppPreferencesDialogController.h"
#include "app/platform/Shell/KMCustomerSupportDlgController.h"
#include "app/platform/Shell/KMKorvelAboutDialog.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "app/platform/Views/KMScriptViewController.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "panes/Cards/KVIndexCard.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintSpec.h"
#include "platform/UI/KMScreenplayPrintAccessory.h"
#include "platform/UI/KMStringDialog.h"
#include "script/Document/KVSPCommandHndlr.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSPStatusCaptions.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVOmitSceneUndoObject.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/support/KVModalAnswer.h"
#include "tests/support/KVTestSupport.h"

namespace {

// The text as shown: a mnemonic's "&" taken out.
QString Shown(const QString& text) {
    // A doubled "&&" stands for a real ampersand, so it is parked as a control character before
    // the single mnemonic marks are removed and put back afterwards. "Save && &Close" becomes
    // "Save & Close"; removing every "&" first would lose the real one.
    QString shown = text;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    shown.remove(QLatin1Char('&'));
    shown.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    // Text made of spaces alone comes out empty here, which Add then skips.
    return shown.trimmed();
}

// An identifier's name in place of a text, alone or inside a composed text.
bool IsPlaceholder(const QString& text) {
    // Anchored at both ends: the whole text must be one word of a small "k", a capital, then
    // letters, digits or underscores. "kKorvel137" matches; "km" and "k Value" do not.
    static const QRegularExpression whole(QStringLiteral("^k[A-Z][A-Za-z0-9_]*$"));
    // Finds a name within a longer text, so it is stricter about the form: one of three prefixes
    // and exactly three digits ending at a word boundary. "Page kCore012 of 3" matches, "Page
    // kCore12 of 3" does not.
    static const QRegularExpression inside(QStringLiteral("\\bk(Korvel|Additional|Core)[0-9]{3}\\b"));
    return whole.match(text).hasMatch() || inside.match(text).hasMatch();
}

// The modifier keys of another desktop, where this one names Ctrl and Alt.
bool NamesForeignKeys(const QString& text) {
    // Command and Option are ordinary words too, so they count only when a key form follows:
    // "Option-click", "Command key" or "Command+" match, while "Options" and "Command list" pass.
    // "Cmd" alone and the two key symbols match anywhere. The match is case-sensitive.
    static const QRegularExpression keys(QStringLiteral(
        "\\b(Command|Cmd|Option|Opt)( key|-click| click|-[A-Za-z0-9]|\\+)|\\bCmd\\b|\u2318|\u2325"));
    return keys.match(text).hasMatch();
}

// Gathers the texts of widgets, actions and menus and the faults among them.
class TextWalk {
public:
    // Each text a walk reads ends up here. The count takes in texts that are not empty once
    // cleaned, and counts a text again each time it is met, so it measures how much was read and
    // not how many different texts there are.
    void Add(const QString& where, const QString& raw) {
        const QString text = Shown(raw);
        if (text.isEmpty()) return;
        ++mCount;
        // A fault is stored with the path that led to it and the walk goes on, so one run reports
        // every bad text it reaches.
        if (IsPlaceholder(text) || NamesForeignKeys(text))
            mFaults.push_back((where + QStringLiteral(": \"") + text + QStringLiteral("\"")).toStdString());
    }

    // The menu, filled as it is when it opens, and its submenus.
    void WalkMenu(QMenu* menu, const QString& path) {
        // Null is accepted because a tool button or an action may have no menu. The same menu can
        // be reached through its action, its button and the widget tree; the set lets the first
        // route walk it and turns the others away.
        if (!menu || mMenus.contains(menu)) return;
        // Marked before its actions are followed, so a submenu that leads back to this menu ends
        // the recursion.
        mMenus.insert(menu);
        // The signal is emitted by hand, so slots that fill the menu run without it opening on
        // screen. It has to precede the call to actions(), or a menu filled on opening would be
        // read empty or stale.
        Q_EMIT menu->aboutToShow();
        Add(path, menu->title());
        for (QAction* action : menu->actions()) WalkAction(action, path);
        // Sent once the actions and submenus have been read, so a slot that reacts to hiding
        // cannot change the menu in the middle of the walk.
        Q_EMIT menu->aboutToHide();
    }

    // Recurses with WalkMenu: an action hands over its submenu, and that menu walks its own
    // actions with this action's path in front, giving paths such as "menu bar > File > Save".
    void WalkAction(QAction* action, const QString& path) {
        if (!action || action->isSeparator()) return;
        const QString where = path + QStringLiteral(" > ") + Shown(action->text());
        Add(where, action->text());
        // Qt derives the tip and the icon text from the action's text when none is set. A plain
        // "Save" action therefore counts three times: text, tip and icon text; its empty status
        // tip is skipped.
        Add(where + QStringLiteral(" (tip)"), action->toolTip());
        Add(where + QStringLiteral(" (status tip)"), action->statusTip());
        Add(where + QStringLiteral(" (icon text)"), action->iconText());
        if (action->menu()) WalkMenu(action->menu(), where);
    }

    // The widget, every widget inside it, their actions and their menus.
    void WalkWidget(QWidget& root, const QString& path) {
        // The title is read for the root alone; the loop below does not read the window titles of
        // widgets inside it.
        Add(path + QStringLiteral(" (window title)"), root.windowTitle());
        // findChildren goes down through all levels, hidden widgets included, but leaves out the
        // root itself, which is why it is prepended.
        QList<QWidget*> widgets = root.findChildren<QWidget*>();
        widgets.prepend(&root);
        for (QWidget* widget : widgets) {
            const QString where =
                path + QStringLiteral(" / ") +
                (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                : widget->objectName());
            Add(where + QStringLiteral(" (tip)"), widget->toolTip());
            Add(where + QStringLiteral(" (status tip)"), widget->statusTip());
            // These casts are separate tests and not a chain of else branches, because one widget
            // can pass several: a QToolButton gives its text as a button here and its menu further
            // down.
            if (auto* label = qobject_cast<QLabel*>(widget)) Add(where, label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) Add(where, button->text());
            if (auto* group = qobject_cast<QGroupBox*>(widget)) Add(where, group->title());
            if (auto* edit = qobject_cast<QLineEdit*>(widget))
                Add(where + QStringLiteral(" (hint)"), edit->placeholderText());
            if (auto* combo = qobject_cast<QComboBox*>(widget))
                for (int i = 0; i < combo->count(); ++i)
                    Add(where + QStringLiteral(" item"), combo->itemText(i));
            if (auto* tabs = qobject_cast<QTabWidget*>(widget))
                for (int i = 0; i < tabs->count(); ++i) Add(where + QStringLiteral(" tab"), tabs->tabText(i));
            if (auto* tool = qobject_cast<QToolButton*>(widget)) WalkMenu(tool->menu(), where);
            if (auto* menu = qobject_cast<QMenu*>(widget)) WalkMenu(menu, where);
            if (auto* bar = qobject_cast<QMenuBar*>(widget))
                for (QAction* action : bar->actions()) WalkAction(action, where);
            // For a menu bar or a menu these are the same actions as above, so their texts are
            // counted twice; the set of walked menus keeps their submenus from being walked again.
            for (QAction* action : widget->actions()) WalkAction(action, where);
        }
        // Picks up actions that belong to an object under the root without having been added to
        // any widget, which the loop above cannot reach.
        for (QAction* action : root.findChildren<QAction*>()) WalkAction(action, path);
    }

    int GetCount() const { return mCount; }
    const std::vector<std::string>& GetFaults() const { return mFaults; }

private:
    int mCount = 0;
    std::vector<std::string> mFaults;
    // Lasts as long as the walk object, across several WalkWidget calls: a menu met in the window
    // is not walked again when the menu bar is passed in on its own.
    QSet<QMenu*> mMenus;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    return joined;
}

// Closes the windows of the test's changed scripts without saving them.
class DiscardingPrompt : public KMSaveChangesPrompt {
public:
    // Answers at once, so closing a script the test has typed in does not stop at a question.
    Answer AskToSave(const std::string&) override { return Answer::kDontSave; }
    void ReportSaveFailed(const std::string&) override {}
};

// The members are built before SetUp runs, so the discarding prompt is installed after the
// environment exists. Each test gathers into the one mWalk and calls ExpectNoFaults last, which
// prints all faults together, one to a line.
class KMShownTextsTest : public ::testing::Test {
protected:
    void SetUp() override { KMSaveChangesPrompt::SetInstance(std::make_unique<DiscardingPrompt>()); }
    void ExpectNoFaults() { EXPECT_TRUE(mWalk.GetFaults().empty()) << Joined(mWalk.GetFaults()); }

    apptest::DocumentEnvironment mEnvironment;
    TextWalk mWalk;
};

TEST_F(KMShownTextsTest, TheScriptWindowShowsNoPlaceholder) {
    KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
    KVSPDocument& document = *controller.GetKVSPDocument();
    KMKorvelDocumentWindow& window = *controller.GetWindow();
    // The status bar's captions in each mode, the placards as the window fills them.
    const auto walkStatus = [&](const QString& state) {
        // Both refreshes are called directly, without turning the event loop, and must come before
        // the reads below, so that the labels belong to the state just set.
        controller.UpdateShortcutTitle();
        controller.UpdatePlacards(nullptr);
        mWalk.Add(state + QStringLiteral(" status caption"), controller.GetStatusText().text());
        mWalk.Add(state + QStringLiteral(" document caption"),
                  QString::fromStdString(document.GetStatusCaptions().BuildStatusCaption()));
        mWalk.Add(state + QStringLiteral(" scene placard"), controller.GetSceneButton().text());
        mWalk.Add(state + QStringLiteral(" page placard"), controller.GetPageButton().text());
    };
    walkStatus(QStringLiteral("new script"));
    // Typed through the view, so the captions are read a second time with a script that is no
    // longer blank.
    QTest::keyClicks(controller.GetTextView(), QStringLiteral("INT. HOUSE - DAY"));
    walkStatus(QStringLiteral("typed heading"));
    document.GetCommandHandler().ToggleRevisionMode();
    walkStatus(QStringLiteral("revision mode"));
    // The mode commands are toggles, so each call needs its counterpart. Revision mode is switched
    // back before tag mode goes on, so each caption is read with one mode active, and both are
    // back where they began before the window is walked.
    document.GetCommandHandler().ToggleRevisionMode();
    document.GetCommandHandler().ToggleTagMode();
    walkStatus(QStringLiteral("tag mode"));
    document.GetCommandHandler().ToggleTagMode();
    const KVSPStatusCaptions captions = document.GetStatusCaptions();
    mWalk.Add(QStringLiteral("element shortcuts"),
              QString::fromStdString(captions.BuildElementShortcutCaption()));
    // Builds the caption for both states of the first flag, as the two may hold different texts.
    for (const bool shift : {false, true})
        mWalk.Add(QStringLiteral("macro shortcuts"),
                  QString::fromStdString(captions.BuildMacroShortcutCaption(
                      shift, false, KVSPStatusCaptions::SecondFlag::kIgnore)));
    mWalk.WalkWidget(window, QStringLiteral("script window"));
    mWalk.WalkWidget(controller.GetMenuBar(), QStringLiteral("menu bar"));
    // A walk that reached nothing would have no faults and pass; this floor makes such an empty
    // walk fail.
    EXPECT_GT(mWalk.GetCount(), 100);
    ExpectNoFaults();
}

TEST_F(KMShownTextsTest, TheTextDocumentWindowShowsNoPlaceholder) {
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankTextDoc(KMKorvelDocument::Show::kShown);
    ASSERT_NE(nullptr, document);
    KMDocumentWindowController* controller = document->GetFirstWindowController();
    ASSERT_NE(nullptr, controller);
    // Its title, toolbar and status bar (the menus it has are inside it).
    mWalk.WalkWidget(*controller->GetWindow(), QStringLiteral("text window"));
    EXPECT_GE(mWalk.GetCount(), 3);
    ExpectNoFaults();
}

// The dialogs are built and walked without running them modally. The blocks destroy one dialog
// before the next is made, while the faults of all of them collect in the same walk.
TEST_F(KMShownTextsTest, ThePreferencesAndTheDialogsShowNoPlaceholder) {
    KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
    KVSPDocument& document = *controller.GetKVSPDocument();
    {
        KMAppPreferencesDialogController preferences;
        mWalk.WalkWidget(preferences, QStringLiteral("preferences"));
    }
    {
        KMCustomerSupportDlgController support;
        mWalk.WalkWidget(support, QStringLiteral("customer support"));
    }
    // This dialog is a shared instance, so it is shown first, reached through GetShared and closed
    // afterwards instead of being destroyed by a scope.
    KMKorvelAboutDialog::ShowShared();
    mWalk.WalkWidget(KMKorvelAboutDialog::GetShared(), QStringLiteral("about"));
    KMKorvelAboutDialog::GetShared().close();
    for (const KVIndexCard::Content content :
         {KVIndexCard::Content::kSummary, KVIndexCard::Content::kScriptText}) {
        KMPrintCardsDialog cards(document, {}, content);
        mWalk.WalkWidget(cards, QStringLiteral("print cards"));
    }
    {
        KVScreenplayPrintOptions options({"ALICE", "BOB"}, {"Revision 1"}, "Revision 1");
        KMScreenplayPrintAccessory accessory(options);
        mWalk.WalkWidget(accessory, QStringLiteral("print options"));
    }
    {
        KMPreScanDialog prescan;
        mWalk.WalkWidget(prescan.GetWindow(), QStringLiteral("format check before printing"));
        KMFormatAssistantOptionsDialog options;
        mWalk.WalkWidget(options.GetWindow(), QStringLiteral("format assistant options"));
    }
    EXPECT_GT(mWalk.GetCount(), 40);
    ExpectNoFaults();
}

// The script's print dialog as it opens, with its screenplay options.
TEST_F(KMShownTextsTest, ThePrintDialogShowsNoPlaceholder) {
    KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
    KVSPDocument& document = *controller.GetKVSPDocument();
    // The print preferences are one shared instance: reset before the dialog so that it opens from
    // a known state, and again at the end so that nothing is left for a later test.
    KVPrintPrefs::GetInstance().Reset();
    kvtest::TempDir folder;
    auto info = std::make_shared<KMPrintInfo>();
    info->SetOutputFile(QString::fromStdString(folder.File("script.pdf")));
    KVPrintSpec spec{std::make_shared<KMPrintSpec>(info)};
    bool walked = false;
    // Has to be registered before DoModal, which blocks until the dialog ends. The callback walks
    // the dialog while it is open, then rejects it, and that rejection is why DoModal is expected
    // to return false.
    kvtest::AnswerNextModal<QDialog>([this, &walked](QDialog& dialog) {
        mWalk.WalkWidget(dialog, QStringLiteral("print dialog"));
        walked = true;
        dialog.reject();
    });
    KMSPPrintDialog dialog(document);
    EXPECT_FALSE(dialog.DoModal(spec));
    // Shows that the callback really ran; without it, a dialog that did not open would leave no
    // faults and the test would pass.
    EXPECT_TRUE(walked);
    KVPrintPrefs::GetInstance().Reset();
    ExpectNoFaults();
}

// The questions and alerts of the script commands, and the input dialogs they open.
TEST_F(KMShownTextsTest, TheScriptCommandsAskInRealTexts) {
    KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
    KVSPDocument& document = *controller.GetKVSPDocument();
    // The commands below need a scene heading: the typed line supplies the one FindByType looks
    // up.
    QTest::keyClicks(controller.GetTextView(), QStringLiteral("INT. HOUSE - DAY"));
    apptest::AlertRecorder alerts;
    std::vector<KVStringQuestion> questions;
    // The replacement records each question and returns no answer, so no input dialog waits for a
    // user. It holds a reference to the local vector, so the previous asker, returned here, is put
    // back once the commands have run.
    const KVDialogUtils::StringAsker previous = KVDialogUtils::SetStringAsker(
        [&questions](const KVStringQuestion& question) -> std::optional<std::string> {
            questions.push_back(question);
            return std::nullopt;
        });
    KVSPCommandHndlr handler = document.GetCommandHandler();
    handler.LabelParagraph();
    handler.EditSceneNumber();
    const KVElement* heading = document.GetScript()->GetElements().FindByType(KVElementTypes::kSceneHeading);
    ASSERT_NE(nullptr, heading);
    handler.DeleteSceneNumbers(*heading);
    KVDialogUtils::SetStringAsker(previous);
    // Stops the test if a question is missing or extra; with an empty list the loop below would
    // check nothing.
    ASSERT_EQ(2u, questions.size());
    for (const KVStringQuestion& question : questions) {
        mWalk.Add(QStringLiteral("question title"), QString::fromStdString(question.title));
        mWalk.Add(QStringLiteral("question prompt"), QString::fromStdString(question.prompt));
        // Add skips empty texts silently, so emptiness is checked apart. Each check prints the
        // other text, which tells which question failed.
        EXPECT_FALSE(question.title.empty()) << question.prompt;
        EXPECT_FALSE(question.prompt.empty()) << question.title;
        // Built from the recorded question and walked without being run, so the dialog's own
        // labels and buttons are checked along with the question's two texts.
        KMStringDialog dialog(question);
        mWalk.WalkWidget(dialog, QStringLiteral("input dialog"));
    }
    ASSERT_FALSE(alerts.alerts.empty());
    for (const KVAlertRequest& alert : alerts.alerts) {
        mWalk.Add(QStringLiteral("alert"), QString::fromStdString(alert.message));
        mWalk.Add(QStringLiteral("alert reason"), QString::fromStdString(alert.informativeText));
    }
    ExpectNoFaults();
}

// Every message a class names by its list and position holds a text of its own.
TEST_F(KMShownTextsTest, TheMessagesTheCodeNamesByPositionAreWritten) {
    // The list and the index together identify a message; the same index in another list is a
    // different one.
    struct Case {
        const char* list;
        int index;
    };
    using Handler = KVSPCommandHndlr;
    using Captions = KVSPStatusCaptions;
    const Case cases[] = {
        {"Korvel", Handler::kUnlockAPagesQuestion},
        {"Korvel", Handler::kUnlockPageQuestion},
        {"Korvel", Handler::kAddLockedPageQuestion},
        {"Korvel", Handler::kAdjustLockedPageQuestion},
        {"Korvel", Handler::kRelockQuestion},
        {"Korvel", Handler::kLockAddedPagesTitle},
        {"Korvel", Handler::kLockPagesTitle},
        {"Korvel", Handler::kSceneNumberPrompt},
        {"Korvel", Handler::kDeleteNumbersQuestion},
        {"Korvel", Handler::kDeleteNumbersOfElement},
        {"Korvel", Handler::kRenumberQuestion},
        {"Korvel", Handler::kRenumberInformative},
        {"Korvel", Handler::kLabelTitle},
        {"Korvel", Handler::kLabelPrompt},
        {"Korvel", Handler::kRevisionModeQuestion},
        {"Korvel", Handler::kRevisionModeInformative},
        {"Korvel", Handler::kAlreadyLockedAlert},
        {"Korvel", Handler::kLockedPageNumberPrompt},
        {"Korvel", KVSPDocument::kSecuredAlertIndex},
        {"Korvel", KVSPDocument::kBeatBoardNameIndex},
        {"Korvel", KVOmitSceneUndoObject::kNameIndex},
        {"Korvel", KVEmbeddedDualDialogue::kNotACueAlert},
        {"Korvel", KVEmbeddedDualDialogue::kNoSecondSpeechAlert},
        {"Korvel", KMScriptViewController::kScenePrefixString},
        {"Korvel", KMScriptViewController::kNoSceneString},
        {"Additional Strings", KMFolioTextViewController::kPageJoinerString},
        {"Additional Strings", Captions::kDefaultCaption},
        {"Additional Strings", Captions::kRevisionModeCaption},
        {"Additional Strings", Captions::kTagModeCaption},
        {"Additional Strings", Captions::kTabLabel},
        {"Additional Strings", Captions::kReturnLabel},
        {"Additional Strings", Captions::kReturnOpensHint},
    };
    for (const Case& c : cases) {
        // KVStringID takes the index first and the list second, the reverse of the order in Case.
        const QString text = QString::fromStdString(KVStringID(c.index, c.list).GetString());
        // Trimmed first, so a message of blanks fails here instead of being skipped by Add. A name
        // standing in for the text is not empty and passes this check; Add is what catches it.
        EXPECT_FALSE(text.trimmed().isEmpty()) << c.list << " " << c.index;
        mWalk.Add(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.list)).arg(c.index), text);
    }
    // The platform's numbered texts of the same commands and of the page placard.
    for (const int id : {Handler::kSceneNumberTitleResource, Handler::kLockedPageNumberTitleResource,
                         static_cast<int>(KMFolioTextViewController::kNoPagesString)}) {
        // These texts are looked up by number alone, with no list. The cast in the loop's list
        // gives all its elements the one type that a braced list needs.
        const QString text = QString::fromStdString(KVStringResource(id).GetString());
        EXPECT_FALSE(text.isEmpty()) << id;
        mWalk.Add(QStringLiteral("resource %1").arg(id), text);
    }
    ExpectNoFaults();
}

}  // namespace
