/*
 * Runs one Qt file panel, built in the constructor and reused by each DoModal. A run sets the name
 * filter, shows the panel and passes its result code to TakeAnswer, which checks the selection
 * again because the filter does not bind a typed name. GetChosenFile reports what the last
 * TakeAnswer stored.
 */
#include "platform/UI/KMChooseDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <utility>

KMChooseDialog::KMChooseDialog(std::string title, std::string prompt, std::vector<std::string> allowedTypes,
                               QWidget* parent)
    : mAllowedTypes(std::move(allowedTypes)) {
    mPanel = new QFileDialog(parent, QString::fromStdString(title));
    mPanel->setOption(QFileDialog::DontUseNativeDialog, true);
    mPanel->setAcceptMode(QFileDialog::AcceptOpen);
    mPanel->setFileMode(QFileDialog::ExistingFile);
    if (!prompt.empty()) mPanel->setLabelText(QFileDialog::Accept, QString::fromStdString(prompt));
}

KMChooseDialog::~KMChooseDialog() {
    // A parent widget may have deleted the panel already; the QPointer is then null and the delete
    // does nothing.
    delete mPanel.data();
}

std::vector<std::string> KMChooseDialog::GetOfferedTypes() const {
    if (mAllowedTypes.empty()) return {"kvx", "kvxt"};
    return mAllowedTypes;
}

void KMChooseDialog::PreparePanel() {
    if (!mPanel) return;
    QStringList patterns;
    // The default types give the single filter "*.kvx *.kvxt", so files of both show together.
    for (const std::string& extension : GetOfferedTypes())
        patterns << "*." + QString::fromStdString(extension);
    mPanel->setNameFilter(patterns.join(' '));
}

bool KMChooseDialog::DoModal() {
    if (!mPanel) return TakeAnswer(QDialog::Rejected);
    PreparePanel();
    return TakeAnswer(mPanel->exec());
}

bool KMChooseDialog::TakeAnswer(int result) {
    // Cleared before any check, so a cancelled or refused run does not leave the earlier choice
    // behind.
    mChosenPath.clear();
    if (result != QDialog::Accepted || !mPanel) return false;
    const QStringList chosen = mPanel->selectedFiles();
    if (chosen.size() != 1) return false;
    const std::string path = chosen.front().toStdString();
    if (!QFileInfo(chosen.front()).isFile() || !IsOffered(path)) return false;
    mChosenPath = path;
    return true;
}

bool KMChooseDialog::IsOffered(const std::string& path) const {
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix();
    const std::vector<std::string> offered = GetOfferedTypes();
    return std::any_of(offered.begin(), offered.end(), [&suffix](const std::string& extension) {
        return suffix.compare(QString::fromStdString(extension), Qt::CaseInsensitive) == 0;
    });
}

KVFileSpec KMChooseDialog::GetChosenFile() {
    return mChosenPath.empty() ? KVFileSpec() : KVFileSpec(mChosenPath);
}
