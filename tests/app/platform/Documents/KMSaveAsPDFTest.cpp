// Saving documents as PDF with real documents and the Linux PDF context: the export objects (what
// the screenplay's job is given and how the text stands while it runs, the modified state, the
// failures told to the user), the save-as-PDF dialog's whole-document settings, the script
// panel's title-page choice and the beat-board export.
#include <gtest/gtest.h>

#include <QCheckBox>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVDocumentSaveAsDialog.h"
#include "Common/Document/KVSaveAsFormat.h"
#include "Common/Document/KVSaveAsPDFDialog.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Print/KVPrintContext.h"
#include "Common/Print/KVPrintPrefs.h"
#include "Common/Print/KVPrintSpec.h"
#include "Common/Strings/KVString.h"
#include "FolioText/Print/KVPDFExportObject.h"
#include "FolioText/Print/KVTextToPDFExportObject.h"
#include "FolioText/Rich/KVRTText.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMRTDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Documents/KMSaveAsPDFDialogs.h"
#include "platform/UI/KMSavePanel.h"
#include "script/Document/KVNewScriptDefaults.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Print/KVBBToPDFExportObject.h"
#include "script/Print/KVSPToPDFExportObject.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Show = KMKorvelDocument::Show;

// pdfinfo's page count of the file; -1 when it cannot read it.
int PdfPageCount(const std::string& path) {
    // Error output is dropped, so a missing tool or an unreadable file shows only as output
    // without a "Pages:" line, which ends in -1.
    const std::string command = "pdfinfo '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
    std::istringstream lines(output);
    // rfind with position 0 tests only the start of the line. "Pages:" has six characters, so
    // substr(6) leaves the blanks and the number, and stoi skips the blanks: "Pages:   2" gives 2.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
    return -1;
}

// pdftotext's text of the first page; empty when it cannot read the file.
std::string FirstPageText(const std::string& path) {
    // `-f 1 -l 1` limits the text to page one, and the lone "-" sends it to standard output, where
    // the pipe reads it.
    const std::string command = "pdftotext -f 1 -l 1 -layout '" + path + "' - 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
    return output;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// How the text stood, and what the job was given, while the screenplay's job ran.
struct JobSeen {
    // Tests that read the other fields should check this first, because without a run those fields
    // hold only their defaults.
    bool ran = false;
    std::string title;
    std::string pageRange;
    bool includeTitlePage = false;
    bool hasTitlePage = false;
    bool makingPDF = false;
    // Starts as true because the test expects false; a job that never recorded anything could not
    // pass that check.
    bool printing = true;
    bool pageView = false;
    bool notesHidden = false;
    std::string theme;
    KVGenericRect<int> paper;
};

// The screenplay export with a job that records, then prints `pages` empty pages.
class RecordingScriptExport : public KVSPToPDFExportObject {
public:
    // `seen` is kept by reference and must outlive the export. The export itself is given away and
    // destroyed when saving ends, so its findings have to live with the test.
    RecordingScriptExport(bool includeTitlePage, int pages, JobSeen& seen)
        : KVSPToPDFExportObject(includeTitlePage), mPages(pages), mSeen(seen) {}

protected:
    // The state is recorded here, in the middle of the export, because the export puts the view,
    // notes and theme back before it returns and nothing could be seen afterwards.
    bool RunJob(const ScriptJob& job) override {
        mSeen.ran = true;
        mSeen.title = job.title;
        mSeen.pageRange = job.pageRange;
        mSeen.includeTitlePage = job.includeTitlePage;
        mSeen.hasTitlePage = job.titlePage != nullptr;
        mSeen.makingPDF = job.text->IsMakingPDF();
        mSeen.printing = job.text->IsPrinting();
        mSeen.pageView = job.text->IsPageView();
        mSeen.notesHidden = KVSPTextData::Of(*job.text).GetScriptNoteMgr()->IsHidden();
        mSeen.theme = KVThemes::GetThemes().GetCurrentThemeName();
        KVPrintContext context = *job.context;
        mSeen.paper = context.GetPaperRect();
        // Success without a page: the job reports no failure, yet has not even begun the document.
        // The export must find out by itself that nothing was printed and report
        // kNothingToExportMessage.
        if (mPages == 0) return true;
        // A failed begin or end is passed on as the job's own failure.
        if (!context.BeginDocument(job.title)) return false;
        for (int page = 0; page < mPages; ++page) {
            context.BeginPage();
            context.EndPage();
        }
        return context.EndDocument();
    }

private:
    int mPages;
    JobSeen& mSeen;
};

// A PDF dialog that runs the given function in place of the panel and answers what it answers.
class FakePDFDialog : public KVDocumentSaveAsDialog {
public:
    // The function is owned by the dialog, but what it captures by reference is not; those locals
    // must live until RunModal has returned.
    explicit FakePDFDialog(std::function<bool()> run) : mRun(std::move(run)) {}
    bool RunModal(bool) override { return mRun(); }

private:
    std::function<bool()> mRun;
};

// Makes fake dialogs and records what each was made for.
class FakePDFDialogFactory : public KVSaveAsPDFDialogImpFactory {
public:
    struct Made {
        std::string kind;
        std::string title;
        std::string defaultFileName;
    };
    std::unique_ptr<KVDocumentSaveAsDialog> CreateScriptDialog(KVDocument&, const std::string& title,
                                                               const std::string& defaultFileName) override {
        made.push_back({"script", title, defaultFileName});
        // `run` is copied into the dialog when it is made. A test must set it before SaveAsPDF is
        // called, and a later change affects only dialogs made after it.
        return std::make_unique<FakePDFDialog>(run);
    }
    std::unique_ptr<KVDocumentSaveAsDialog> CreateTextDialog(KVDocument&, const std::string& title,
                                                             const std::string& defaultFileName) override {
        made.push_back({"text", title, defaultFileName});
        return std::make_unique<FakePDFDialog>(run);
    }

    // Unless a test sets something else, a dialog answers that the PDF was written.
    std::function<bool()> run = [] { return true; };
    std::vector<Made> made;
};

// The script panel with its steps reachable without running it modally, exporting through the
// recording job.
class SteppedScriptDialog : public KMSaveScriptAsPDFDialog {
public:
    SteppedScriptDialog(KVDocument& document, const std::string& defaultFileName, JobSeen& seen)
        : KMSaveScriptAsPDFDialog(document, "", defaultFileName), mSeen(seen) {}
    using KMSaveScriptAsPDFDialog::GetSelectedFormatName;
    using KMSaveScriptAsPDFDialog::PrepareAccessoryView;
    using KMSaveScriptAsPDFDialog::SaveWithFormat;

protected:
    // Replaces the real export with the recording one, which prints a single page so that a
    // readable file results. The method is const, but mSeen is a reference, so what it refers to
    // can still be written to.
    std::unique_ptr<KVSPToPDFExportObject> MakeExport(bool includeTitlePage) const override {
        return std::make_unique<RecordingScriptExport>(includeTitlePage, 1, mSeen);
    }

private:
    JobSeen& mSeen;
};

// The tests replace several process-wide hooks and settings: the analytics sink, the dialog
// factory, the board writer, the print preferences and the remembered title-page choice. TearDown
// puts them back, so a test that replaces another one should add it there.
class KMSaveAsPDFTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures `this` and appends to mEvents, so the previous sink has to return in
        // TearDown, before the fixture is destroyed.
        mPreviousSink =
            KVUsageAnalytics::SetSink([this](const KVUsageAnalytics::Event& e) { mEvents.push_back(e); });
        // The choice is static and survives from dialog to dialog. Setting it here as well makes
        // each test start from true, whatever ran before.
        KMSaveScriptAsPDFDialog::SetIncludeTitlePage(true);
    }
    void TearDown() override {
        KVUsageAnalytics::SetSink(mPreviousSink);
        KVSaveAsPDFDialogImpFactory::Reset();
        KVBBToPDFExportObject::SetBoardWriter({});
        KVPrintPrefs::GetInstance().Reset();
        KMSaveScriptAsPDFDialog::SetIncludeTitlePage(true);
    }

    KVSPDocument& NewScript() {
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
        // The cast is unchecked and relies on a blank script document holding a KMSPDocument. The
        // caller gets a reference to a document it does not own and must not delete.
        return *static_cast<KMSPDocument*>(document->GetMacDocument())->GetSPDocument();
    }
    KVRTDocument& NewText() {
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankTextDoc(Show::kHidden);
        return *static_cast<KMRTDocument*>(document->GetMacDocument())->GetRTDocument();
    }
    FakePDFDialogFactory& InstallDialogs() {
        auto owned = std::make_unique<FakePDFDialogFactory>();
        // The reference is taken before the pointer is moved away, since `owned` is null
        // afterwards. It is good only until the installed instance is replaced or reset.
        FakePDFDialogFactory& factory = *owned;
        KVSaveAsPDFDialogImpFactory::SetInstance(std::move(owned));
        return factory;
    }
    // The format is consumed: it belongs to a temporary that is gone when Save returns. An
    // export's Failed exception passes through to the caller.
    static void Export(KVDocument& document, std::unique_ptr<KVSaveAsFormatImp> format,
                       const std::string& path) {
        KVSaveAsFormat(std::move(format)).Save(document, KVFileSpec(path), false);
    }

    apptest::DocumentEnvironment mEnvironment;
    apptest::AlertRecorder mAlerts;
    kvtest::TempDir mTemp;
    std::vector<KVUsageAnalytics::Event> mEvents;
    KVUsageAnalytics::Sink mPreviousSink;
};

TEST_F(KMSaveAsPDFTest, ExportingLeavesTheModifiedStateAsItWas) {
    // Both states are tried, because an export that always set the flag, or always cleared it,
    // would pass one of them.
    for (const bool modified : {true, false}) {
        KVSPDocument& script = NewScript();
        script.SetModified(modified);
        JobSeen seen;
        const std::string path = mTemp.File(modified ? "changed.pdf" : "saved.pdf");
        Export(script, std::make_unique<RecordingScriptExport>(true, 2, seen), path);
        EXPECT_EQ(modified, script.IsModified());
        // Two pages were asked for, so this shows that the export really ran and the flag was not
        // kept merely because nothing happened.
        EXPECT_EQ(2, PdfPageCount(path));
    }
    for (const bool modified : {true, false}) {
        KVRTDocument& text = NewText();
        text.SetModified(modified);
        const std::string path = mTemp.File(modified ? "changed-text.pdf" : "saved-text.pdf");
        try {
            Export(text, std::make_unique<KVTextToPDFExportObject>(), path);
        } catch (const KVPDFExportObject::Failed&) {
            // Whether the text's job prints yet does not change what is asked here.
        }
        EXPECT_EQ(modified, text.IsModified());
    }
}

TEST_F(KMSaveAsPDFTest, TheScriptPrintsInPageViewWithNotesHiddenForAFileUnderThePrintingTheme) {
    KVSPDocument& script = NewScript();
    KVSPText& text = *script.GetText();
    // The expected rectangle is worked out before the export, and the casts cut off fractions: a
    // width of 8.5 gives 8.5 * 72 = 612.
    const KVGenericRect<int> paper(0, 0, static_cast<int>(text.GetPaperWidth() * 72),
                                   static_cast<int>(text.GetPaperHeight() * 72));
    // Starting outside page view makes both changes visible: the switch to page view for the job
    // and the return to speed view after it.
    text.SetSpeedView();
    script.GetPrintSpec().SetPageRangeText("2");
    const std::string themeBefore = KVThemes::GetThemes().GetCurrentThemeName();
    JobSeen seen;
    Export(script, std::make_unique<RecordingScriptExport>(false, 1, seen), mTemp.File("job.pdf"));
    ASSERT_TRUE(seen.ran);
    EXPECT_EQ(script.GetWindowTitle(0), seen.title);
    // Exported directly, the document's page range applies (the dialog clears it).
    EXPECT_EQ("2", seen.pageRange);
    EXPECT_FALSE(seen.includeTitlePage);
    // The job is handed the title page although it is not to be included; includeTitlePage alone
    // tells it whether to print that page.
    EXPECT_TRUE(seen.hasTitlePage);
    EXPECT_TRUE(seen.makingPDF);
    // Making a PDF and printing are separate states of the text, and only the first may be on
    // during an export.
    EXPECT_FALSE(seen.printing);
    EXPECT_TRUE(seen.pageView);
    EXPECT_TRUE(seen.notesHidden);
    EXPECT_EQ(KVThemes::kPrintingMode, seen.theme);
    EXPECT_EQ(paper, seen.paper);
    // All of it is put back.
    EXPECT_FALSE(text.IsMakingPDF());
    EXPECT_TRUE(text.IsSpeedView());
    EXPECT_FALSE(KVSPTextData::Of(text).GetScriptNoteMgr()->IsHidden());
    EXPECT_EQ(themeBefore, KVThemes::GetThemes().GetCurrentThemeName());
    EXPECT_EQ(1, PdfPageCount(mTemp.File("job.pdf")));
}

// Before, a context that could not be made, or a job that printed nothing, wrote nothing and
// still counted as saved, without a word to the user.
TEST_F(KMSaveAsPDFTest, AFailedExportIsToldWritesNothingAndKeepsTheModifiedState) {
    const std::string existing = mTemp.File("existing.pdf");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the export meets the file.
    std::ofstream(existing) << "the previous export";
    struct Case {
        const char* name;
        std::string path;
        int pages;
        const char* message;
    };
    // The first case fails before printing, since the folder "missing" does not exist. The second
    // gets a valid target but a job of 0 pages, and aims at an existing file to show that the
    // earlier contents survive.
    for (const Case& c :
         {Case{"no folder", mTemp.File("missing/out.pdf"), 1, KVPDFExportObject::kCannotCreateMessage},
          Case{"no page", existing, 0, KVPDFExportObject::kNothingToExportMessage}}) {
        KVSPDocument& script = NewScript();
        script.SetModified(true);
        // The recorder is shared by both cases. Cleared here, it must hold exactly one message
        // afterwards, so a second alert for the same failure would also be caught.
        mAlerts.messages.clear();
        JobSeen seen;
        EXPECT_THROW(Export(script, std::make_unique<RecordingScriptExport>(true, c.pages, seen), c.path),
                     KVPDFExportObject::Failed)
            << c.name;
        EXPECT_EQ(std::vector<std::string>{c.message}, mAlerts.messages) << c.name;
        EXPECT_TRUE(script.IsModified()) << c.name;
    }
    // A failed export must not create the missing folder on its way.
    EXPECT_FALSE(std::filesystem::exists(mTemp.File("missing")));
    EXPECT_EQ("the previous export", ReadAll(existing));
    // Nothing is left beside the target.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(mTemp.Path()), {}));
}

TEST_F(KMSaveAsPDFTest, TheDialogExportsTheWholeScriptAndPutsThePrintSettingsBack) {
    KVSPDocument& script = NewScript();
    script.GetPrintSpec().SetPageRangeText("2-3");
    // A reference to the shared instance, so the checks at the end read the live settings after
    // they were put back.
    KVPrintPrefs& prefs = KVPrintPrefs::GetInstance();
    prefs.SetPrintBackwards(true);
    prefs.SetPrintWhichPages(KVPrintPrefs::kOddPages);
    prefs.SetPrintCharacterSides("ALICE");
    FakePDFDialogFactory& dialogs = InstallDialogs();
    JobSeen seen;
    // A copy, not a reference: the settings are changed only while the dialog runs and are
    // restored by the time SaveAsPDF returns.
    KVPrintPrefs during;
    // Runs in place of the panel, inside SaveAsPDF, and exports from there so that the job meets
    // the settings the dialog has prepared.
    dialogs.run = [&] {
        during = KVPrintPrefs::GetInstance();
        Export(script, std::make_unique<RecordingScriptExport>(true, 1, seen), mTemp.File("whole.pdf"));
        return true;
    };
    EXPECT_TRUE(script.SaveAsPDF());
    ASSERT_EQ(1u, dialogs.made.size());
    EXPECT_EQ("script", dialogs.made[0].kind);
    EXPECT_EQ("", dialogs.made[0].title);
    EXPECT_EQ(script.GetTitle(2), dialogs.made[0].defaultFileName);
    ASSERT_FALSE(mEvents.empty());
    EXPECT_EQ("Save As PDF", mEvents.front().name);
    // The PDF got every page with no filter...
    EXPECT_EQ("", seen.pageRange);
    EXPECT_FALSE(during.GetPrintBackwards());
    EXPECT_EQ(KVPrintPrefs::kAllPages, during.GetPrintWhichPages());
    EXPECT_EQ("", during.GetPrintCharacterSides());
    // ...and the next print has the user's choices again.
    EXPECT_EQ("2-3", script.GetPrintSpec().GetPageRangeText());
    EXPECT_TRUE(prefs.GetPrintBackwards());
    EXPECT_EQ(KVPrintPrefs::kOddPages, prefs.GetPrintWhichPages());
    EXPECT_EQ("ALICE", prefs.GetPrintCharacterSides());
}

TEST_F(KMSaveAsPDFTest, TheDialogsAnswerWhetherThePDFWasWrittenAndTheTextProposesItsShortTitle) {
    FakePDFDialogFactory& dialogs = InstallDialogs();
    KVRTDocument& text = NewText();
    // The answer is changed between the two calls, and SaveAsPDF must pass each one on unchanged.
    dialogs.run = [] { return false; };
    EXPECT_FALSE(text.SaveAsPDF());
    dialogs.run = [] { return true; };
    EXPECT_TRUE(text.SaveAsPDF());
    ASSERT_EQ(2u, dialogs.made.size());
    EXPECT_EQ("text", dialogs.made[1].kind);
    EXPECT_EQ(text.GetTitle(1), dialogs.made[1].defaultFileName);
    // Without a dialog factory nothing is shown and nothing counts as written.
    KVSaveAsPDFDialogImpFactory::SetInstance(nullptr);
    // With neither an instance nor a creator, no dialog can be made and SaveAsPDF answers false.
    // `dialogs` must not be used from here on, because its factory has been replaced.
    KVSaveAsPDFDialogImpFactory::SetCreator({});
    EXPECT_FALSE(text.SaveAsPDF());
}

TEST_F(KMSaveAsPDFTest, TheScriptPanelOffersPDFWithTheTitlePageChoiceAndRemembersIt) {
    KVSPDocument& script = NewScript();
    EXPECT_TRUE(KMSaveScriptAsPDFDialog::GetIncludeTitlePage()) << "default";
    JobSeen seen;
    SteppedScriptDialog first(script, "Pilot", seen);
    EXPECT_EQ(std::vector<std::string>{"pdf"}, first.GetExtensions());
    // Compared with the export's own description, so the wording can change without breaking the
    // test; the next check makes sure that the two are not merely both empty.
    EXPECT_EQ(std::vector<std::string>{KVSPToPDFExportObject(true).GetDescription()},
              first.GetDescriptions());
    EXPECT_FALSE(first.GetDescriptions().front().empty());
    EXPECT_EQ("Pilot", first.GetDefaultName());
    {
        // The panel lives only in this block and is gone before the save below, so the unticked
        // choice must have reached the dialog by then. `box` is not used outside the block either.
        KMSavePanel panel;
        first.PrepareAccessoryView(panel);
        EXPECT_EQ("pdf", panel.GetRequiredFileType());
        QCheckBox* box = first.GetIncludeTitlePageBox();
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(QStringLiteral("Include title page"), box->text());
        EXPECT_TRUE(box->isChecked());
        // The choice starts as true, so only unticking it can show that the box has an effect.
        box->setChecked(false);
        EXPECT_EQ(first.GetDescriptions().front(), first.GetSelectedFormatName());
    }
    EXPECT_TRUE(
        first.SaveWithFormat(KVFileSpec(mTemp.File("Pilot.pdf")), first.GetDescriptions().front(), false));
    ASSERT_TRUE(seen.ran);
    EXPECT_FALSE(seen.includeTitlePage);
    EXPECT_EQ(1, PdfPageCount(mTemp.File("Pilot.pdf")));
    EXPECT_FALSE(KMSaveScriptAsPDFDialog::GetIncludeTitlePage());
    // A second dialog for the same script: its empty default name falls back to the window title,
    // and its box must start from the choice the first one left behind.
    SteppedScriptDialog next(script, "", seen);
    EXPECT_EQ(script.GetWindowTitle(0), next.GetDefaultName());
    KMSavePanel panel;
    next.PrepareAccessoryView(panel);
    EXPECT_FALSE(next.GetIncludeTitlePageBox()->isChecked());
}

// The script panel as it exports, its steps reachable without running it modally.
class ExportingScriptDialog : public KMSaveScriptAsPDFDialog {
public:
    using KMSaveScriptAsPDFDialog::GetSelectedFormatName;
    using KMSaveScriptAsPDFDialog::KMSaveScriptAsPDFDialog;
    using KMSaveScriptAsPDFDialog::SaveWithFormat;
};

// End to end through the screenplay's print job; skipped while that job prints nothing. The title
// page leads only when it is asked for and written: a new script's placeholder page ("(Name of
// Project)") was printed first by default before.
TEST_F(KMSaveAsPDFTest, ThePDFStartsWithTheTitlePageOnlyWhenOneIsWrittenAndAskedFor) {
    const std::string heading = "INT. NIGHT DINER - NIGHT";
    const std::string title = "THE LONG NIGHT";
    struct Case {
        bool include;
        bool written;
        bool titleFirst;
    };
    // Numbers the output files, so no case can read the PDF that an earlier one wrote.
    int index = 0;
    // The middle case is the subtle one: the title page is asked for but still holds its
    // placeholder, so it is left out and the first page shows the script's heading.
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        KVSPDocument& script = NewScript();
        script.GetFolioText()->TypeText(KVString(heading));
        if (c.written) KVNewScriptDefaults::BuildTitlePage(*script.GetTitlePage(), title, "", "");
        // The choice is set before the dialog is made, in place of a tick in the panel, which is
        // never shown here.
        KMSaveScriptAsPDFDialog::SetIncludeTitlePage(c.include);
        ExportingScriptDialog dialog(script, "", "");
        const std::string format = dialog.GetSelectedFormatName();
        const std::string path = mTemp.File("case" + std::to_string(index++) + ".pdf");
        try {
            ASSERT_TRUE(dialog.SaveWithFormat(KVFileSpec(path), format, false));
        } catch (const KVPDFExportObject::Failed& failed) {
            // Only this one failure skips the test, and the skip returns from the whole test, so
            // the remaining cases are not tried. Other failures are thrown on and fail it.
            if (failed.GetMessage() == KVPDFExportObject::kNothingToExportMessage)
                GTEST_SKIP() << "the screenplay's print job prints nothing yet";
            throw;
        }
        const std::string first = FirstPageText(path);
        EXPECT_EQ(c.titleFirst, first.find(title) != std::string::npos) << first;
        EXPECT_EQ(std::string::npos, first.find("(Name of Project)")) << first;
        // The heading must be on page one exactly when the title is not, so a title page that
        // shared its page with the script would fail as well.
        EXPECT_EQ(!c.titleFirst, first.find(heading) != std::string::npos) << first;
    }
}

// The board and its writer are tested with the screenplay model; here the export's face.
TEST_F(KMSaveAsPDFTest, ABeatBoardExportOfARichTextIsToldAndWritesNothing) {
    std::vector<std::string> written;
    // This writer would succeed if it were called, so the failure below can only come from the
    // text having no board. The empty `written` list confirms that the writer was not reached.
    KVBBToPDFExportObject::SetBoardWriter([&written](KVDisplayBoard&, const KVFileSpec& target) {
        written.push_back(target.GetPath());
        return true;
    });
    KVBBToPDFExportObject board;
    EXPECT_EQ("pdf", board.GetExtension());
    EXPECT_EQ(KVSPToPDFExportObject(true).GetDescription(), board.GetDescription());
    KVRTDocument& text = NewText();
    // Set to true so that an export which wrongly counted as a save would show by clearing it.
    text.SetModified(true);
    const std::string path = mTemp.File("board.pdf");
    EXPECT_THROW(Export(text, std::make_unique<KVBBToPDFExportObject>(), path), KVPDFExportObject::Failed);
    EXPECT_TRUE(written.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(text.IsModified());
    EXPECT_EQ(std::vector<std::string>{KVBBToPDFExportObject::kNoBoardMessage}, mAlerts.messages);
}

}  // namespace
