#include "platform/UI/KMChooseDialog.h"

#include <QFileDialog>
#include <QStringList>

#include <utility>

KMChooseDialog::KMChooseDialog(std::string title, std::string prompt, std::vector<std::string> allowedTypes,
                               QWidget* parent)
    : mTitle(std::move(title)),
      mPrompt(std::move(prompt)),
      mAllowedTypes(std::move(allowedTypes)),
      mParent(parent) {}

std::vector<std::string> KMChooseDialog::GetOfferedTypes() const {
    if (mAllowedTypes.empty()) return {"kvx", "kvxt"};
    return mAllowedTypes;
}

bool KMChooseDialog::DoModal() {
    QFileDialog panel(mParent, QString::fromStdString(mTitle));
    panel.setOption(QFileDialog::DontUseNativeDialog, true);
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    panel.setFileMode(QFileDialog::ExistingFile);
    if (!mPrompt.empty()) panel.setLabelText(QFileDialog::Accept, QString::fromStdString(mPrompt));
    QStringList patterns;
    for (const std::string& extension : GetOfferedTypes())
        patterns << "*." + QString::fromStdString(extension);
    panel.setNameFilter(patterns.join(' '));
    if (panel.exec() != QDialog::Accepted) return false;
    const QStringList chosen = panel.selectedFiles();
    if (chosen.size() != 1) return false;
    mChosenPath = chosen.front().toStdString();
    return true;
}

KVFileSpec KMChooseDialog::GetChosenFile() {
    return mChosenPath.empty() ? KVFileSpec() : KVFileSpec(mChosenPath);
}
