// The window titles of the program's dialogs: each alert and question names the application or
// itself, and a dialog shown without any title gets the application's name.
#include "platform/UI/KMDialogTitle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QProgressDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/UI/KVDialogUtils.h"
#include "platform/Document/KMAskBeforeAutosaveDialog.h"
#include "platform/UI/KMMessageBox.h"
#include "platform/UI/KMProgressDialog.h"
#include "platform/UI/KMStringDialog.h"

namespace {

// Before, an alert took the program file's name and these dialogs an empty title, which the
// window manager showed as nothing.
TEST(KMDialogTitleTest, EveryAlertAndQuestionHasATitle) {
    struct Case {
        const char* what;
        std::function<QString()> titleShown;
        QString expected;
    };
    const std::vector<Case> cases{
        {"alert",
         [] {
             KVAlertRequest request;
             request.message = "The file could not be read.";
             return KMMessageBox::Create(request)->windowTitle();
         },
         QStringLiteral("Korvel")},
        {"question without a title",
         [] {
             KVStringQuestion question;
             question.prompt = "Name:";
             return KMStringDialog(question).windowTitle();
         },
         QStringLiteral("Korvel")},
        {"question with a title",
         [] {
             KVStringQuestion question;
             question.prompt = "Pages:";
             question.title = "Target Length";
             return KMStringDialog(question).windowTitle();
         },
         QStringLiteral("Target Length")},
        {"automatic-save question without a title text",
         [] { return KMAskBeforeAutosaveDialog("Save \"A\"?", "", "").GetWindow().windowTitle(); },
         QStringLiteral("Korvel")},
        {"automatic-save question",
         [] { return KMAskBeforeAutosaveDialog("Save?", "Automatic Save", "").GetWindow().windowTitle(); },
         QStringLiteral("Automatic Save")},
        {"progress without a title",
         [] {
             return KMProgressDialog("", KVDialogFactory::ProgressModality::kModeless,
                                     std::function<void()>())
                 .GetWidget()
                 ->windowTitle();
         },
         QStringLiteral("Korvel")},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, c.titleShown()) << c.what;
}

TEST(KMDialogTitleTest, ADialogShownWithoutATitleTakesTheApplicationsName) {
    KMDialogTitle::InstallFallback();
    KMDialogTitle::InstallFallback();  // a second install adds nothing
    QDialog untitled;
    QMessageBox titled(QMessageBox::Information, QStringLiteral("Print"), QStringLiteral("Done."));
    untitled.show();
    titled.show();
    EXPECT_EQ(QStringLiteral("Korvel"), untitled.windowTitle());
    EXPECT_EQ(QStringLiteral("Print"), titled.windowTitle());
    // A window that is not a dialog keeps its empty title (the document windows name themselves).
    QWidget window;
    window.show();
    EXPECT_TRUE(window.windowTitle().isEmpty());
}

}  // namespace
