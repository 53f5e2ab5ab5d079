#pragma once
// A print area and factory whose current page setup is US Letter paper with no margins, for the
// tests and benchmarks that measure pages without a platform print system. Header-only: the
// benchmarks use it without the test support library.

#include <memory>

#include "Common/Print/KVPrintAreaImp.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintSessionImp.h"
#include "Common/Print/KVPrintSpec.h"

namespace kvtest {

class LetterPrintArea : public KVPrintAreaImp {
public:
    using Rect = KVGenericRect<int>;
    Rect GetPaperRect() override { return kDefaultPaperRect; }
    Rect GetPageRect() override { return kDefaultPaperRect; }
    Rect GetDocumentPageRect(const KVPlatformDocument*) override { return kDefaultPaperRect; }
    int GetTopMargin(KVPrintContextImp&) override { return 0; }
    int GetBottomMargin(KVPrintContextImp&) override { return 0; }
    Rect GetContextPaperRect(KVPrintContextImp&) override { return kDefaultPaperRect; }
    Rect GetContextPageRect(KVPrintContextImp&) override { return kDefaultPaperRect; }
    Rect GetContextImageableRect(KVPrintContextImp&) override { return kDefaultPaperRect; }
    // The default print settings are US Letter: the shared cache takes it, whatever paper an
    // earlier print area left there.
    void Refresh() override {
        SetCachedPaperRect(kDefaultPaperRect);
        SetCachedImageableRect(kDefaultPaperRect);
    }
};

class LetterPrintFactory : public KVPrintFactory {
public:
    std::unique_ptr<KVPrintAreaImp> CreatePrintArea() override { return std::make_unique<LetterPrintArea>(); }
    KVPrintSpec GetDefaultPrintSpec() override { return {}; }
    std::unique_ptr<KVPrintSessionImp> CreatePrintSession(const KVPrintSpec&) override { return nullptr; }
};

}  // namespace kvtest
