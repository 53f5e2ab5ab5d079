#include "platform/UI/KMClearButtonOnFirstText.h"

#include <QLineEdit>
#include <QString>

namespace KMClearButtonOnFirstText {

void Install(QLineEdit& field) {
    if (!field.text().isEmpty()) {
        field.setClearButtonEnabled(true);
        return;
    }
    // The first change of an empty field gives it text; the connection ends with that call.
    QObject::connect(
        &field, &QLineEdit::textChanged, &field, [&field] { field.setClearButtonEnabled(true); },
        Qt::SingleShotConnection);
}

}  // namespace KMClearButtonOnFirstText
