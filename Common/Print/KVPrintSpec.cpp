/*
 * Forwards each call on a print settings handle to the implementation it holds, so a change made
 * through one copy shows in the others that share it. Both constructors put an implementation in
 * place, and the forwarding methods rely on that.
 */
#include "Common/Print/KVPrintSpec.h"

#include <utility>

#include "Common/Print/KVNullPrintContextImp.h"
#include "Common/Print/KVPrintContext.h"
#include "Common/Print/KVPrintSpecImp.h"

std::unique_ptr<KVPrintContextImp> KVNullPrintSpecImp::CreatePrintContext() {
    return std::make_unique<KVNullPrintContextImp>();
}

KVPrintSpec::KVPrintSpec() : mImp(std::make_shared<KVNullPrintSpecImp>()) {}

KVPrintSpec::KVPrintSpec(std::shared_ptr<KVPrintSpecImp> imp) : mImp(std::move(imp)) {
    // A null argument becomes the do-nothing implementation here, because the methods below
    // dereference the pointer without a test.
    if (!mImp) mImp = std::make_shared<KVNullPrintSpecImp>();
}

KVPrintContext KVPrintSpec::CreatePrintContext() const {
    return KVPrintContext(mImp->CreatePrintContext());
}

std::string KVPrintSpec::GetPageRangeText() const {
    return mImp->GetPageRangeText();
}

void KVPrintSpec::SetPageRangeText(const std::string& text) {
    mImp->SetPageRangeText(text);
}

void KVPrintSpec::SetLandscape() {
    mImp->SetLandscape();
}

void KVPrintSpec::SetOrientationDefault() {
    mImp->SetOrientationDefault();
}

void KVPrintSpec::SetPaperSize(double width, double height) {
    mImp->SetPaperSize(width, height);
}

KVGenericDimension<double> KVPrintSpec::GetPaperSizeInPoints() const {
    return mImp->GetPaperSizeInPoints();
}
