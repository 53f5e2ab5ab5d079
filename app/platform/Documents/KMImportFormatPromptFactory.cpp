/*
 * Picks the note shown before a document of another format is read, a modal box for the legacy
 * format and a silent prompt for the rest. Show blocks until the box is closed and keeps the check
 * box's state, which the caller then reads through IsCheckBoxTicked.
 */
#include "app/platform/Documents/KMImportFormatPromptFactory.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QString>

#include "app/platform/Documents/KMKorvelDocumentFactory.h"
#include "platform/UI/KMDialogTitle.h"

std::unique_ptr<KVImportFormatPromptFactory> KVImportFormatPromptFactory::Create() {
    return std::make_unique<KMImportFormatPromptFactory>();
}

std::unique_ptr<KVImportFormatPrompt> KMImportFormatPromptFactory::CreatePrompt(
    const std::string& formatName) {
    // The legacy open passes this same string, so the two match even while the name is still empty
    // for want of string resources.
    if (formatName == KMKorvelDocumentFactory::GetLegacyFormatName())
        return std::make_unique<KMOlderFormatPrompt>();
    return std::make_unique<KVSilentImportFormatPrompt>();
}

std::string KMOlderFormatPrompt::MessageFor(const std::string& documentName) {
    return "The document \"" + documentName +
           "\" is in an older file format (.kvr). Saving will create a file in the new format (.kvx). The "
           "original file will not be deleted.\r\r";
}

void KMOlderFormatPrompt::Show() {
    QMessageBox box(QMessageBox::Information, KMDialogTitle::ApplicationName(),
                    QString::fromStdString(MessageFor(GetDocumentName())), QMessageBox::Ok,
                    QApplication::activeWindow());
    // The carriage returns only space the message from the box below it.
    box.setText(box.text().trimmed());
    auto* check = new QCheckBox(QString::fromUtf8(kCheckBoxTitle), &box);
    box.setCheckBox(check);
    box.exec();
    // The check box is a child of the box and goes with it when this method returns, so its state
    // is copied out here.
    mTicked = check->isChecked();
}
