#pragma once
// KVFolioPrinterFactory: makes the platform's page printers (KVAbstractSingleton).

#include <memory>

#include "Common/Core/KVAbstractSingleton.h"
#include "FolioText/Display/KVFolioPrinterImp.h"

// The platform layer installs its factory at start-up; tests may install their own.
class KVFolioPrinterFactory : public KVAbstractSingleton<KVFolioPrinterFactory> {
public:
    ~KVFolioPrinterFactory() override = default;

    // A new page printer, owned by the caller.
    virtual std::unique_ptr<KVFolioPrinterImp> CreatePrinter() = 0;
};
