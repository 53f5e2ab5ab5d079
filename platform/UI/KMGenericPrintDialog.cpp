#include "platform/UI/KMGenericPrintDialog.h"

#include <QAbstractPrintDialog>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

#include "Common/Print/KVPrintSpec.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintSpec.h"

namespace {

QPrintDialog* gRunningPanel = nullptr;

// Keeps the dialog findable while it runs.
class RunningPanelScope {
public:
    explicit RunningPanelScope(QPrintDialog& panel) { gRunningPanel = &panel; }
    ~RunningPanelScope() { gRunningPanel = nullptr; }
    RunningPanelScope(const RunningPanelScope&) = delete;
    RunningPanelScope& operator=(const RunningPanelScope&) = delete;
};

// A printer set up as the settings say, for the dialog to show and change.
std::shared_ptr<QPrinter> PrinterFromSettings(const KMPrintInfo& info) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (!info.GetPrinterName().isEmpty()) printer->setPrinterName(info.GetPrinterName());
    if (!info.GetOutputFile().isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(info.GetOutputFile());
    }
    printer->setPageLayout(info.GetLayout());
    printer->setDocName(info.GetJobName());
    if (info.GetFirstPage() > 0 && info.GetLastPage() >= info.GetFirstPage()) {
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(info.GetFirstPage(), info.GetLastPage());
    }
    return printer;
}

// The chosen printer or file, paper, orientation and pages into the settings; the margins stay.
void TakeChoice(const QPrinter& printer, KMPrintInfo& info) {
    info.SetPrinterName(printer.printerName());
    info.SetOutputFile(printer.outputFileName());
    info.SetDestination(printer.outputFileName().isEmpty() ? KMPrintInfo::Destination::kPrinter
                                                           : KMPrintInfo::Destination::kFile);
    QPageLayout layout = info.GetLayout();
    layout.setPageSize(printer.pageLayout().pageSize());
    layout.setOrientation(printer.pageLayout().orientation());
    info.SetLayout(layout);
    if (printer.printRange() == QPrinter::PageRange)
        info.SetPageRange(printer.fromPage(), printer.toPage());
    else
        info.SetPageRange(info.GetMinPage(), info.GetMaxPage());
}

}  // namespace

QPrintDialog* KMGenericPrintDialog::GetRunningPanel() {
    return gRunningPanel;
}

void KMGenericPrintDialog::WillShowPanel(KVPrintSpec&) {}

bool KMGenericPrintDialog::ConfirmChoice(KVPrintSpec&) {
    return true;
}

bool KMGenericPrintDialog::DidShowPanel(KVPrintSpec&, bool accepted) {
    return accepted;
}

void KMGenericPrintDialog::PreparePanel(QPrintDialog&) {}

bool KMGenericPrintDialog::DoModal(KVPrintSpec& spec, int pageCount) {
    auto* platformSpec = dynamic_cast<KMPrintSpec*>(spec.GetImp());
    if (!platformSpec) return false;
    KMPrintInfo& info = *platformSpec->GetPrintInfo();
    WillShowPanel(spec);

    std::shared_ptr<QPrinter> printer = PrinterFromSettings(info);
    bool accepted = false;
    {
        QPrintDialog dialog(printer.get(), mParent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        if (pageCount > 0) dialog.setMinMax(1, pageCount);
        RunningPanelScope running(dialog);
        PreparePanel(dialog);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (accepted) accepted = ConfirmChoice(spec);
    if (accepted) {
        if (pageCount > 0) info.SetAllowedPageRange(1, pageCount);
        TakeChoice(*printer, info);
        info.SetSession(printer);
        // The pages chosen here replace a page-range text kept from an earlier run.
        spec.SetPageRangeText("");
    }
    return DidShowPanel(spec, accepted);
}
