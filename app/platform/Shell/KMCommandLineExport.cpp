/*
 * Takes one script from the process arguments to an exported file and an exit status. Begin checks
 * the arguments, silences the dialogs and asks the shared controller for a hidden open; a later
 * turn of the event loop brings ExportOpened, which exports, closes the document and calls Finish.
 * Once the option counts, success and failure alike end in Finish, which puts the dialogs back
 * before the hook hears the status. The permission and the chosen format are process-wide, so they
 * must be set before Begin and Export read them.
 */
#include "app/platform/Shell/KMCommandLineExport.h"

#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>

#include "Common/Core/KVException.h"
#include "Common/Document/KVSaveAsFormat.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Print/KVPrintErrorReporter.h"
#include "Common/UI/KVDialogUtils.h"
#include "app/Shell/KVConversionRequest.h"
#include "app/Shell/KVLaunchFiles.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Shell/KMConsoleOutput.h"
#include "platform/UI/KMProgressDialog.h"
#include "script/Document/KVSPDocument.h"
#include "script/Print/KVSPToPDFExportObject.h"

namespace {

constexpr const char* kUsage =
    "korvel: --export-pdf takes a target and one script: --export-pdf OUT.pdf SCRIPT.kvx\n";

// A local static is made at its first use, so a driver can set it without depending on the order
// in which other statics are initialised.
bool& Allowed() {
    static bool allowed = false;
    return allowed;
}

// The format a driver chose for the export; none: the PDF.
std::optional<KVSaveAsFormat>& ChosenFormat() {
    static std::optional<KVSaveAsFormat> format;
    return format;
}

// Compares addresses only and never looks into the document, so a pointer to one that has since
// been closed may be passed; null answers false.
bool IsOpen(const KMNSDocument* document) {
    const std::vector<KMNSDocument*> open = KMDocumentController::GetShared().GetDocuments();
    return document && std::find(open.begin(), open.end(), document) != open.end();
}

// For the scope of the export: what a failed export would tell in an alert is kept to be printed.
class ReportedFailureScope {
public:
    // The reporter holds a reference to the string, which must therefore outlive this scope.
    explicit ReportedFailureScope(std::string& failure)
        : mReporter(KVPrintErrorReporter::SetReporter([&failure](const std::string& message) {
              // The first message is kept and later ones are dropped.
              if (failure.empty()) failure = message;
          })) {}
    ~ReportedFailureScope() { KVPrintErrorReporter::SetReporter(std::move(mReporter)); }
    ReportedFailureScope(const ReportedFailureScope&) = delete;
    ReportedFailureScope& operator=(const ReportedFailureScope&) = delete;

private:
    KVPrintErrorReporter::Reporter mReporter;
};

}  // namespace

KMCommandLineExport::KMCommandLineExport(Hooks hooks)
    : mHooks(std::move(hooks)), mContext(std::make_unique<QObject>()) {}

KMCommandLineExport::~KMCommandLineExport() {
    RestoreDialogs();
}

void KMCommandLineExport::AllowInThisProcess() {
    Allowed() = true;
}

void KMCommandLineExport::ExportInThisProcessAs(const KVSaveAsFormat& format) {
    ChosenFormat() = format;
}

bool KMCommandLineExport::IsAsked(const std::vector<std::string>& arguments) {
    return Allowed() &&
           std::find(arguments.begin(), arguments.end(), KVLaunchFiles::kExportPdfOption) != arguments.end();
}

KMCommandLineExport::Outcome KMCommandLineExport::Begin(const std::vector<std::string>& arguments) {
    if (!IsAsked(arguments)) return Outcome::kNotAsked;
    const std::optional<std::string> target =
        KVConversionRequest::FolderAfter(arguments, KVLaunchFiles::kExportPdfOption);
    const std::vector<std::string> files = KVLaunchFiles::FromArguments(arguments);
    if (!target || target->empty() || files.size() != 1) {
        Print(kUsage);
        Finish(kFailureStatus);
        return Outcome::kEnded;
    }
    mSource = files.front();
    mTarget = *target;
    // Anything the controller cannot read it would tell in a dialog, and nobody is there to answer.
    const QFileInfo file(QString::fromStdString(mSource));
    if (!file.isFile() || !file.isReadable()) {
        Print("korvel: cannot read " + mSource + "\n");
        Finish(kFailureStatus);
        return Outcome::kEnded;
    }
    // Nobody watches the run: the open's and the export's progress show no dialog, and what the
    // open would tell in an alert (parts of the file left out) is printed, its default answer taken.
    mProgressWasShown = KMProgressDialog::IsShown();
    // The earlier state has to be read before this call, or RestoreDialogs would put back false.
    KMProgressDialog::SetShown(false);
    mHidingProgress = true;
    // The presenter captures this object, so it must be taken down before the object goes; the
    // destructor sees to that if Finish has not.
    mPreviousPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
        std::string line = "korvel: " + mSource + ": " + request.message;
        if (!request.informativeText.empty()) line += " " + request.informativeText;
        Print(line + "\n");
        // The first button always counts, and each further title that is not empty adds one: a
        // request with only a second title gives 2.
        const std::size_t buttons =
            1 + (request.secondButtonTitle.empty() ? 0 : 1) + (request.middleButtonTitle.empty() ? 0 : 1);
        // A negative default becomes 0.
        return std::max(0, request.GetDefaultButton(buttons));
    });
    mAnsweringAlerts = true;
    // The open may wait for one under way; the document then comes to the handler later.
    const QPointer<QObject> context = mContext.get();
    KMDocumentController::GetShared().OpenDocumentWithContentsOfURL(
        mSource, KMDocumentController::Display::kHidden, [this, context](KMNSDocument* document, bool) {
            // The controller still has work of its own on the document: it is exported on the next turn.
            if (context)
                QTimer::singleShot(0, context.data(),
                                   [this, document] { ExportOpened(IsOpen(document) ? document : nullptr); });
        });
    return Outcome::kExporting;
}

void KMCommandLineExport::ExportOpened(KMNSDocument* opened) {
    if (!opened) {
        Print("korvel: cannot open " + mSource + "\n");
        Finish(kFailureStatus);
        return;
    }
    const bool exported = Export(*opened);
    // Closed after a failed export too, and before Finish, whose hook may end the run.
    opened->Close();
    Finish(exported ? 0 : kFailureStatus);
}

bool KMCommandLineExport::Export(KMNSDocument& opened) {
    // The cast gives null for any other kind of document, which leads to the "not a script" line.
    auto* script = dynamic_cast<KMSPDocument*>(opened.GetMacDocument());
    KVSPDocument* text = script ? script->GetSPDocument() : nullptr;
    if (!text) {
        Print("korvel: " + mSource + " is not a script\n");
        return false;
    }
    // Declared outside the block because it is read after the reporter has been put back.
    std::string failure;
    {
        const ReportedFailureScope reported(failure);
        try {
            if (ChosenFormat())
                ChosenFormat()->Save(*text, KVFileSpec(mTarget), false);
            else
                KVSPToPDFExportObject(KVSPToPDFExportObject::IncludesTitlePageByPreference())
                    .Save(*text, KVFileSpec(mTarget), false);
        } catch (const KVException& error) {
            // A reported message wins over the exception's text: after a report of "disk full", a
            // thrown "save failed" is not printed.
            if (failure.empty()) failure = error.GetMessage();
        } catch (const std::exception& error) {
            if (failure.empty()) failure = error.what();
        }
    }
    // Success is judged by the absence of any reason, from the reporter or from an exception.
    if (failure.empty()) return true;
    Print("korvel: " + mTarget + ": " + failure + "\n");
    return false;
}

void KMCommandLineExport::Finish(int status) {
    RestoreDialogs();
    if (mHooks.finish) mHooks.finish(status);
}

// Each flag is cleared once its part is restored, so the destructor's call after Finish changes
// nothing, and a run refused before the dialogs were silenced leaves them alone.
void KMCommandLineExport::RestoreDialogs() {
    if (mHidingProgress) KMProgressDialog::SetShown(mProgressWasShown);
    mHidingProgress = false;
    if (mAnsweringAlerts) KVDialogUtils::SetPresenter(std::move(mPreviousPresenter));
    mAnsweringAlerts = false;
}

void KMCommandLineExport::Print(const std::string& line) const {
    KMConsoleOutput::PrintLine(mHooks.print, line, stderr);
}
