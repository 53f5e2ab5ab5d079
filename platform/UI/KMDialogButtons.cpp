/*
 * Builds the button rows and action buttons of dialogs as children of the widget passed in, so Qt
 * deletes them with it.
 */
#include "platform/UI/KMDialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

KMDialogButtons KMDialogButtons::MakeOKCancel(QWidget& dialog) {
    KMDialogButtons row;
    row.box = new QDialogButtonBox(&dialog);
    row.ok = row.box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    row.ok->setObjectName(QStringLiteral("okButton"));
    row.ok->setDefault(true);
    row.cancel = row.box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    row.cancel->setObjectName(QStringLiteral("cancelButton"));
    return row;
}

QDialogButtonBox* KMDialogButtons::PlaceStandardRowBelow(QDialog& dialog, QWidget& body,
                                                         const std::function<void()>& confirm,
                                                         const std::function<void()>& cancel) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // This becomes the dialog's own layout, so the dialog must not have one yet; adding the body
    // makes it a child of the dialog.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(&body);
    layout->addWidget(buttons);
    // The functions are copied into the connections, and neither may be empty, since calling an
    // empty std::function throws.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, confirm);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, cancel);
    return buttons;
}

QPushButton* KMDialogButtons::MakeActionButton(const char* title, const char* name, QWidget& parent) {
    auto* button = new QPushButton(QString::fromUtf8(title), &parent);
    button->setObjectName(QString::fromUtf8(name));
    // Qt turns auto-default on for buttons inside a dialog, where a focused one would take Return.
    button->setAutoDefault(false);
    return button;
}
