/*
 * Guards a save panel with two separate checks, one on the characters of the typed name and one on
 * the path it would produce. The path check brings the chosen path and each open document's path
 * to one standard form and compares the results as strings. The open paths are asked for anew at
 * each check, so a source installed later counts from the next check on.
 */
#include "platform/UI/NoSlashDelegate1.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <utility>

#include "Common/Core/KVSeams.h"
#include "Common/Document/KVDocument.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/UI/KVDialogUtils.h"

namespace {

// A seam the program's start-up fills (KVSeams).
constexpr char kOpenPanelOpenDocumentPathsSeam[] = "platform.NoSlashDelegate1.OpenDocumentPaths";
using SourceSlot = KVSeamSlot<NoSlashDelegate1::OpenDocumentPaths, kOpenPanelOpenDocumentPathsSeam>;

std::vector<std::string> CoreDocumentPaths() {
    std::vector<std::string> paths;
    for (KVDocument* document : KVDocument::GetDocumentList()) {
        const KVFileSpec spec = document->GetFileSpec();
        // A document with an empty file spec has no path that a chosen name could clash with.
        if (!spec.IsEmpty()) paths.push_back(spec.GetPath());
    }
    return paths;
}

std::string LastPathComponent(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

// The message of the open-file alert with every "%s" replaced by the file name. The name is inserted as
// it is: a "%" in it is never read as a format.
std::string OpenDocumentMessage(const std::string& fileName) {
    std::string message = KVStrings::Core::kSaveFileIsOpen.GetString();
    const std::string placeholder = "%s";
    // The search resumes behind the inserted name: a file called "a%s" goes in once and its own
    // "%s" stays, where resuming at the same place would replace without end.
    for (std::size_t at = message.find(placeholder); at != std::string::npos;
         at = message.find(placeholder, at + fileName.size()))
        message.replace(at, placeholder.size(), fileName);
    return message;
}

}  // namespace

bool NoSlashDelegate1::IsValidFilename(const std::string& fileName) {
    if (fileName.find(':') == std::string::npos) return true;
    KVDialogUtils::Alert(KVStrings::Core::kSaveNameHasColon.GetString(), std::string(),
                         KVDialogUtils::kAlertKindInformation,
                         KVDialogType::Get(KVDialogType::Role::kMessage));
    return false;
}

bool NoSlashDelegate1::IsFreePath(const std::string& path) {
    const std::string chosen = StandardPath(path);
    const std::vector<std::string> open = SourceSlot::Get() ? SourceSlot::Get()() : CoreDocumentPaths();
    for (const std::string& documentPath : open) {
        // Both sides are standardised, so "/a/../b" clashes with "/b".
        if (documentPath.empty() || StandardPath(documentPath) != chosen) continue;
        KVDialogUtils::Alert(OpenDocumentMessage(LastPathComponent(documentPath)),
                             KVStrings::Core::kSaveFileIsOpenAdvice.GetString(),
                             KVDialogUtils::kAlertKindInformation,
                             KVDialogType::Get(KVDialogType::Role::kMessage));
        return false;
    }
    return true;
}

void NoSlashDelegate1::SetOpenDocumentPaths(OpenDocumentPaths source) {
    SourceSlot::Get() = std::move(source);
}

std::string NoSlashDelegate1::StandardPath(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    const QString canonical = info.canonicalFilePath();
    // The canonical path is empty when the file does not exist, as with a new name; the path is
    // then only made absolute and cleaned as text.
    if (!canonical.isEmpty()) return canonical.toStdString();
    return QDir::cleanPath(info.absoluteFilePath()).toStdString();
}
