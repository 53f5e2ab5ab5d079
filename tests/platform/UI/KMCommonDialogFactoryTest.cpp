// The common dialog factory's dialogs: the plain "Save As" panel and its names, the open panel's
// types, the document save panel it installs for the documents, the print and progress dialogs
// and the withdrawn operation.
#include "platform/UI/KMCommonDialogFactory.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QProgressDialog>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Document/KVDocument.h"
#include "Common/Document/KVDocumentSaveAsDialog.h"
#include "Common/Document/KVNullPlatformDocument.h"
#include "Common/Print/KVPrintDialog.h"
#include "Common/UI/KVChooseDialog.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVGenericSaveAsDialog.h"
#include "Common/UI/KVProgressDialog.h"
#include "platform/App/KMPlatform.h"
#include "platform/UI/KMChooseDialog.h"
#include "platform/UI/KMGenericPrintDialog.h"
#include "platform/UI/KMGenericSaveAsDialog.h"
#include "platform/UI/KMProgressDialog.h"
#include "platform/UI/KMSaveAsDialog.h"
#include "platform/UI/NoSlashDelegate1.h"
#include "tests/support/KVModalAnswer.h"
#include "tests/support/KVTestSupport.h"

namespace {

// The smallest concrete document: reading and writing do nothing and it reports one page, which is
// enough for the save and print dialogs to be made for it.
class EmptyDocument : public KVDocument {
public:
    using KVDocument::KVDocument;
    void Read(KVIStream&) override {}
    void Write(KVOStream&) override {}
    int GetPageCount() override { return 1; }
};

// Each test has its own factory and temporary folder, but what SetUp and Install put in place is
// shared by the whole process, so TearDown has to take it back.
class KMCommonDialogFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMPlatform::Install();
        // An empty list keeps the tests independent of whatever documents the process has open.
        NoSlashDelegate1::SetOpenDocumentPaths([] { return std::vector<std::string>(); });
    }
    void TearDown() override {
        NoSlashDelegate1::SetOpenDocumentPaths({});
        // One test installs a factory for the whole process. Dropping the maker and the singleton
        // keeps it from reaching the tests that run later.
        KVDocumentSaveAsDialog::SetMaker({});
        KVAbstractSingleton<KVCommonDialogFactory>::Reset();
    }
    std::string InFolder(const std::string& name) const { return (mFolder.Path() / name).string(); }

    KMCommonDialogFactory factory;
    kvtest::TempDir mFolder;
};

TEST_F(KMCommonDialogFactoryTest, ThePlainSaveAsPanelIsTitledSaveAsAndShowsTheName) {
    std::unique_ptr<KVGenericSaveAsDialog> dialog = factory.CreateGenericSaveAsDialog("Beat Board");
    std::string title, name;
    // The answer has to be armed before DoModal, which blocks until the panel closes. The lambda
    // may write to the locals by reference because it runs inside that call.
    kvtest::AnswerNextModal<QFileDialog>([&](QFileDialog& panel) {
        title = panel.windowTitle().toStdString();
        name = panel.findChild<QLineEdit*>("fileNameEdit")->text().toStdString();
        panel.reject();
    });
    EXPECT_FALSE(dialog->DoModal());
    EXPECT_EQ("Save As", title);
    EXPECT_EQ("Beat Board", name);
    // A cancelled panel leaves no file, and asking with an extension must keep it empty instead of
    // making a file called just ".pdf".
    EXPECT_TRUE(dialog->GetFileSpec().IsEmpty());
    EXPECT_TRUE(dialog->GetFileSpecWithExtension("pdf").IsEmpty());
}

TEST_F(KMCommonDialogFactoryTest, TheNameWithAnExtensionGetsItUnlessItEndsWithIt) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // The ending is compared with its case, so "Scene.TXT" does not count as ending in ".txt" and
    // becomes "Scene.TXT.txt". A name that is nothing but the extension still gets one: ".txt"
    // becomes ".txt.txt".
    for (const Case& c : {Case{"Scene", "Scene.txt"}, Case{"Scene.txt", "Scene.txt"},
                          Case{"Scene.TXT", "Scene.TXT.txt"}, Case{".txt", ".txt.txt"}}) {
        std::unique_ptr<KVGenericSaveAsDialog> dialog =
            factory.CreateGenericSaveAsDialogWithExtension(c.name, "txt");
        // The default name is read through the platform class, hence the cast. The assertion after
        // it stops the test before a null pointer is used.
        auto* generic = dynamic_cast<KMGenericSaveAsDialog*>(dialog.get());
        ASSERT_NE(nullptr, generic);
        EXPECT_EQ(c.expected, generic->GetDefaultName()) << c.name;
    }
}

TEST_F(KMCommonDialogFactoryTest, TheChosenFileGetsTheExtensionAskedForCaseSensitively) {
    struct Case {
        const char* typed;
        const char* expected;
    };
    // Only the exact ending "kvx" is left alone: "Pages.kvx" stays, while "Pages.KVX" and "Pages"
    // both get ".kvx" added.
    for (const Case& c :
         {Case{"Pages.KVX", "Pages.KVX.kvx"}, Case{"Pages.kvx", "Pages.kvx"}, Case{"Pages", "Pages.kvx"}}) {
        std::unique_ptr<KVGenericSaveAsDialog> dialog = factory.CreateGenericSaveAsDialog("");
        kvtest::AnswerNextModal<QFileDialog>([&](QFileDialog& panel) {
            // A full path in the name field sends the choice to the temporary folder, whatever
            // directory the panel opened in.
            panel.findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(InFolder(c.typed)));
            // QFileDialog::accept is protected, so it is called by name through the meta-object
            // system.
            QMetaObject::invokeMethod(&panel, "accept");
        });
        ASSERT_TRUE(dialog->DoModal()) << c.typed;
        // The plain getter answers the path just as typed; the extension is added only in the
        // answer of GetFileSpecWithExtension, and the stored choice does not change.
        EXPECT_EQ(InFolder(c.typed), dialog->GetFileSpec().GetPath());
        EXPECT_EQ(InFolder(c.expected), dialog->GetFileSpecWithExtension("kvx").GetPath());
    }
}

TEST_F(KMCommonDialogFactoryTest, TheOpenPanelOffersTheDocumentTypesUnlessGivenOthers) {
    struct Case {
        std::vector<std::string> given;
        std::vector<std::string> offered;
    };
    // An empty list stands for the call without types, which offers "kvx" and "kvxt". Types that
    // are given replace this pair and are not added to it.
    for (const Case& c : {Case{{}, {"kvx", "kvxt"}}, Case{{"txt", "rtf"}, {"txt", "rtf"}}}) {
        std::unique_ptr<KVChooseDialog> dialog =
            c.given.empty() ? factory.CreateChooseDialog("Choose File", "Import")
                            : factory.CreateChooseDialogWithTypes("Choose File", "Import", c.given);
        auto* choose = dynamic_cast<KMChooseDialog*>(dialog.get());
        ASSERT_NE(nullptr, choose);
        EXPECT_EQ(c.offered, choose->GetOfferedTypes());
    }
    std::unique_ptr<KVChooseDialog> dialog =
        factory.CreateChooseDialogWithTypes("Choose File", "Import", {"txt", "rtf"});
    QStringList filters;
    QString title;
    kvtest::AnswerNextModal<QFileDialog>([&](QFileDialog& panel) {
        filters = panel.nameFilters();
        title = panel.windowTitle();
        panel.reject();
    });
    EXPECT_FALSE(dialog->DoModal());
    // Both types stand in one filter, parted by a space, so the panel lists files of either kind
    // together. Two filters would make the user switch between them.
    EXPECT_EQ(QStringList{"*.txt *.rtf"}, filters);
    EXPECT_EQ("Choose File", title);
    EXPECT_TRUE(dialog->GetChosenFile().IsEmpty());
}

TEST_F(KMCommonDialogFactoryTest, TheDocumentsSaveAsFlowRunsTheFactorysSavePanel) {
    // The document is not handed a factory, so its SaveAs can reach the Qt panel only through what
    // is installed for the process.
    KMCommonDialogFactory::Install();
    KVNullPlatformDocument platform;
    EmptyDocument document(&platform);
    std::vector<std::string> filters;
    kvtest::AnswerNextModal<QFileDialog>([&](QFileDialog& panel) {
        for (const QString& filter : panel.nameFilters()) filters.push_back(filter.toStdString());
        panel.reject();
    });
    // The rejected panel makes SaveAs answer false, and with an empty first argument the panel
    // carries no name filters.
    EXPECT_FALSE(document.SaveAs({}, "Act One", "Export", true));
    EXPECT_TRUE(filters.empty());
    // The factory is also asked directly, since SaveAs does not reveal which class of dialog it
    // ran.
    std::unique_ptr<KVDocumentSaveAsDialog> dialog =
        factory.CreateSaveAsDialog(document, {"Text"}, {"txt"}, "Export", "");
    EXPECT_NE(nullptr, dynamic_cast<KMSaveAsDialog*>(dialog.get()));
}

TEST_F(KMCommonDialogFactoryTest, EveryDocumentGetsTheGenericPrintDialogWithItsFlagOff) {
    KVNullPlatformDocument platform;
    EmptyDocument document(&platform);
    // A null document is a valid argument and gets the same dialog. The casts give both list
    // elements one type, without which the loop's list could not be deduced.
    for (KVDocument* shown : {static_cast<KVDocument*>(nullptr), static_cast<KVDocument*>(&document)}) {
        std::unique_ptr<KVPrintDialog> dialog = factory.CreatePrintDialog(shown);
        EXPECT_NE(nullptr, dynamic_cast<KMGenericPrintDialog*>(dialog.get()));
        EXPECT_FALSE(dialog->GetFlag());
    }
}

TEST_F(KMCommonDialogFactoryTest, TheWithdrawnOperationThrowsDeprecated) {
    // A try block is used because the text of the exception is checked as well as its type. FAIL
    // returns from the test, so a call that does not throw is reported.
    try {
        factory.WithdrawnOperation();
        FAIL() << "no exception";
    } catch (const std::domain_error& error) {
        EXPECT_STREQ("DEPRECATED", error.what());
    }
}

TEST_F(KMCommonDialogFactoryTest, ProgressWindowsAreShownWithTheirMessageAndModality) {
    struct Case {
        bool modal;
        Qt::WindowModality modality;
    };
    // The two creating calls differ in modality alone: the modal one blocks the whole application,
    // the modeless one blocks no window.
    for (const Case& c : {Case{true, Qt::ApplicationModal}, Case{false, Qt::NonModal}}) {
        std::unique_ptr<KVProgressDialog> dialog =
            c.modal ? factory.CreateModalProgressDialog("Export", "Writing", 0)
                    : factory.CreateModelessProgressDialog("Export", "Writing", 0);
        auto* progress = dynamic_cast<KMProgressDialog*>(dialog.get());
        ASSERT_NE(nullptr, progress);
        EXPECT_EQ("Writing", progress->GetCaption());
        EXPECT_EQ(c.modality, progress->GetWidget()->windowModality());
        // Nothing has called a show method here: creating the progress dialog already puts it on
        // the screen.
        EXPECT_TRUE(progress->GetWidget()->isVisible());
    }
}

}  // namespace
