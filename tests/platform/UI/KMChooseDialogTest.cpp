// The open panel for one existing file, driven shown but not modal: the title and prompt it is
// made with, the types it offers, and its answer for each way the user can leave it.
#include "platform/UI/KMChooseDialog.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/App/KMPlatform.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

class KMChooseDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMPlatform::Install();
        for (const char* name : {"a.kvx", "b.KVXT", "c.txt", "d.rtf", "noextension"})
            std::ofstream(mFolder.File(name)) << "x";
        std::filesystem::create_directory(mFolder.Path() / "folder.kvx");
    }

    // Shows the prepared panel in the folder, types the name and accepts (or, with an empty
    // name, cancels); answers the dialog's answer to the panel's result.
    bool Leave(KMChooseDialog& dialog, const std::string& typed) {
        dialog.PreparePanel();
        QFileDialog& panel = *dialog.GetPanel();
        panel.setDirectory(QString::fromStdString(mFolder.Path().string()));
        panel.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
        if (typed.empty()) {
            panel.reject();
        } else {
            panel.findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(mFolder.File(typed)));
            QMetaObject::invokeMethod(&panel, "accept");
        }
        const int result = panel.isVisible() ? QDialog::Rejected : panel.result();
        panel.hide();
        return dialog.TakeAnswer(result);
    }

    kvtest::TempDir mFolder;
};

TEST_F(KMChooseDialogTest, ThePanelIsMadeWithTheTitleAndPrompt) {
    KMChooseDialog dialog("Choose File", "Import", {});
    ASSERT_NE(nullptr, dialog.GetPanel());
    EXPECT_EQ(QStringLiteral("Choose File"), dialog.GetPanel()->windowTitle());
    EXPECT_EQ(QStringLiteral("Import"), dialog.GetPanel()->labelText(QFileDialog::Accept));
    EXPECT_EQ(QFileDialog::ExistingFile, dialog.GetPanel()->fileMode());
    EXPECT_TRUE(dialog.GetChosenFile().IsEmpty());
}

TEST_F(KMChooseDialogTest, ThePanelOffersTheAllowedTypesElseTheDocumentTypes) {
    struct Case {
        Strings allowed;
        QString filter;
    };
    for (const Case& c :
         {Case{{}, "*.kvx *.kvxt"}, Case{{"txt", "rtf"}, "*.txt *.rtf"}, Case{{"png"}, "*.png"}}) {
        KMChooseDialog dialog("Choose File", "Import", c.allowed);
        dialog.PreparePanel();
        EXPECT_EQ(QStringList{c.filter}, dialog.GetPanel()->nameFilters()) << c.filter.toStdString();
    }
}

TEST_F(KMChooseDialogTest, OnlyAnExistingFileOfAnOfferedTypeIsChosen) {
    struct Case {
        Strings allowed;
        std::string typed;  // empty: the panel is cancelled
        bool chosen;
    };
    const Case cases[] = {
        {{}, "a.kvx", true},
        {{}, "b.KVXT", true},  // the extension's case does not count
        {{}, "c.txt", false},  // typed past the filter
        {{}, "noextension", false},
        {{}, "", false},
        {{"txt", "rtf"}, "c.txt", true},
        {{"txt", "rtf"}, "d.rtf", true},
        {{"txt", "rtf"}, "a.kvx", false},
        {{"txt", "rtf"}, "", false},
    };
    for (const Case& c : cases) {
        KMChooseDialog dialog("Choose File", "Import", c.allowed);
        EXPECT_EQ(c.chosen, Leave(dialog, c.typed)) << c.typed;
        const KVFileSpec file = dialog.GetChosenFile();
        EXPECT_EQ(!c.chosen, file.IsEmpty()) << c.typed;
        if (c.chosen) {
            EXPECT_EQ(mFolder.File(c.typed), file.GetPath()) << c.typed;
        }
    }
}

TEST_F(KMChooseDialogTest, AFolderIsNoFileAndALaterCancelForgetsTheChoice) {
    KMChooseDialog dialog("Choose File", "Import", {});
    // Accepting a folder's name opens the folder; the panel stays up and nothing is chosen.
    EXPECT_FALSE(Leave(dialog, "folder.kvx"));
    EXPECT_TRUE(dialog.GetChosenFile().IsEmpty());
    ASSERT_TRUE(Leave(dialog, "a.kvx"));
    EXPECT_EQ(mFolder.File("a.kvx"), dialog.GetChosenFile().GetPath());
    EXPECT_FALSE(Leave(dialog, ""));
    EXPECT_TRUE(dialog.GetChosenFile().IsEmpty());
}

TEST_F(KMChooseDialogTest, APanelDeletedWithItsParentAnswersNoFile) {
    auto* parent = new QWidget;
    KMChooseDialog dialog("Choose File", "Import", {}, parent);
    delete parent;
    EXPECT_EQ(nullptr, dialog.GetPanel());
    dialog.PreparePanel();
    EXPECT_FALSE(dialog.TakeAnswer(QDialog::Accepted));
    EXPECT_FALSE(dialog.DoModal());
    EXPECT_TRUE(dialog.GetChosenFile().IsEmpty());
}

}  // namespace
