/*
 * Runs a save in two stages: a panel yields a path and a format name, then the document's format
 * of that name writes the file. RunModal drives both and asks the derived dialog for the name. The
 * path and the name are kept in members, so they can still be read after the panel is gone.
 */
#include "platform/UI/KMSaveAsDialogBase.h"

#include "Common/Core/KVException.h"
#include "Common/Document/KVDocument.h"
#include "Common/Document/KVSaveAsFormat.h"
#include "Common/Document/KVSaveAsFormatPrompt.h"
#include "platform/UI/KMSavePanel.h"

namespace {

std::string DefaultNameOf(const KVDocumentSaveAsDialog::Request& request) {
    if (!request.defaultName.empty() || !request.document) return request.defaultName;
    // A document without a platform document has no window, hence no title.
    return request.document->GetPlatformDocument() ? request.document->GetWindowTitle(0) : std::string();
}

}  // namespace

KMSaveAsDialogBase::KMSaveAsDialogBase(const Request& request, QWidget* parent)
    : mDocument(request.document),
      mDescriptions(request.descriptions),
      mExtensions(request.extensions),
      mTitle(request.title),
      mDefaultName(DefaultNameOf(request)),
      mParent(parent) {}

void KMSaveAsDialogBase::ConfigureSavePanel(KMSavePanel& panel) {
    panel.SetTitle(mTitle);
    panel.SetDefaultName(mDefaultName);
    panel.SetAllowedFileTypes(mExtensions);
    // Comes after the allowed types because the derived dialog may replace that single filter with
    // one entry per format; if it adds none, the filter set above stays.
    PrepareAccessoryView(panel);
}

bool KMSaveAsDialogBase::RunModal(bool flag) {
    std::string path;
    {
        KMSavePanel panel(mParent);
        ConfigureSavePanel(panel);
        if (!panel.Run()) return false;
        path = panel.GetChosenPath();
        // Asked before the block ends, since the choice may be read from the panel, which is
        // destroyed there.
        mSelectedFormat = GetSelectedFormatName();
    }
    try {
        mChosenFile = KVFileSpec(path);
        KVSaveAsFormatPrompt::ShowForFormat(mSelectedFormat);
        return SaveWithFormat(mChosenFile, mSelectedFormat, flag);
    } catch (const KVAssert&) {
        throw;
    } catch (...) {
        // The format reports its own failures; the panel only answers that nothing was saved.
        return false;
    }
}

bool KMSaveAsDialogBase::SaveWithFormat(const KVFileSpec& file, const std::string& formatName, bool flag) {
    if (!mDocument) return false;
    const KVSaveAsFormat format = mDocument->GetSaveAsFormat(formatName);
    // An empty extension or description means the document has no format of this name, so nothing
    // is written.
    if (format.GetExtension().empty() || format.GetDescription().empty()) return false;
    format.Save(*mDocument, file, flag);
    return true;
}
