/*
 * Supplies automatic saving with Qt dialogs and with answers about the state of the user
 * interface. Installation registers creator functions rather than finished objects. The host adds
 * no data of its own: its queries read Qt's state afresh at each call.
 */
#include "platform/Document/KMAutoSaveServices.h"

#include <memory>

#include <QApplication>
#include <QGuiApplication>

#include "Common/Document/KVAutoSaveDialogFactory.h"
#include "platform/Document/KMAskBeforeAutosaveDialog.h"
#include "platform/UI/KMChooseFolderDialog.h"

namespace {

// Makes the Qt forms of the question dialog and the folder chooser.
class KMAutoSaveDialogFactory : public KVAutoSaveDialogFactory {
public:
    // The caller owns the returned dialog, whose window is built but not yet shown.
    std::unique_ptr<KVAskBeforeAutosaveDlgImp> CreateAskBeforeAutosaveDialog(
        const std::string& message, const std::string& title, const std::string& saveButtonTitle) override {
        return std::make_unique<KMAskBeforeAutosaveDialog>(message, title, saveButtonTitle);
    }
    std::unique_ptr<KVChooseDirectoryDialogImp> CreateChooseDirectoryDialog(
        const KVDirectorySpec& start, const std::string& title) override {
        return std::make_unique<KMChooseFolderDialog>(start, title);
    }
};

}  // namespace

bool KMAutoSaveHost::HasModalWindow() const {
    return QApplication::activeModalWidget() != nullptr;
}

bool KMAutoSaveHost::IsMouseButtonDown() const {
    // Qt updates this state as it processes mouse events, so it reflects the events handled so
    // far, not the hardware itself.
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

namespace KMPlatform {

void InstallAutoSaveServices() {
    KVAutoSaveDialogFactory::SetCreator([] { return std::make_unique<KMAutoSaveDialogFactory>(); });
    KVAutoSaveHost::SetCreator([] { return std::make_unique<KMAutoSaveHost>(); });
}

}  // namespace KMPlatform
