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
std::unique_ptr<KVProgressUpdater> MakeProgress() {
    try {
        return std::make_unique<KVProgressUpdater>();
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException&) {
        return nullptr;
    }
}

}  // namespace

KVPrintObject::KVPrintObject(const KVPrintContext& context, const std::string& title, std::int32_t mode)
    : mTitle(title), mContext(context), mMode(mode) {}

KVPrintObject::~KVPrintObject() = default;

bool KVPrintObject::Print() {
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
        // No string resources installed: the caption is the title alone.
    }
    return word + " " + GetProgressTitle();
}

bool KVPrintObject::PrintPages() {
    const int pageCount = GetPageCount();
    std::unique_ptr<KVProgressUpdater> progress = MakeProgress();
    if (progress) progress->Start(ProgressCaption(), true, pageCount, false);
    bool succeeded = true;
    bool pageOpen = false;
    try {
        BeginPrinting();
        // The subclass says which page is the last; the page count bounds a subclass that never
        // does.
        const int lastIndex = std::max(pageCount, 1) - 1;
        for (int index = 0;; ++index) {
            mContext.BeginPage();
            pageOpen = true;
            const bool done = PrintPage(index);
            pageOpen = false;
            mContext.EndPage();
            if (progress) progress->Update(index + 1);
            if (done || index >= lastIndex) break;
        }
    } catch (const KVAssert&) {
        throw;
    } catch (const std::exception&) {
        // Whatever the subclass or the output raised, the user hears of it once, here.
        succeeded = false;
        KVPrintErrorReporter::Report();
    }
    // A page that failed is still closed, so that the document can end; the failure has been told.
    if (pageOpen) {
        try {
            mContext.EndPage();
        } catch (const KVAssert&) {
            throw;
        } catch (const std::exception&) {
        }
    }
    if (progress) progress->Stop();
    EndPrinting();
    return succeeded;
}
