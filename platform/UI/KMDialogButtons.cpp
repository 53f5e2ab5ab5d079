#include "platform/UI/KMDialogButtons.h"

#include <QDialogButtonBox>
#include <QPushButton>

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
