#include "Common/Print/KVPrintObject.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "Common/Core/KVException.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintErrorReporter.h"
#include "Common/Strings/KVStringResource.h"
#include "Common/UI/KVProgressUpdater.h"

namespace {

// The progress display of the page loop; printing goes on without one when no dialog factory is
// installed. A factory that breaks its promise of an updater is a bug and asserts.
std::unique_ptr<KVProgressUpdater> MakeUpdater() {
    try {
        return std::make_unique<KVProgressUpdater>();
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException&) {
        return nullptr;
    }
}

}  // namespace

KVPrintObject::Progress::Progress(const std::string& caption, int total) : mUpdater(MakeUpdater()) {
    if (mUpdater) mUpdater->Start(caption, true, total, false);
}

KVPrintObject::Progress::~Progress() {
    if (mUpdater) mUpdater->Stop();
}

void KVPrintObject::Progress::Update(int step) {
    if (mUpdater) mUpdater->Update(step);
}

KVPrintObject::KVPrintObject(const KVPrintContext& context, const std::string& title, std::int32_t mode)
    : mTitle(title), mContext(context), mMode(mode) {}

KVPrintObject::~KVPrintObject() = default;

bool KVPrintObject::Print() {
    if (!CanPrint()) return false;
    if (!mContext.BeginDocument(mTitle)) {
        KVPrintErrorReporter::Report();
        return false;
    }
    const bool pagesPrinted = PrintPages();
    const bool ended = mContext.EndDocument();
    // A page failure has been told already; an output that could not be completed has not.
    if (!ended && pagesPrinted) KVPrintErrorReporter::Report();
    return pagesPrinted && ended;
}

KVGraphics KVPrintObject::CreateGraphics() {
    return mContext.CreateGraphics();
}

std::string KVPrintObject::ProgressCaption() {
    std::string word;
    try {
        word = KVStringResource(kProgressCaptionResource).GetString();
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException&) {
        // No string resources installed: the caption is the description alone.
    }
    return word + " " + GetDescription();
}

bool KVPrintObject::PrintPages() {
    bool succeeded = true;
    {
        Progress progress(ProgressCaption(), GetPageCount());
        try {
            BeginPrinting();
            PrintPagesInOrder(progress);
        } catch (const KVAssert&) {
            throw;
        } catch (const std::exception&) {
            // Whatever the subclass or the output raised, the user hears of it once, here.
            succeeded = false;
            KVPrintErrorReporter::Report();
        }
        ClosePageLeftOpen();
    }
    EndPrinting();
    return succeeded;
}

void KVPrintObject::PrintPagesInOrder(Progress& progress) {
    PrintPageLoop(progress, 0);
}

void KVPrintObject::PrintPageLoop(Progress& progress, int firstStep) {
    // The subclass says which page is the last; the page count bounds a subclass that never does.
    const int lastIndex = std::max(GetPageCount(), 1) - 1;
    for (int index = 0;; ++index) {
        const bool done = PrintSheet([this, index] { return PrintPage(index); });
        progress.Update(firstStep + index + 1);
        if (done || index >= lastIndex) break;
    }
}

bool KVPrintObject::PrintSheet(const std::function<bool()>& draw) {
    mContext.BeginPage();
    mPageOpen = true;
    const bool answer = draw();
    mPageOpen = false;
    mContext.EndPage();
    return answer;
}

// A page that failed is still closed, so that the document can end; the failure has been told.
void KVPrintObject::ClosePageLeftOpen() {
    if (!mPageOpen) return;
    mPageOpen = false;
    try {
        mContext.EndPage();
    } catch (const KVAssert&) {
        throw;
    } catch (const std::exception&) {
    }
}
