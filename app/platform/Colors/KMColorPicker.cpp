/*
 * Keeps one QColorDialog and one target (owner plus action) in function-local statics that the
 * pickers share. ShowPanel overwrites the target, places the dialog and returns at once; a
 * confirmed colour reaches the action later, through the colorSelected handler. HidePanel leaves
 * the target in place, and DropTarget leaves the panel open.
 */
#include "app/platform/Colors/KMColorPicker.h"

#include <QApplication>
#include <QColorDialog>
#include <QPointer>

#include <utility>

#include "app/platform/Colors/KMColorPanel.h"
#include "platform/Graphics/KMColor.h"

namespace {

struct Target {
    const void* owner = nullptr;
    KMColorPicker::Action action;
};

Target& CurrentTarget() {
    static Target target;
    return target;
}

// A QPointer, because a panel parented to a dialog is destroyed with it; the pointer then reads
// null and GetPanel(true) makes a new one.
QPointer<QColorDialog>& Panel() {
    static QPointer<QColorDialog> panel;
    return panel;
}

QColorDialog* MakePanel() {
    KMColorPanel::AttachNamedColors();
    auto* panel = new QColorDialog;
    panel->setObjectName(QString::fromLatin1(KMColorPicker::kPanelObjectName));
    panel->setWindowTitle(QString::fromLatin1(KMColorPicker::kPanelTitle));
    panel->setOption(QColorDialog::DontUseNativeDialog);
    panel->setModal(false);
    panel->setWindowModality(Qt::NonModal);
    // An open panel never keeps the program from quitting, and goes before the Qt application.
    panel->setAttribute(Qt::WA_QuitOnClose, false);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, panel, &QObject::deleteLater);
    QObject::connect(panel, &QColorDialog::colorSelected, panel, [](const QColor& chosen) {
        // Colours picked in another colour model arrive as their RGB equivalent.
        const KVColor color = KMColor::FromQColor(chosen);
        // Without the copy, a ShowPanel call inside the action would overwrite the std::function
        // that is still running.
        const Target target = CurrentTarget();  // the action may show the panel again
        if (target.action && color != KVColor::Unset) target.action(color);
    });
    return panel;
}

}  // namespace

KMColorPicker::KMColorPicker(const void* owner, Action action) : mOwner(owner), mAction(std::move(action)) {}

KVColor KMColorPicker::ShowPanel(const KVColor* color) {
    QColorDialog* panel = GetPanel(true);
    CurrentTarget() = {mOwner, mAction};
    // Over the modal dialog that runs now, if any; a window of its own otherwise.
    QWidget* modal = QApplication::activeModalWidget();
    // The panel can't be its own parent, so it is ruled out here.
    QWidget* over = modal && modal != panel ? modal : nullptr;
    if (panel->parentWidget() != over) {
        panel->hide();
        panel->setParent(over, panel->windowFlags() | Qt::Dialog);
    }
    // With a null colour the panel keeps the one it last showed.
    if (color) {
        SetColor(*color);
        panel->setCurrentColor(KMColor::ToQColor(*color));
    }
    panel->show();
    panel->raise();
    panel->activateWindow();
    return KVColor::Unset;
}

QColorDialog* KMColorPicker::GetPanel(bool make) {
    if (!Panel() && make) Panel() = MakePanel();
    return Panel().data();
}

void KMColorPicker::HidePanel() {
    QColorDialog* panel = GetPanel();
    if (!panel) return;
    panel->hide();
    if (panel->parentWidget()) panel->setParent(nullptr, panel->windowFlags() | Qt::Dialog);
}

void KMColorPicker::DropTarget(const void* owner) {
    // An owner whose target another picker has replaced clears nothing, and neither does a null
    // owner.
    if (owner && CurrentTarget().owner == owner) CurrentTarget() = {};
}

const void* KMColorPicker::GetTargetOwner() {
    return CurrentTarget().owner;
}
