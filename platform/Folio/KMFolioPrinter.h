#pragma once
// KMFolioPrinter: the Linux page printer of a text, and its factory.

#include <memory>

#include "Common/Print/KVPrintingFlag.h"
#include "FolioText/Display/KVFolioPrinterFactory.h"
#include "FolioText/Display/KVFolioPrinterImp.h"

// Sets the process-wide printing flag while it lives (one printer per page), and has the text
// draw the page into a graphics of the context through the engine's port on its painter.
class KMFolioPrinter : public KVFolioPrinterImp {
public:
    int PrintPage(KVFolioText& text, KVPrintContextImp& context, int offset) override;

private:
    KVPrintingFlag::Scope mPrinting;
};

class KMFolioPrinterFactory : public KVFolioPrinterFactory {
public:
    std::unique_ptr<KVFolioPrinterImp> CreatePrinter() override { return std::make_unique<KMFolioPrinter>(); }
};
