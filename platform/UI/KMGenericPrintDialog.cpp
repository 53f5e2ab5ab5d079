/*
 * Runs the print dialog on a temporary QPrinter filled from the print settings, and writes the
 * choice back only after the user and ConfirmChoice both agreed. DoModal drives the order:
 * WillShowPanel, PreparePanel, the modal run, ConfirmChoice, then DidShowPanel, whose answer is
 * the result. While the dialog is up, one helper publishes it for GetRunningPanel and another
 * keeps its frame on the screen.
 */
#include "platform/UI/KMGenericPrintDialog.h"

#include <QAbstractPrintDialog>
#include <QEvent>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

#include <algorithm>
#include <memory>

#include "Common/Print/KVPrintSpec.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintSpec.h"

namespace {

// Set only by RunningPanelScope, so it is null whenever no dialog is running.
QPrintDialog* gRunningPanel = nullptr;

// Keeps the dialog findable while it runs.
class RunningPanelScope {
public:
    explicit RunningPanelScope(QPrintDialog& panel) { gRunningPanel = &panel; }
    ~RunningPanelScope() { gRunningPanel = nullptr; }
    RunningPanelScope(const RunningPanelScope&) = delete;
    RunningPanelScope& operator=(const RunningPanelScope&) = delete;
};

// Keeps the dialog inside the usable area of its screen: opening its options ("Options >>") makes
// it taller, which on a small screen would push its buttons below the screen's edge.
class ScreenFit : public QObject {
public:
    // The dialog is the QObject parent and deletes this filter with itself, which is why DoModal
    // creates it with new and keeps no pointer.
    explicit ScreenFit(QWidget& dialog) : QObject(&dialog), mDialog(dialog) {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &mDialog && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) Fit();
        // False lets the dialog handle the event as usual; the filter only reacts to it.
        return false;
    }

private:
    void Fit() {
        const QScreen* screen = mDialog.screen();
        // The resize and move below can send further events to this filter while Fit is still at
        // work; the flag makes those nested calls return at once.
        if (!screen || mFitting) return;
        mFitting = true;
        const QRect area = screen->availableGeometry();
        const QRect frame = mDialog.frameGeometry();
        const QSize margins = frame.size() - mDialog.size();
        // The height is cut before the position is worked out, since the position depends on it.
        // With an area 700 high and margins of 30, a frame of 800 leaves the dialog 670, or its
        // minimum height when that is larger.
        if (frame.height() > area.height())
            mDialog.resize(mDialog.width(),
                           std::max(mDialog.minimumHeight(), area.height() - margins.height()));
        const QRect fitted = mDialog.frameGeometry();
        QPoint origin = fitted.topLeft();
        // QRect::bottom() is top + height - 1, hence the + 1. In an area from 0 to 699 a frame 500
        // high that reaches too low moves up to y = 200. The max keeps the top edge, and with it
        // the title bar, visible when the frame is still too tall.
        if (fitted.bottom() > area.bottom())
            origin.setY(std::max(area.top(), area.bottom() + 1 - fitted.height()));
        if (fitted.right() > area.right())
            origin.setX(std::max(area.left(), area.right() + 1 - fitted.width()));
        if (origin.y() < area.top()) origin.setY(area.top());
        if (origin.x() < area.left()) origin.setX(area.left());
        if (origin != fitted.topLeft()) mDialog.move(origin);
        mFitting = false;
    }

    QWidget& mDialog;
    bool mFitting = false;
};

// A printer set up as the settings say, for the dialog to show and change.
std::shared_ptr<QPrinter> PrinterFromSettings(const KMPrintInfo& info) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // Without a stored name the printer stays the one QPrinter chose by itself.
    if (!info.GetPrinterName().isEmpty()) printer->setPrinterName(info.GetPrinterName());
    if (!info.GetOutputFile().isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(info.GetOutputFile());
    }
    printer->setPageLayout(info.GetLayout());
    printer->setDocName(info.GetJobName());
    // A first page of 0 or a reversed range is not passed on, so the dialog then starts without a
    // page range.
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
    // Starts from the layout in the settings and replaces just paper and orientation, so the
    // printer's own margins do not get in.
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
    // Also null when the spec has no implementation at all; the return then comes before the first
    // hook has run.
    auto* platformSpec = dynamic_cast<KMPrintSpec*>(spec.GetImp());
    if (!platformSpec) return false;
    KMPrintInfo& info = *platformSpec->GetPrintInfo();
    WillShowPanel(spec);

    // Declared outside the block below because the dialog holds a bare pointer to it and the
    // settings may take it over afterwards.
    std::shared_ptr<QPrinter> printer = PrinterFromSettings(info);
    bool accepted = false;
    {
        QPrintDialog dialog(printer.get(), mParent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        if (pageCount > 0) dialog.setMinMax(1, pageCount);
        // Declared after the dialog, so it is destroyed first and GetRunningPanel never returns a
        // destroyed dialog. Both are gone before ConfirmChoice and DidShowPanel run.
        RunningPanelScope running(dialog);
        PreparePanel(dialog);
        // Has to be in place before exec, or the Show event that triggers the first fit would be
        // missed.
        new ScreenFit(dialog);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (accepted) accepted = ConfirmChoice(spec);
    if (accepted) {
        // Must precede TakeChoice, which reads the minimum and maximum page from the settings when
        // the user chose no range.
        if (pageCount > 0) info.SetAllowedPageRange(1, pageCount);
        TakeChoice(*printer, info);
        info.SetSession(printer);
        // The pages chosen here replace a page-range text kept from an earlier run.
        spec.SetPageRangeText("");
    }
    // Reached after a cancelled run too, so an override can tidy up in either case.
    return DidShowPanel(spec, accepted);
}
