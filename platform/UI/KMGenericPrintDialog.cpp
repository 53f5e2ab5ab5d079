#include "platform/UI/KMGenericPrintDialog.h"

#include <QAbstractPrintDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintSpec.h"

namespace {

// The chosen printer, file and pages into the settings.
void TakeChoice(const QPrinter& printer, KMPrintInfo& info) {
    info.SetPrinterName(printer.printerName());
    info.SetOutputFile(printer.outputFileName());
    info.SetDestination(printer.outputFileName().isEmpty() ? KMPrintInfo::Destination::kPrinter
                                                           : KMPrintInfo::Destination::kFile);
    if (printer.printRange() == QPrinter::PageRange)
        info.SetPageRange(printer.fromPage(), printer.toPage());
    else
        info.SetPageRange(0, 0);
}

}  // namespace

bool KMGenericPrintDialog::DoModal(KVPrintSpec& spec, int pageCount) {
    auto* platformSpec = dynamic_cast<KMPrintSpec*>(spec.GetImp());
    std::shared_ptr<KMPrintInfo> info = platformSpec ? platformSpec->GetPrintInfo() : nullptr;
    std::shared_ptr<QPrinter> printer = info ? info->GetSession() : nullptr;
    if (!printer) printer = std::make_shared<QPrinter>();
    QPrintDialog dialog(printer.get(), mParent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (pageCount > 0) dialog.setMinMax(1, pageCount);
    if (dialog.exec() != QDialog::Accepted) return false;
    if (info) TakeChoice(*printer, *info);
    return true;
}
