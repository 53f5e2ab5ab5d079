/*
 * Asks for one folder with a panel made afresh for each run. mCurrent is both the starting folder
 * and the answer, so a second run opens where the last confirmed one ended.
 */
#include "platform/UI/KMChooseFolderDialog.h"

#include <QFileDialog>
#include <QStringList>

#include "Common/Files/KVDirectoryFactory.h"

KMChooseFolderDialog::KMChooseFolderDialog(const KVDirectorySpec& start, const std::string& title)
    : mTitle(title), mCurrent(start) {}

KVDirectory KMChooseFolderDialog::GetDirectory() {
    return KVDirectory(mCurrent);
}

int KMChooseFolderDialog::DoModal() {
    const std::string startPath = mCurrent.GetPath();
    QFileDialog chooser(nullptr, QString::fromUtf8(mTitle.c_str()), QString::fromUtf8(startPath.c_str()));
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly, true);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    // Returning before mCurrent is assigned keeps the earlier folder for GetDirectory after a
    // cancel.
    if (chooser.exec() != QDialog::Accepted) return kCancelled;
    const QStringList chosen = chooser.selectedFiles();
    if (chosen.size() != 1) return kCancelled;
    mCurrent = KVDirectoryFactory::GetDirectorySpec(chosen.front().toStdString());
    return kConfirmed;
}
