/*
 * Builds a name filter from the given extensions, runs a modal Qt file dialog with it and hands
 * the chosen paths back as plain strings. Cancelling gives an empty list, so a caller needs no
 * separate flag for it.
 */
#include "app/platform/Documents/KMOpenPanel.h"

#include <QApplication>
#include <QFileDialog>
#include <QString>
#include <QStringList>

std::string KMOpenPanel::NameFilter(const std::vector<std::string>& fileTypes) {
    QStringList patterns;
    for (const std::string& type : fileTypes) {
        QString extension = QString::fromStdString(type);
        // Only one leading dot is dropped, and an extension left empty adds no pattern: ".kvx",
        // "." and "rtf" give "*.kvx *.rtf".
        if (extension.startsWith(QLatin1Char('.'))) extension.remove(0, 1);
        if (!extension.isEmpty()) patterns << QStringLiteral("*.") + extension;
    }
    return QStringLiteral("Korvel documents (%1)").arg(patterns.join(QLatin1Char(' '))).toStdString();
}

std::vector<std::string> KMOpenPanel::Run(Selection selection, const std::vector<std::string>& fileTypes) {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromLatin1(kTitle));
    dialog.setObjectName(QString::fromLatin1(kObjectName));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Both modes accept existing files only; they differ just in how many may be chosen.
    dialog.setFileMode(selection == Selection::kMultiple ? QFileDialog::ExistingFiles
                                                         : QFileDialog::ExistingFile);
    dialog.setNameFilter(QString::fromStdString(NameFilter(fileTypes)));
    std::vector<std::string> paths;
    if (dialog.exec() == QDialog::Accepted) {
        for (const QString& path : dialog.selectedFiles()) paths.push_back(path.toStdString());
    }
    // Closed in every case: the dialog is gone before the first chosen file opens.
    dialog.close();
    return paths;
}
