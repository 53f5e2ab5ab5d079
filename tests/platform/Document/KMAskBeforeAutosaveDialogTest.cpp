// The Linux question window of automatic saving: texts, check-box rules and answers.
#include "platform/Document/KMAskBeforeAutosaveDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "Common/Document/KVAskBeforeAutosaveDialog.h"
#include "Common/Document/KVAutoSaveDialogFactory.h"
#include "platform/Document/KMAutoSaveServices.h"

namespace {

// Acts on the next modal window once it is up.
void WhenModal(std::function<void(QWidget&)> act) {
    // The caller is about to block in the window's own event loop, so the action is queued
    // beforehand and runs from a timer inside that loop. The timer has no parent and therefore has
    // to dispose of itself.
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        QWidget* modal = QApplication::activeModalWidget();
        // Ticks come every 10 ms. Without a modal window the first 499 ticks return here and the
        // 500th falls through, so after about five seconds the timer goes away without calling the
        // action.
        if (!modal && ++*tries < 500) return;
        // Stopped before the action, so an event loop that the action might start cannot run it a
        // second time. deleteLater is needed because the timer is still emitting the signal that
        // runs this code.
        timer->stop();
        timer->deleteLater();
        if (modal) act(*modal);
    });
    timer->start(10);
}

TEST(KMAskBeforeAutosaveDialogTest, TextsGoIntoTheWindow) {
    KMAskBeforeAutosaveDialog titled("Save \"A\"?", "Automatic Save", "Save All");
    EXPECT_EQ(QString("Automatic Save"), titled.GetWindow().windowTitle());
    EXPECT_EQ(QString("Save \"A\"?"), titled.GetMessageLabel().text());
    EXPECT_EQ(QString("Save All"), titled.GetSaveButton().text());

    KMAskBeforeAutosaveDialog plain("M", "T", "");
    EXPECT_EQ(QString("Save"), plain.GetSaveButton().text());  // the window's own title stays
}

TEST(KMAskBeforeAutosaveDialogTest, TurnOffDisablesDontAskAgainWhileTicked) {
    KMAskBeforeAutosaveDialog dialog("M", "T", "");
    dialog.GetDontAskAgainBox().setChecked(true);
    EXPECT_TRUE(dialog.GetDontAskAgain());
    dialog.GetTurnOffBox().setChecked(true);
    EXPECT_TRUE(dialog.GetTurnAutoSaveOff());
    // setChecked works on a disabled box too, so the enabled state needs checks of its own, once
    // while the other box is ticked and once after.
    EXPECT_FALSE(dialog.GetDontAskAgainBox().isEnabled());
    dialog.GetTurnOffBox().setChecked(false);
    EXPECT_FALSE(dialog.GetTurnAutoSaveOff());
    EXPECT_TRUE(dialog.GetDontAskAgainBox().isEnabled());
    dialog.GetDontAskAgainBox().setChecked(false);
    EXPECT_FALSE(dialog.GetDontAskAgain());
}

TEST(KMAskBeforeAutosaveDialogTest, SaveButtonAnswersTwoOtherButtonThree) {
    struct Case {
        bool save;
        int expected;
    };
    for (const Case& c : {Case{true, 2}, Case{false, 3}}) {
        KMAskBeforeAutosaveDialog dialog("M", "T", "");
        QPushButton* button = c.save ? &dialog.GetSaveButton() : &dialog.GetDontSaveButton();
        QCheckBox* turnOff = &dialog.GetTurnOffBox();
        // The box is clicked first because the button ends the modal loop. The pointers lead into
        // the dialog, which outlives DoModal.
        WhenModal([button, turnOff](QWidget&) {
            turnOff->click();
            button->click();
        });
        EXPECT_EQ(c.expected, dialog.DoModal());
        EXPECT_TRUE(dialog.GetTurnAutoSaveOff());  // readable whatever the button
    }
}

TEST(KMAskBeforeAutosaveDialogTest, FactoryMakesTheQtWindow) {
    KMPlatform::InstallAutoSaveServices();
    KVAutoSaveDialogFactory::Reset();
    {
        // The inner scope destroys the dialog, and the window it uses, before the last Reset.
        KVAskBeforeAutosaveDialog dialog("Message", "Title", "");
        auto* window = dynamic_cast<KMAskBeforeAutosaveDialog*>(dialog.GetImp());
        // A window of another class makes the cast null, and the ASSERT then leaves the test
        // before the pointer is used.
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(QString("Title"), window->GetWindow().windowTitle());
        EXPECT_EQ(QString("Message"), window->GetMessageLabel().text());
    }
    KVAutoSaveDialogFactory::Reset();
}

TEST(KMAskBeforeAutosaveDialogTest, HostSeesModalWindows) {
    KMAutoSaveHost host;
    EXPECT_FALSE(host.HasModalWindow());
    EXPECT_FALSE(host.IsMouseButtonDown());
    KMAskBeforeAutosaveDialog dialog("M", "T", "");
    bool modalSeen = false;
    WhenModal([&](QWidget&) {
        // Read inside the modal loop, since the window is no longer modal once DoModal has
        // returned.
        modalSeen = host.HasModalWindow();
        dialog.GetDontSaveButton().click();
    });
    dialog.DoModal();
    EXPECT_TRUE(modalSeen);
}

}  // namespace
