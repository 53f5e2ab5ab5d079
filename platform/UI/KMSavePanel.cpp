/*
 * Lets the user name one file and hands back the path to write. Run shows the panel; accept()
 * completes the entered name with its extension, checks it and stores it in mChosenPath. A refused
 * name returns without closing the panel, so the same modal run goes on.
 */
#include "platform/UI/KMSavePanel.h"

#include <QFileInfo>
#include <QStringList>

#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVGenericSaveAsDialog.h"
#include "platform/UI/NoSlashDelegate1.h"

namespace {

std::string FileNameOf(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

}  // namespace

KMSavePanel::KMSavePanel(QWidget* parent) : QFileDialog(parent) {
    setOption(QFileDialog::DontUseNativeDialog, true);
    // The panel asks itself, about the file that will really be written (extension included).
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
}

void KMSavePanel::SetTitle(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
}

void KMSavePanel::SetDefaultName(const std::string& name) {
    if (!name.empty()) selectFile(QString::fromStdString(name));
}

void KMSavePanel::SetAllowedFileTypes(const std::vector<std::string>& extensions) {
    if (extensions.empty()) {
        setNameFilters({});
        return;
    }
    QStringList patterns;
    for (const std::string& extension : extensions) patterns << "*." + QString::fromStdString(extension);
    // Joined with spaces the patterns form one entry: "txt" and "md" give "*.txt *.md".
    setNameFilter(patterns.join(' '));
}

void KMSavePanel::SetRequiredFileType(const std::string& extension) {
    mRequiredType = extension;
    setDefaultSuffix(QString::fromStdString(extension));
}

bool KMSavePanel::Run() {
    mChosenPath.clear();
    // Both must hold: the path is stored only once accept() has passed its checks, and clearing it
    // above keeps an earlier run's path from counting.
    return exec() == QDialog::Accepted && !mChosenPath.empty();
}

QString KMSavePanel::NameFilter(const std::string& description, const std::string& extension) {
    return QString::fromStdString(description) + " (*." + QString::fromStdString(extension) + ")";
}

void KMSavePanel::accept() {
    const QStringList files = selectedFiles();
    // No single file named, or a folder: Qt's own handling (a folder is opened).
    if (files.size() != 1 || files.front().isEmpty() || QFileInfo(files.front()).isDir()) {
        QFileDialog::accept();
        return;
    }
    std::string path = files.front().toStdString();
    // Done before the checks, so that the name test, the open-document test and the question about
    // replacing all concern the path that is handed back.
    if (!mRequiredType.empty()) path = KVGenericSaveAsDialog::AppendExtension(path, mRequiredType);
    if (!NoSlashDelegate1::IsValidFilename(FileNameOf(path))) return;
    if (!NoSlashDelegate1::IsFreePath(path)) return;
    if (QFileInfo::exists(QString::fromStdString(path)) && !ConfirmReplace(path)) return;
    mChosenPath = path;
    // Goes past QFileDialog::accept(), which would start again from the name as entered instead of
    // the completed path.
    QDialog::accept();
}

bool KMSavePanel::ConfirmReplace(const std::string& path) {
    KVAlertRequest request;
    request.message =
        std::string("\"").append(FileNameOf(path)).append("\" already exists. Do you want to replace it?");
    request.informativeText = "Replacing it overwrites its current contents.";
    request.kind = KVDialogUtils::kAlertKindWarning;
    request.dialogType = KVDialogType::Get(KVDialogType::Role::kCautionQuestion);
    request.firstButtonTitle = "Replace";
    request.secondButtonTitle = "Cancel";
    // 0 is the index of the first button, Replace; another answer keeps the existing file.
    return KVDialogUtils::Alert(request) == 0;
}
