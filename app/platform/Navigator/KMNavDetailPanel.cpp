/*
 * Builds and tears down what the lower panes share: the view, its child fields and the way a
 * colour travels from the colour panel to a pane's model. The fields are children of the view, so
 * deleting the view deletes them too. A custom colour arrives later as a dispatched notification,
 * not as a return value.
 */
#include "app/platform/Navigator/KMNavDetailPanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "app/platform/Colors/KMColorMenuMgr.h"
#include "app/platform/Colors/KMColorPicker.h"
#include "navigator/Panes/KVColorMessage.h"

KMNavDetailPanel::KMNavDetailPanel(const char* objectName) : mView(new QWidget) {
    mView->setObjectName(objectName);
}

KMNavDetailPanel::~KMNavDetailPanel() {
    // Detaches this pane from the colour panel before the view goes, as the panel can outlast the
    // pane.
    KMColorPicker::DropTarget(this);
    DeleteView();
}

// The QPointer turns null on deletion, so the base destructor's call after a subclass's own one
// deletes nothing.
void KMNavDetailPanel::DeleteView() {
    delete mView.data();
}

QLineEdit* KMNavDetailPanel::MakeLineField(const char* objectName) const {
    auto* field = new QLineEdit(mView);
    field->setObjectName(objectName);
    return field;
}

QComboBox* KMNavDetailPanel::MakeColorPopup() const {
    auto* popup = new QComboBox(mView);
    popup->setObjectName("color");
    KMColorMenuMgr::FillPopUpButton(*popup, &KVColor::GetMenuColors());
    return popup;
}

QPlainTextEdit* KMNavDetailPanel::MakeTextView(const char* objectName) const {
    auto* view = new QPlainTextEdit(mView);
    view->setObjectName(objectName);
    return view;
}

// setText moves the caret to the end, so an equal text is left alone.
void KMNavDetailPanel::ShowText(QLineEdit& field, const std::string& text) {
    if (field.text().toStdString() != text) field.setText(QString::fromStdString(text));
}

void KMNavDetailPanel::ShowText(QPlainTextEdit& view, const QString& text) {
    if (view.toPlainText() != text) view.setPlainText(text);
}

bool KMNavDetailPanel::SendCustomColor(const KVColor& current, const void* sender) {
    const KVColor start = current == KVColor::Unset ? KVColor::None : current;
    // The panel answers this pane alone.
    KMColorPicker picker(this, [sender](const KVColor& chosen) {
        const KVColorMessage message(chosen);
        KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, sender));
    });
    picker.ShowPanel(KVColorPicker::PanelColorFor(start));
    return false;
}
