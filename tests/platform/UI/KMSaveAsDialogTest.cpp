// The save panels of the Save As and Export flows, driven through Qt's own file dialog: the format
// choice, the file-name guard, the one-time export notice and the plain "Save As" panel.
#include "platform/UI/KMSaveAsDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Document/KVDocument.h"
#include "Common/Document/KVNullPlatformDocument.h"
#include "Common/Document/KVSaveAsFormat.h"
#include "Common/Document/KVSaveAsFormatImp.h"
#include "Common/Document/KVSaveAsFormatPrompt.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/UI/KVDialogUtils.h"
#include "platform/App/KMPlatform.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "platform/UI/KMSaveAsViewController.h"
#include "platform/UI/KMSavePanel.h"
#include "platform/UI/NoSlashDelegate1.h"
#include "tests/platform/KMTestUserHome.h"
#include "tests/support/KVModalAnswer.h"
#include "tests/support/KVTestSupport.h"

namespace {

// What a format was asked to save.
struct SaveCall {
    // The format's description, which tells the tests which of the document's formats was asked to
    // save.
    std::string description;
    std::string path;
    // The bool that reached Save; the first test passes true to RunModal and expects to find it
    // here.
    bool flag = false;
};

// A format that records its saves, or throws when told to.
class RecordingFormat : public KVSaveAsFormatImp {
public:
    // The list of calls is kept by reference, because GetSaveAsFormat makes a new format for each
    // request and the records must outlive it. The throws flag is copied, so a test has to set it
    // on the document before the dialog asks for the format.
    RecordingFormat(std::string extension, std::string description, std::vector<SaveCall>& calls, bool throws)
        : mExtension(std::move(extension)),
          mDescription(std::move(description)),
          mCalls(calls),
          mThrows(throws) {}
    std::string GetExtension() const override { return mExtension; }
    std::string GetDescription() const override { return mDescription; }
    void Save(KVDocument&, const KVFileSpec& target, bool flag) override {
        // Throwing comes before recording, so a failed save leaves no entry in the list.
        if (mThrows) throw KVException("The disk is full", 0);
        mCalls.push_back({mDescription, target.GetPath(), flag});
    }

private:
    std::string mExtension;
    std::string mDescription;
    // Owned by the document, which must therefore outlive the format.
    std::vector<SaveCall>& mCalls;
    bool mThrows;
};

// A platform document that only has a window title.
class TitledPlatformDocument : public KVNullPlatformDocument {
public:
    // Reads the title at each call, so a test can change it between two dialogs on the same
    // document.
    std::string GetWindowTitle(int) override { return title; }
    std::string title;
};

// A document with the formats Script (kvx), Text (txt) and HTML (html), found by description.
class ThreeFormatDocument : public KVDocument {
public:
    explicit ThreeFormatDocument(KVPlatformDocument* platform) : KVDocument(platform) {}
    void Read(KVIStream&) override {}
    void Write(KVOStream&) override {}
    int GetPageCount() override { return 1; }
    // The match is exact and on the description: "Text" finds the txt format, while "txt" finds
    // nothing and goes on to the base class.
    KVSaveAsFormat GetSaveAsFormat(const std::string& description) override {
        for (const auto& [extension, name] : kFormats)
            if (name == description)
                return KVSaveAsFormat(std::make_unique<RecordingFormat>(extension, name, calls, throws));
        return KVDocument::GetSaveAsFormat(description);
    }

    // The order matters to the tests: the popup opens on index 0 (Script, kvx), and index 1 is
    // Text. ThreeFormats fills its request from this same list.
    static inline const std::vector<std::pair<std::string, std::string>> kFormats{
        {"kvx", "Script"}, {"txt", "Text"}, {"html", "HTML"}};
    std::vector<SaveCall> calls;
    bool throws = false;
};

// One alert as the presenter was given it.
struct Alerted {
    std::string message;
    std::string informativeText;
};

// Gives each test its own folders, preferences, document and alert presenter, so that no test sees
// the saves or stored notices of another.
class KMSaveAsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMPlatform::Install();
        // Preferences live in a file inside this test's own folder, so a notice one test marks as
        // shown is still unseen in the next.
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(mHome.File("settings.ini")));
        // Alerts are recorded and answered at once with alertAnswer instead of waiting for a user.
        // The lambda holds the fixture, so TearDown has to put the previous presenter back before
        // the fixture goes.
        mPreviousPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            alerts.push_back({request.message, request.informativeText});
            return alertAnswer;
        });
        // The list is read when the delegate asks for it, so a test may fill openPaths after
        // SetUp. This lambda holds the fixture too and is cleared in TearDown.
        NoSlashDelegate1::SetOpenDocumentPaths([this] { return openPaths; });
        platform.title = "Act One";
    }
    void TearDown() override {
        NoSlashDelegate1::SetOpenDocumentPaths({});
        KVDialogUtils::SetPresenter(mPreviousPresenter);
        KVPreferencesFactory::Reset();
    }

    // A request whose descriptions and extensions are parallel lists: entry 1 of both is Text with
    // txt. It sets no default name.
    KVDocumentSaveAsDialog::Request ThreeFormats() {
        KVDocumentSaveAsDialog::Request request;
        request.document = &document;
        for (const auto& [extension, name] : ThreeFormatDocument::kFormats) {
            request.descriptions.push_back(name);
            request.extensions.push_back(extension);
        }
        request.title = "Export";
        return request;
    }
    std::string InFolder(const std::string& name) const { return (mFolder.Path() / name).string(); }

    kvtest::TempDir mHome;
    // Declared after mHome because it is initialised from its path; members are built in
    // declaration order.
    kvtest::ScopedUserHome mUserHome{mHome.Path()};
    kvtest::TempDir mFolder;
    KVDialogUtils::Presenter mPreviousPresenter;
    TitledPlatformDocument platform;
    // Takes the address of platform, so it stays declared after it and is destroyed before it.
    ThreeFormatDocument document{&platform};
    std::vector<Alerted> alerts;
    // What the presenter returns for an alert. For the replace question 0 means replace; 1 keeps
    // the panel open.
    int alertAnswer = 0;
    std::vector<std::string> openPaths;
};

// Finds the field by the object name Qt gives it in its own widget-based file dialog; a native
// system dialog has no such child.
QLineEdit& NameField(QFileDialog& panel) {
    auto* field = panel.findChild<QLineEdit*>("fileNameEdit");
    EXPECT_NE(nullptr, field);
    return *field;
}

QComboBox& FormatPopup(QFileDialog& panel) {
    auto* popup = panel.findChild<QComboBox*>("fileTypeCombo");
    EXPECT_NE(nullptr, popup);
    return *popup;
}

std::vector<std::string> ItemsOf(const QComboBox& popup) {
    std::vector<std::string> items;
    for (int i = 0; i < popup.count(); ++i) items.push_back(popup.itemText(i).toStdString());
    return items;
}

// Types the name (a full path or one relative to the panel's folder) and presses Save.
void Confirm(QFileDialog& panel, const std::string& name) {
    NameField(panel).setText(QString::fromStdString(name));
    // accept is protected in QFileDialog, so it is called by name. On the same thread the call is
    // direct: when it returns, the panel has either closed or refused, and the tests can check
    // isVisible straight away.
    QMetaObject::invokeMethod(&panel, "accept");
}

TEST_F(KMSaveAsDialogTest, ThePopupShowsTheDescriptionsAndTheChosenOneSavesWithItsExtension) {
    KMSaveAsDialog dialog(ThreeFormats());
    std::vector<std::string> items;
    std::string requiredAtFirst, requiredAfterChoice, title;
    // The answer is set up before RunModal, which does not return until the panel is closed; the
    // lambda runs while the panel is open.
    kvtest::AnswerNextModal<QFileDialog>([&](QFileDialog& panel) {
        title = panel.windowTitle().toStdString();
        QComboBox& popup = FormatPopup(panel);
        items = ItemsOf(popup);
        requiredAtFirst = panel.defaultSuffix().toStdString();
        // A key press moves from Script to Text and emits the activated signals, as a user's
        // choice does; setCurrentIndex alone would not.
        QTest::keyClick(&popup, Qt::Key_Down);
        requiredAfterChoice = panel.defaultSuffix().toStdString();
        // The name has no extension, so the suffix of the chosen format is added: Scene becomes
        // Scene.txt.
        Confirm(panel, InFolder("Scene"));
    });
    EXPECT_TRUE(dialog.RunModal(true));
    EXPECT_EQ("Export", title);
    EXPECT_EQ((std::vector<std::string>{"Script", "Text", "HTML"}), items);
    EXPECT_EQ("kvx", requiredAtFirst);
    EXPECT_EQ("txt", requiredAfterChoice);
    // The document is asked by the description, not by the extension.
    ASSERT_EQ(1u, document.calls.size());
    EXPECT_EQ("Text", document.calls[0].description);
    EXPECT_EQ(InFolder("Scene.txt"), document.calls[0].path);
    EXPECT_TRUE(document.calls[0].flag);
    EXPECT_EQ("Text", dialog.GetSelectedFormat());
}

TEST_F(KMSaveAsDialogTest, CancellingSavesNothing) {
    KMSaveAsDialog dialog(ThreeFormats());
    kvtest::AnswerNextModal<QFileDialog>([](QFileDialog& panel) { panel.reject(); });
    EXPECT_FALSE(dialog.RunModal(false));
    EXPECT_TRUE(document.calls.empty());
    EXPECT_TRUE(dialog.GetChosenFile().IsEmpty());
}

TEST_F(KMSaveAsDialogTest, AFormatThatThrowsMakesTheSaveFail) {
    document.throws = true;
    KMSaveAsDialog dialog(ThreeFormats());
    kvtest::AnswerNextModal<QFileDialog>([&](QFileDialog& panel) { Confirm(panel, InFolder("Scene")); });
    // The format's exception does not leave RunModal; it comes back as false.
    EXPECT_FALSE(dialog.RunModal(false));
}

// Before, a format name the document did not know saved nothing and still answered saved.
TEST_F(KMSaveAsDialogTest, AFormatTheDocumentDoesNotHaveSavesNothingAndSaysSo) {
    KVDocumentSaveAsDialog::Request request = ThreeFormats();
    // Leaves two descriptions against three extensions, so the lists can no longer be paired by
    // index.
    request.descriptions.pop_back();
    KMSaveAsDialog dialog(request);
    std::vector<std::string> items;
    kvtest::AnswerNextModal<QFileDialog>([&](QFileDialog& panel) {
        items = ItemsOf(FormatPopup(panel));
        Confirm(panel, InFolder("Scene.txt"));
    });
    EXPECT_FALSE(dialog.RunModal(false));
    // Lists of different lengths: no format entries, the panel still limits the extensions.
    EXPECT_EQ((std::vector<std::string>{"*.kvx *.txt *.html"}), items);
    EXPECT_EQ("", dialog.GetSelectedFormat());
    EXPECT_TRUE(document.calls.empty());
}

TEST_F(KMSaveAsDialogTest, TheFirstSaveInAFormatStoresThatItsNoticeWasShown) {
    const std::string key = KVSaveAsFormatPrompt::GetPreferenceKey("Text");
    EXPECT_EQ("Show Export To Text", key);
    EXPECT_FALSE(KVPreferences().HasValue(key));
    KMSaveAsDialog dialog(ThreeFormats());
    kvtest::AnswerNextModal<QFileDialog>([&](QFileDialog& panel) {
        FormatPopup(panel).setCurrentIndex(1);
        // Changing the index from code does not emit textActivated, so it is emitted by hand to
        // stand for the user's choice.
        emit FormatPopup(panel).textActivated(FormatPopup(panel).currentText());
        Confirm(panel, InFolder("Scene"));
    });
    ASSERT_TRUE(dialog.RunModal(false));
    // Starts as true, so that false below can only have come from the stored value.
    bool show = true;
    KVPreferences().GetBool(key, show);
    EXPECT_TRUE(KVPreferences().HasValue(key));
    EXPECT_FALSE(show);
    // The notice is kept per format: saving as Text leaves the one for Script still to be shown.
    EXPECT_FALSE(KVPreferences().HasValue(KVSaveAsFormatPrompt::GetPreferenceKey("Script")));
}

TEST_F(KMSaveAsDialogTest, TheNameFieldHoldsTheDefaultNameElseTheWindowTitle) {
    struct Case {
        std::string windowTitle;
        std::string defaultName;
        std::string shown;
    };
    for (const Case& c :
         {Case{"", "", ""}, Case{"Act One", "", "Act One"}, Case{"Act One", "Pages", "Pages"}}) {
        platform.title = c.windowTitle;
        KVDocumentSaveAsDialog::Request request = ThreeFormats();
        request.defaultName = c.defaultName;
        KMSaveAsDialog dialog(request);
        // The first case expects an empty field, so an empty start value would pass even if the
        // panel never opened.
        std::string shown = "not shown";
        kvtest::AnswerNextModal<QFileDialog>([&](QFileDialog& panel) {
            shown = NameField(panel).text().toStdString();
            panel.reject();
        });
        EXPECT_FALSE(dialog.RunModal(false));
        EXPECT_EQ(c.shown, shown) << c.windowTitle << "/" << c.defaultName;
    }
}

TEST_F(KMSaveAsDialogTest, RefusedNamesKeepThePanelOpenAfterTheirAlert) {
    const std::string open = InFolder("Open.kvx");
    std::ofstream(open) << "open";
    // The file is both open and on disk, yet each case expects exactly one alert: the
    // open-document refusal comes instead of the replace question.
    openPaths = {open};
    struct Case {
        std::string typed;
        std::string message;
        std::string informativeText;
    };
    const std::string openMessage = "The document \"Open.kvx\" is open and cannot be replaced.";
    const std::string advice = KVStrings::Core::kSaveFileIsOpenAdvice.GetString();
    const std::vector<Case> cases{
        {InFolder("Act:One"), KVStrings::Core::kSaveNameHasColon.GetString(), ""},
        {InFolder("Open.kvx"), openMessage, advice},
        // The same file after standardisation, and after the required extension is added.
        {(mFolder.Path() / "sub" / ".." / "." / "Open.kvx").string(), openMessage, advice},
        {InFolder("Open"), openMessage, advice},
    };
    // The folder must exist for the path that goes through sub and back to lead to Open.kvx.
    std::filesystem::create_directory(mFolder.Path() / "sub");
    for (const Case& c : cases) {
        alerts.clear();
        KMSaveAsDialog dialog(ThreeFormats());
        bool stayedOpen = false;
        kvtest::AnswerNextModal<QFileDialog>([&](QFileDialog& panel) {
            Confirm(panel, c.typed);
            stayedOpen = panel.isVisible();
            // A refused name leaves the panel running, so it has to be closed here for RunModal to
            // return.
            panel.reject();
        });
        EXPECT_FALSE(dialog.RunModal(false)) << c.typed;
        EXPECT_TRUE(stayedOpen) << c.typed;
        ASSERT_EQ(1u, alerts.size()) << c.typed;
        EXPECT_EQ(c.message, alerts[0].message);
        EXPECT_EQ(c.informativeText, alerts[0].informativeText);
        EXPECT_TRUE(document.calls.empty());
    }
    // The colon case compares the alert with this same string and would not notice a wrong text;
    // this checks that the message really shows the character.
    EXPECT_NE(std::string::npos, KVStrings::Core::kSaveNameHasColon.GetString().find(':'));
}

TEST_F(KMSaveAsDialogTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    std::ofstream(InFolder("Scene.kvx")) << "old";
    // The refusal runs first and the agreement second, on one document whose calls are not cleared
    // in between, so the single call expected at the end belongs to the second round.
    for (const int answer : {1, 0}) {
        alerts.clear();
        alertAnswer = answer;
        KMSaveAsDialog dialog(ThreeFormats());
        bool stayedOpen = false;
        kvtest::AnswerNextModal<QFileDialog>([&](QFileDialog& panel) {
            Confirm(panel, InFolder("Scene"));
            stayedOpen = panel.isVisible();
            // When the user agrees, accept has already closed the panel; only the refused round
            // still needs closing.
            if (stayedOpen) panel.reject();
        });
        EXPECT_EQ(answer == 0, dialog.RunModal(false));
        EXPECT_EQ(answer != 0, stayedOpen);
        ASSERT_EQ(1u, alerts.size());
        EXPECT_EQ("\"Scene.kvx\" already exists. Do you want to replace it?", alerts[0].message);
    }
    ASSERT_EQ(1u, document.calls.size());
    EXPECT_EQ(InFolder("Scene.kvx"), document.calls[0].path);
}

}  // namespace
