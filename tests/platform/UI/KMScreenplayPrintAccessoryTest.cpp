// The screenplay options tab shows its options and hands the user's changes to them; the generic
// print dialog shows Qt's print dialog over a copy of the settings, takes the choice back only
// when confirmed, and runs the options tab of a derived dialog.
#include "platform/UI/KMScreenplayPrintAccessory.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>

#include "Common/Print/KVPrintPrefs.h"
#include "Common/Print/KVPrintSpec.h"
#include "FolioText/Print/KVScreenplayPrintOptions.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintSpec.h"
#include "platform/UI/KMGenericPrintDialog.h"
#include "tests/support/KVModalAnswer.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Options = KVScreenplayPrintOptions;
using Switch = KVScreenplayPrintOptions::Switch;

Options MakeOptions() {
    // The tests lean on these values: the two names follow a first entry in the character box that
    // names no one, so index 2 is "BOB", and "Pink" is the revision set chosen at the start.
    return Options({"ALICE", "BOB"}, {"Blue", "Pink"}, "Pink");
}

// Searches all descendants of the root by type and object name together, so renaming a widget in
// the tab breaks these tests. It also reaches a QButtonGroup, which is a QObject child and not a
// widget.
template <typename T>
T& Find(QWidget& root, const char* name) {
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(nullptr, found) << name;
    return *found;
}

TEST(KMScreenplayPrintAccessoryTest, TheWidgetsShowTheOptions) {
    KVPrintPrefs prefs;
    prefs.SetPrintWhichPages(KVPrintPrefs::kOddPages);
    prefs.SetPrintRevisionSet(KVPrintPrefs::kOneRevisionSet);
    prefs.SetPrintTitlePage(true);
    prefs.SetCharacterNameAtTop(true);
    KVPrintSpec spec;
    spec.SetPageRangeText("2-4");
    Options options = MakeOptions();
    // The options are filled before the tab is made, because the tab shows what it is given at
    // construction and nothing here refreshes it later.
    options.LoadFromPrefs(prefs, spec);
    KMScreenplayPrintAccessory tab(options);

    EXPECT_EQ(QStringLiteral("Korvel"), tab.windowTitle());
    // Id 0 is the pages button and id 1 the scenes button. The spec's range text "2-4" is taken as
    // a page range.
    EXPECT_EQ(0, Find<QButtonGroup>(tab, "pagesOrScenes").checkedId());
    EXPECT_EQ(QStringLiteral("2-4"), Find<QLineEdit>(tab, "customPageRange").text());
    EXPECT_EQ(1, Find<QComboBox>(tab, "oddOrEvenPages").currentIndex());
    EXPECT_TRUE(Find<QCheckBox>(tab, "titlePage").isChecked());
    EXPECT_FALSE(Find<QCheckBox>(tab, "backToFront").isChecked());
    EXPECT_EQ(1, Find<QButtonGroup>(tab, "revisionRadio").checkedId());
    EXPECT_EQ(QStringLiteral("Revision"), Find<QButtonGroup>(tab, "revisionRadio").checkedButton()->text());
    QComboBox& revisions = Find<QComboBox>(tab, "revisionPopup");
    EXPECT_EQ(QStringLiteral("Pink"), revisions.currentText());
    EXPECT_TRUE(revisions.isEnabled());
    QComboBox& characters = Find<QComboBox>(tab, "characterPopup");
    // Two names and the leading entry for no character make three.
    EXPECT_EQ(3, characters.count());
    EXPECT_EQ(0, characters.currentIndex());
    QCheckBox& top = Find<QCheckBox>(tab, "topOfPage");
    // With no character chosen the box is disabled, yet it still shows the stored preference
    // instead of being cleared.
    EXPECT_TRUE(top.isChecked());
    EXPECT_FALSE(top.isEnabled());
}

TEST(KMScreenplayPrintAccessoryTest, TypingInARangeFieldSwitchesTheRadioAndEmptiesTheOtherField) {
    Options options = MakeOptions();
    // Starts from a filled page field, so that its emptying can be seen when the scene field is
    // typed in.
    options.EditPageRange("3");
    KMScreenplayPrintAccessory tab(options);
    QLineEdit& pages = Find<QLineEdit>(tab, "customPageRange");
    QLineEdit& scenes = Find<QLineEdit>(tab, "customSceneRange");
    QButtonGroup& radio = Find<QButtonGroup>(tab, "pagesOrScenes");

    // The keys arrive one at a time, so the tab handles "1", "1-" and "1-2" in turn. Its reaction
    // to each must leave the field being typed in alone, or the later keys would land in a changed
    // text.
    QTest::keyClicks(&scenes, "1-2");
    EXPECT_EQ(1, radio.checkedId());
    EXPECT_EQ(QString(), pages.text());
    EXPECT_EQ(Options::Range::kScenes, options.GetRange());
    EXPECT_EQ("1-2", options.GetSceneRange());

    QTest::keyClicks(&pages, "5");
    EXPECT_EQ(0, radio.checkedId());
    EXPECT_EQ(QString(), scenes.text());
    EXPECT_EQ("5", options.GetPageRange());
    // The other field's range is dropped from the options as well as from the widget; otherwise
    // both ranges would be held at once.
    EXPECT_EQ("", options.GetSceneRange());
}

TEST(KMScreenplayPrintAccessoryTest, ClicksReachTheOptionsAndTheEnabledRulesFollow) {
    Options options = MakeOptions();
    KMScreenplayPrintAccessory tab(options);
    QComboBox& characters = Find<QComboBox>(tab, "characterPopup");
    QCheckBox& top = Find<QCheckBox>(tab, "topOfPage");
    QComboBox& revisions = Find<QComboBox>(tab, "revisionPopup");
    QButtonGroup& radio = Find<QButtonGroup>(tab, "revisionRadio");

    // Emitting the signal stands for a choice by the user. It does not itself move the box's
    // current index, so the tab has to work from the index the signal carries.
    characters.activated(2);
    EXPECT_TRUE(top.isEnabled());
    EXPECT_EQ("BOB", options.GetCharacterSideCharacter());
    // The click must come while a character is chosen, since a disabled check box ignores clicks.
    // Going back to entry 0 then disables the box but keeps both its mark and the option behind
    // it.
    top.click();
    characters.activated(0);
    EXPECT_FALSE(top.isEnabled());
    EXPECT_TRUE(top.isChecked());
    EXPECT_TRUE(options.Get(Switch::kNameAtTop));

    EXPECT_FALSE(revisions.isEnabled());
    // The revision list is enabled for button 1 alone among the buttons tried: it starts disabled,
    // opens with button 1 and closes again with button 3, the unrevised pages.
    radio.button(1)->click();
    EXPECT_TRUE(revisions.isEnabled());
    radio.button(3)->click();
    EXPECT_FALSE(revisions.isEnabled());
    EXPECT_EQ(KVPrintPrefs::kUnrevisedPages, options.GetRevisionChoice());

    Find<QCheckBox>(tab, "backToFront").click();
    Find<QComboBox>(tab, "oddOrEvenPages").activated(2);
    EXPECT_TRUE(options.Get(Switch::kBackwards));
    EXPECT_EQ(2, options.GetWhichPagesItem());
}

// Print settings over a Linux implementation that prints to a file in a fresh folder.
struct FileSettings {
    kvtest::TempDir folder;
    // Declared before the spec, because members are initialised in the order of declaration and
    // the spec's initialiser uses this pointer. Tests read the dialog's results through it.
    std::shared_ptr<KMPrintInfo> info = std::make_shared<KMPrintInfo>();
    KVPrintSpec spec{std::make_shared<KMPrintSpec>(info)};
    FileSettings() {
        info->SetOutputFile(QString::fromStdString(folder.File("out.pdf")));
        info->SetPageRange(2, 3);
        // Disagrees on purpose with the page range 2 to 3 above. A confirmed dialog turns the text
        // into "2-3", while a cancelled one leaves "7", so the two outcomes cannot be confused.
        spec.SetPageRangeText("7");
    }
};

TEST(KMGenericPrintDialogTest, SettingsOfAnotherKindAnswerFalseWithoutADialog) {
    bool shown = false;
    // The QPointer becomes null by itself if the timer is deleted, so it can be handed on at the
    // end whatever became of the timer.
    const QPointer<QTimer> answer = kvtest::AnswerNextModal<QPrintDialog>([&shown](QPrintDialog& dialog) {
        shown = true;
        dialog.reject();
    });
    KMGenericPrintDialog dialog;
    // A default spec has no KMPrintSpec behind it, which is the case the dialog turns down.
    KVPrintSpec spec;
    EXPECT_FALSE(dialog.DoModal(spec, 5));
    // Lets the event loop run for a moment, so that an answer still waiting would have had its
    // chance to find a dialog.
    QTest::qWait(50);
    EXPECT_FALSE(shown);
    // No dialog used up this answer, so it is withdrawn before a later test opens a print dialog
    // of its own.
    kvtest::CancelAnswer(answer);
}

TEST(KMGenericPrintDialogTest, ConfirmingTakesThePrinterFileAndPagesShown) {
    FileSettings settings;
    // Holding the old session keeps its printer alive. A new printer therefore cannot get the same
    // address, and the comparison at the end means something.
    const std::shared_ptr<QPrinter> before = settings.info->GetSession();
    QPrinter* shownPrinter = nullptr;
    // Set up before DoModal, which does not return until the dialog has been answered.
    kvtest::AnswerNextModal<QPrintDialog>([&shownPrinter](QPrintDialog& dialog) {
        shownPrinter = dialog.printer();
        EXPECT_EQ(&dialog, KMGenericPrintDialog::GetRunningPanel());
        dialog.accept();
    });
    KMGenericPrintDialog dialog;
    EXPECT_TRUE(dialog.DoModal(settings.spec, 5));
    EXPECT_EQ(nullptr, KMGenericPrintDialog::GetRunningPanel());
    EXPECT_EQ(QString::fromStdString(settings.folder.File("out.pdf")), settings.info->GetOutputFile());
    EXPECT_EQ(KMPrintInfo::Destination::kFile, settings.info->GetDestination());
    EXPECT_EQ("2-3", settings.spec.GetPageRangeText());
    // The printer the dialog worked on has become the session itself; its settings are not copied
    // back into the old one.
    EXPECT_EQ(shownPrinter, settings.info->GetSession().get());
    EXPECT_NE(before, settings.info->GetSession());
}

TEST(KMGenericPrintDialogTest, CancellingChangesNothing) {
    FileSettings settings;
    const std::shared_ptr<QPrinter> before = settings.info->GetSession();
    kvtest::AnswerNextModal<QPrintDialog>([](QPrintDialog& dialog) { dialog.reject(); });
    KMGenericPrintDialog dialog;
    EXPECT_FALSE(dialog.DoModal(settings.spec, 5));
    EXPECT_EQ("7", settings.spec.GetPageRangeText());
    EXPECT_EQ(2, settings.info->GetFirstPage());
    // Still the very same printer object, because the dialog only ever held a copy.
    EXPECT_EQ(before, settings.info->GetSession());
}

// A print dialog with the screenplay options tab over options of its own, saved when confirmed.
class OptionsDialog : public KMGenericPrintDialog {
public:
    // The tab works on this object by reference, so it lives in the dialog and not in
    // PreparePanel, where it would be gone before the panel ran.
    Options options = MakeOptions();
    KVPrintPrefs prefs;
    bool saved = false;

protected:
    // Loads the options ahead of the tab, which then opens with the range text of the spec, "7" in
    // these tests.
    void WillShowPanel(KVPrintSpec& spec) override { options.LoadFromPrefs(prefs, spec); }
    void PreparePanel(QPrintDialog& panel) override {
        (new KMScreenplayPrintAccessory(options))->AddTo(panel);
    }
    bool DidShowPanel(KVPrintSpec& spec, bool accepted) override {
        // Until this point the user's changes are held in the options alone. Preferences and spec
        // are written here, and only for a confirmed dialog.
        if (accepted) saved = options.Save(prefs, spec, {}) == Options::SaveResult::kSaved;
        return accepted;
    }
};

// Retypes the page range and chooses even pages in the running dialog's options tab, then answers it.
void ChangeOptionsAnd(bool accept) {
    kvtest::AnswerNextModal<QPrintDialog>([accept](QPrintDialog& dialog) {
        auto* tab = dialog.findChild<KMScreenplayPrintAccessory*>();
        ASSERT_NE(nullptr, tab);
        // The options tab has its own page range field, so Qt's must be switched off or the dialog
        // would ask twice.
        EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
        QLineEdit& pages = Find<QLineEdit>(*tab, "customPageRange");
        EXPECT_EQ(QStringLiteral("7"), pages.text());
        // Without the selection the keys would be added to the text already there and give "74-6".
        pages.selectAll();
        QTest::keyClicks(&pages, "4-6");
        // The value of the constant doubles as the index of the entry in the box.
        Find<QComboBox>(*tab, "oddOrEvenPages").activated(KVPrintPrefs::kEvenPages);
        Find<QCheckBox>(*tab, "titlePage").click();
        if (accept)
            dialog.accept();
        else
            dialog.reject();
    });
}

TEST(KMGenericPrintDialogTest, ConfirmingStoresTheOptionsTabsChoices) {
    FileSettings settings;
    OptionsDialog dialog;
    ChangeOptionsAnd(true);
    EXPECT_TRUE(dialog.DoModal(settings.spec));
    EXPECT_TRUE(dialog.saved);
    // The text typed in the tab wins over both the old "7" and the pages 2 to 3 held in the print
    // info.
    EXPECT_EQ("4-6", settings.spec.GetPageRangeText());
    EXPECT_EQ(KVPrintPrefs::kEvenPages, dialog.prefs.GetPrintWhichPages());
    EXPECT_TRUE(dialog.prefs.GetPrintTitlePage());
}

TEST(KMGenericPrintDialogTest, CancellingStoresNoneOfTheOptionsTabsChoices) {
    FileSettings settings;
    OptionsDialog dialog;
    ChangeOptionsAnd(false);
    EXPECT_FALSE(dialog.DoModal(settings.spec));
    EXPECT_FALSE(dialog.saved);
    // The tab had already passed the edits to the dialog's options; the spec and the preferences
    // must not have seen them.
    EXPECT_EQ("7", settings.spec.GetPageRangeText());
    EXPECT_EQ(KVPrintPrefs::kAllPages, dialog.prefs.GetPrintWhichPages());
    EXPECT_FALSE(dialog.prefs.GetPrintTitlePage());
}

// Before, opening the options ("Options >>") made the dialog taller than a small screen, and its
// Print button went below the screen's edge.
TEST(KMGenericPrintDialogTest, TheOpenedOptionsKeepTheDialogAndItsPrintButtonOnTheScreen) {
    FileSettings settings;
    OptionsDialog dialog;
    // DoModal also answers false when no dialog is shown at all, so this flag proves that the
    // checks inside really ran.
    bool answered = false;
    kvtest::AnswerNextModal<QPrintDialog>([&answered](QPrintDialog& panel) {
        answered = true;
        QPushButton* options = nullptr;
        for (QPushButton* button : panel.findChildren<QPushButton*>())
            if (button->text().contains(QStringLiteral("Options"))) options = button;
        ASSERT_NE(nullptr, options);
        options->click();
        // Showing the options posts layout and resize events. They have to be handled before any
        // geometry is measured.
        QApplication::processEvents();
        auto* tab = panel.findChild<KMScreenplayPrintAccessory*>();
        ASSERT_NE(nullptr, tab);
        EXPECT_TRUE(panel.findChild<QTabWidget*>()->isVisible());
        const QRect area = panel.screen()->availableGeometry();
        EXPECT_TRUE(area.contains(panel.frameGeometry()))
            << panel.frameGeometry().height() << " in " << area.height();
        auto* buttons = panel.findChild<QDialogButtonBox*>();
        ASSERT_NE(nullptr, buttons);
        QPushButton* print = buttons->button(QDialogButtonBox::Ok);
        ASSERT_NE(nullptr, print);
        EXPECT_TRUE(print->isVisible());
        // Put into screen coordinates, as the available area is, by mapping the button's top left
        // corner and keeping its size.
        const QRect printOnScreen(print->mapToGlobal(QPoint(0, 0)), print->size());
        EXPECT_TRUE(area.contains(printOnScreen));
        // Being on the screen is not enough: a button reaching past the dialog's own edge would be
        // cut off.
        EXPECT_TRUE(panel.rect().contains(QRect(print->mapTo(&panel, QPoint(0, 0)), print->size())));
        panel.reject();
    });
    EXPECT_FALSE(dialog.DoModal(settings.spec));
    EXPECT_TRUE(answered);
}

}  // namespace
