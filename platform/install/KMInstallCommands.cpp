#include <QApplication>
#include <QMessageBox>

#include <memory>

#include "Common/Undo/KVUndoFailureReporter.h"
#include "platform/UI/KMContextMenuFactory.h"
#include "platform/UI/KMDialogTitle.h"

namespace KMPlatform {

// Context menus are QMenus; a failed undo is shown in a warning box over the active window.
void InstallCommands() {
    KVContextMenuFactory::SetCreator([] { return std::make_unique<KMContextMenuFactory>(); });
    KVUndoFailureReporter::SetReporter([](const std::string& message) {
        QMessageBox::warning(QApplication::activeWindow(), KMDialogTitle::ApplicationName(),
                             QString::fromStdString(message));
    });
}

}  // namespace KMPlatform
