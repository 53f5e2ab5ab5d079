// The Linux folder chooser: confirmed choices become current, cancelling keeps the start.
#include "platform/UI/KMChooseFolderDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "Common/Document/KVAutoSaveDialogFactory.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/UI/KVChooseDirectoryDialog.h"
#include "platform/App/KMPlatform.h"
#include "platform/Document/KMAutoSaveServices.h"
#include "tests/support/KVTestSupport.h"

namespace {

// Answers the next modal folder chooser once it is up.
void AnswerChooser(std::function<void(QFileDialog&)> answer) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, answer] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!chooser && ++*tries < 500) return;
        timer->stop();
        timer->deleteLater();
        if (chooser) answer(*chooser);
    });
    timer->start(10);
}

class KMChooseFolderDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMPlatform::Install();
        KMPlatform::InstallAutoSaveServices();
        std::filesystem::create_directory(mDir.Path() / "Backups");
    }
    void TearDown() override { KVAutoSaveDialogFactory::Reset(); }

    std::string StartPath() const { return mDir.Path().string(); }
    kvtest::TempDir mDir;
};

TEST_F(KMChooseFolderDialogTest, ChoosesOneFolderStartingInTheCurrentOne) {
    KVChooseDirectoryDialog dialog(KVDirectoryFactory::GetDirectorySpec(StartPath()), "Backup");
    const std::string chosen = (mDir.Path() / "Backups").string();
    bool foldersOnly = false;
    QString shownIn;
    AnswerChooser([&](QFileDialog& chooser) {
        foldersOnly =
            chooser.fileMode() == QFileDialog::Directory && chooser.testOption(QFileDialog::ShowDirsOnly);
        shownIn = chooser.directory().absolutePath();
        // The folder is typed into the name field of the active chooser, as the writer types it.
        // Before, the test picked it with selectFile, which leaves the field alone while the field
        // has the focus: the choice was lost whenever the chooser came up active, as after some
        // earlier tests in the same process.
        chooser.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&chooser));
        QLineEdit* name = chooser.findChild<QLineEdit*>("fileNameEdit");
        if (!name) {
            ADD_FAILURE() << "the chooser has no name field";
            chooser.reject();
            return;
        }
        name->setFocus();
        name->setText(QString::fromStdString(chosen));
        QMetaObject::invokeMethod(&chooser, "accept");
    });
    EXPECT_EQ(0, dialog.DoModal());
    EXPECT_TRUE(foldersOnly);
    EXPECT_EQ(QString::fromStdString(StartPath()), shownIn);
    EXPECT_EQ(chosen + "/", dialog.GetDirectory().GetPath());
}

TEST_F(KMChooseFolderDialogTest, CancellingKeepsTheStartingFolder) {
    KVChooseDirectoryDialog dialog(KVDirectoryFactory::GetDirectorySpec(StartPath()), "Backup");
    AnswerChooser([](QFileDialog& chooser) { chooser.reject(); });
    EXPECT_EQ(1, dialog.DoModal());
    EXPECT_EQ(StartPath() + "/", dialog.GetDirectory().GetPath());
}

}  // namespace
