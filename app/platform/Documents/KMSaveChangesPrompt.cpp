/*
 * Shows the save question and the failure report as modal message boxes over the active window,
 * and turns the button pressed into an Answer.
 */
#include "app/platform/Documents/KMSaveChangesPrompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include "platform/UI/KMDialogTitle.h"

namespace {

QString Quoted(const std::string& name) {
    // A name such as Draft comes out in typographic quotes. Callers insert the result with a
    // single arg call, so a %1 inside a document name is left as it is.
    return QStringLiteral("\u201C%1\u201D").arg(QString::fromStdString(name));
}

}  // namespace

KMSaveChangesPrompt::Answer KMSaveChangesPrompt::AskToSave(const std::string& displayName) {
    QMessageBox box(QApplication::activeWindow());
    KMDialogTitle::Give(box);
    box.setIcon(QMessageBox::Warning);
    box.setText(
        QStringLiteral("Do you want to save the changes made to the document %1?").arg(Quoted(displayName)));
    box.setInformativeText(QStringLiteral("Your changes will be lost if you don't save them."));
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // Pressing Enter at once therefore saves, which is the choice that loses nothing.
    box.setDefaultButton(QMessageBox::Save);
    // The answer as the question names it, with a key of its own (Alt+D).
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Don't Save"));
    switch (box.exec()) {
        case QMessageBox::Save:
            return Answer::kSave;
        case QMessageBox::Discard:
            return Answer::kDontSave;
        // Cancel lands here, and so do Escape and closing the box, which QMessageBox reports as
        // Cancel. Dismissing the question is thus not taken as leave to discard.
        default:
            return Answer::kCancel;
    }
}

void KMSaveChangesPrompt::ReportSaveFailed(const std::string& displayName) {
    QMessageBox::warning(QApplication::activeWindow(), KMDialogTitle::ApplicationName(),
                         QStringLiteral("The document %1 could not be saved.").arg(Quoted(displayName)));
}
