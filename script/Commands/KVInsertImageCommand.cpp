#include "script/Commands/KVInsertImageCommand.h"

#include <utility>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVFileSystemFactory.h"
#include "Common/UI/KVChooseDialog.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommonDialogFactory.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Text/KVFolioText.h"

KVInsertImageCommand::KVInsertImageCommand(std::shared_ptr<KVFolioText> text, std::string imagePath)
    : mText(std::move(text)), mImagePath(std::move(imagePath)) {}

bool KVInsertImageCommand::AskForImageFile() {
    KVCommonDialogFactory* factory = KVCommonDialogFactory::TryGetInstance();
    if (!factory) return false;
    // The same kinds of image as a drop or a paste of image files takes.
    std::unique_ptr<KVChooseDialog> panel = factory->CreateChooseDialogWithTypes(
        "Insert Image", "Insert", KVFileSystemFactory::GetImageExtensions());
    if (!panel || !panel->DoModal()) return false;
    mImagePath = panel->GetChosenFile().GetPath();
    return !mImagePath.empty();
}

bool KVInsertImageCommand::Execute() {
    if (!mText || mText->IsReadOnly()) return false;
    if (mImagePath.empty() && !AskForImageFile()) return false;
    // The size is learnt when the picture is first drawn.
    KVEmbeddedImage image(KVUUID::Generate(), {0, 0});
    mText->InsertEmbeddedRefAtSelection(image);
    return true;
}

bool KVInsertImageCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetEnabled(mText && !mText->IsReadOnly());
    return true;
}
