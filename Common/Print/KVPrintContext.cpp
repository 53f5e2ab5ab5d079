/*
 * Passes each call on the handle to the implementation behind it, so a change made there through
 * one copy is seen through the others. The constructors put a null context in place when they are
 * given no implementation, and the methods rely on that by calling through mImp without a test.
 */
#include "Common/Print/KVPrintContext.h"

#include <utility>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVNullPrintContextImp.h"

KVPrintContext::KVPrintContext() : mImp(std::make_shared<KVNullPrintContextImp>()) {}

KVPrintContext::KVPrintContext(std::shared_ptr<KVPrintContextImp> imp) : mImp(std::move(imp)) {
    if (!mImp) mImp = std::make_shared<KVNullPrintContextImp>();
}

bool KVPrintContext::BeginDocument(const std::string& title) {
    return mImp->BeginDocument(title);
}

bool KVPrintContext::EndDocument() {
    return mImp->EndDocument();
}

void KVPrintContext::BeginPage() {
    mImp->BeginPage();
}

void KVPrintContext::EndPage() {
    mImp->EndPage();
}

KVGraphics KVPrintContext::CreateGraphics() {
    KVGraphics graphics = mImp->CreateGraphics();
    // Set on each new graphics, because drawing code counts from the paper's corner and would
    // otherwise start from whatever origin the implementation left.
    graphics.SetOrigin(mImp->GetPageOrigin());
    return graphics;
}

KVPrintContext::Rect KVPrintContext::GetPaperRect() const {
    return mImp->GetPaperRect();
}

KVPrintContext::Rect KVPrintContext::GetPageRect() const {
    return mImp->GetPageRect();
}

KVPrintContext::Point KVPrintContext::GetPageOrigin() const {
    return mImp->GetPageOrigin();
}

void KVPrintContext::SetPaperSize(const Rect& rect) {
    mImp->SetPaperSize(rect);
}

bool KVPrintContext::PrintsToFile() const {
    return mImp->PrintsToFile();
}

bool KVPrintContext::FinishOutput() {
    return mImp->FinishOutput();
}
