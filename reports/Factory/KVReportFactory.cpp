/*
 * Runs a chosen report from start to finish: it picks the type of document, builds the generator
 * for the kind, and lets it write into the new document's text. RunReport is the path through the
 * rest: CreateReportDocument, MakeReport, MakeWindowTitle, then GenerateReport. While the
 * generator works, the report text neither draws nor records undo, and the scopes that arrange
 * this are released on failure too. The preferences must outlive the generator, which refers to
 * them without owning them.
 */
#include "reports/Factory/KVReportFactory.h"

#include "Common/Core/KVSeams.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/UI/KVWindow.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Text/KVFolioText.h"
#include "reports/Cast/KVCastReport.h"
#include "reports/Character/KVCharacterReport.h"
#include "reports/Factory/KVReportKinds.h"
#include "reports/Location/KVLocationCountReport.h"
#include "reports/Notes/KVScriptNoteReport.h"
#include "reports/Prefs/KVScriptReportPrefs.h"
#include "reports/Scene/KVSceneReport.h"
#include "reports/Script/KVScriptReport.h"
#include "reports/Statistics/KVStatisticsReport.h"
#include "reports/Tags/KVTagsReport.h"

namespace {

const KVSeamDeclaration kReportFactorySeam("reports.KVReportFactory",
                                           [] { return KVReportFactory::PeekInstance() != nullptr; });

// Ends the report text's suspended drawing and restores its undo recording, also on failure.
class StReportTextScope {
public:
    // The undo manager is remembered in the initializer list, before the body detaches it; read
    // later, it would be null and could not be put back.
    explicit StReportTextScope(KVFolioText& text) : mText(text), mUndo(text.GetUndoMgr()) {
        mText.SetUndoMgr(nullptr);
        mText.SuspendDrawing();
    }
    ~StReportTextScope() {
        // Drawing resumes while the undo manager is still detached, so nothing done by the redraw
        // is recorded.
        mText.ResumeDrawing(1);
        mText.SetUndoMgr(mUndo);
    }
    StReportTextScope(const StReportTextScope&) = delete;
    StReportTextScope& operator=(const StReportTextScope&) = delete;

private:
    KVFolioText& mText;
    KVUndoMgr* mUndo;
};

}  // namespace

// Must agree with the cases in MakeReport: a kind accepted here without a case there would get a
// document but no generator. The ids are not contiguous, so a range test would not do; 2606 lies
// between two kinds and is refused.
bool KVReportKinds::IsAvailable(int kind) {
    return kind == kSceneReport || kind == kCastReport || kind == kScriptReport ||
           kind == kStatisticsReport || kind == kCharacterReport || kind == kLocationReport ||
           kind == kScriptNoteReport || kind == kTagsReport;
}

// The tags report gets a screenplay document whatever its options; the script report gets one only
// when its format is 0. Script preferences of another class fail the cast and fall through to a
// text document, as do the remaining kinds.
KVReportFactory::ReportDocument KVReportFactory::CreateReportDocument(int kind, KVReportPrefs& prefs) {
    if (kind == KVReportKinds::kTagsReport) return CreateScriptReportDocument();
    if (kind == KVReportKinds::kScriptReport) {
        auto* script = dynamic_cast<KVScriptReportPrefs*>(&prefs);
        if (script && script->GetReportFormat() == 0) return CreateScriptReportDocument();
    }
    return CreateTextReportDocument();
}

// Null preferences or an unknown kind give null. The generator receives *prefs and its base keeps
// just a reference, so the caller has to hold the shared pointer for as long as the generator
// lives.
std::shared_ptr<KVReportImp> KVReportFactory::MakeReport(int kind, KVFolioText& source, KVFolioText* report,
                                                         const std::shared_ptr<KVReportPrefs>& prefs,
                                                         const std::string& sourceTitle) {
    if (!prefs) return nullptr;
    switch (kind) {
        case KVReportKinds::kSceneReport:
            return std::make_shared<KVSceneReport>(sourceTitle, source, report, *prefs);
        case KVReportKinds::kCastReport:
            return std::make_shared<KVCastReport>(sourceTitle, source, report, *prefs);
        case KVReportKinds::kScriptReport:
            return std::make_shared<KVScriptReport>(sourceTitle, source, report, *prefs);
        case KVReportKinds::kLocationReport:
            return std::make_shared<KVLocationCountReport>(sourceTitle, source, report, *prefs);
        case KVReportKinds::kCharacterReport:
            return std::make_shared<KVCharacterReport>(sourceTitle, source, report, *prefs);
        case KVReportKinds::kStatisticsReport:
            return std::make_shared<KVStatisticsReport>(sourceTitle, source, report, *prefs);
        case KVReportKinds::kScriptNoteReport:
            return std::make_shared<KVScriptNoteReport>(sourceTitle, source, report, *prefs);
        case KVReportKinds::kTagsReport:
            return KVTagsReportImp::Create(sourceTitle, source, report, *prefs);
        default:
            return nullptr;
    }
}

void KVReportFactory::GenerateReport(KVReportImp& report) {
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    centre.PostNotification(kBeingOpened);
    try {
        // The closing notification must follow the opening one even when the report throws, or
        // listeners would go on believing that a document is being opened. The exception is then
        // passed on.
        report.Run();
    } catch (...) {
        centre.PostNotification(kFinishedOpening);
        throw;
    }
    centre.PostNotification(kFinishedOpening);
}

std::string KVReportFactory::MakeWindowTitle(const std::string& sourceTitle, const std::string& reportName) {
    // Only the last dot counts: "Draft.v2.txt" with the report name "Cast" gives "Draft.v2 -
    // Cast", and "Draft" gives "Draft - Cast".
    const std::size_t dot = sourceTitle.rfind('.');
    return (dot == std::string::npos ? sourceTitle : sourceTitle.substr(0, dot)) + " - " + reportName;
}

void KVReportFactory::RunReport(KVFolioDocument& source, int kind,
                                const std::shared_ptr<KVReportPrefs>& prefs) {
    KVFolioText* sourceText = source.GetFolioText();
    // Checked before a document is created, so a refused run leaves no empty window behind.
    if (!sourceText || !prefs || !KVReportKinds::IsAvailable(kind)) return;
    const ReportDocument target = CreateReportDocument(kind, *prefs);
    if (!target.document || !target.text) return;
    KVFolioText& report = *target.text;
    report.SetBackgroundColor(report.GetBackgroundColor());
    report.SetForegroundColor(report.GetForegroundColor());
    KVWindow* sourceWindow = source.GetWindow();
    if (KVWindow* window = target.document->GetWindow(); window && sourceWindow)
        window->SetFrame(sourceWindow->GetFrame());
    const std::string title = source.GetWindowTitle(0);
    std::string reportName;
    {
        // These three locals are destroyed in reverse order: the generator first, flushing its
        // last text and restoring the source, then the report's scope, then the source's batch.
        // The generator's final writes therefore still happen with undo detached, so keep this
        // order of declaration.
        const KVTextUpdateScope batch(*sourceText, false);
        const StReportTextScope suspended(report);
        std::shared_ptr<KVReportImp> generator = MakeReport(kind, *sourceText, &report, prefs, title);
        if (!generator) return;
        reportName = generator->GetReportName();
        // Titled before generating, so a report that fails halfway still leaves a named window.
        target.document->SetWindowTitle(MakeWindowTitle(source.GetTitle(0), reportName));
        GenerateReport(*generator);
    }
    // Done after the block because the generator may still write while being destroyed. A newly
    // made report then counts as unchanged.
    target.document->SetModified(false);
    report.SetSelection(KVRangeSpec(0, 0), false);
    report.ScrollToSelection();
}
