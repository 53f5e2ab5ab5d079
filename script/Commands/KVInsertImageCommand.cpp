/*
 * Reads a picture file into memory and places it in the text as an embedded image that refers to
 * an image record by id. Execute checks the text, asks for a path if it has none, reads the bytes
 * and fills the record, and only then changes the text, so a failure on the way leaves the text as
 * it was.
 */
#include "script/Commands/KVInsertImageCommand.h"

#include <fstream>
#include <utility>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVFileSystemFactory.h"
#include "Common/UI/KVChooseDialog.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommonDialogFactory.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Embedded/KVImage.h"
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
    // The chosen path stays in the command, so executing it again reads the same file without
    // asking.
    mImagePath = panel->GetChosenFile().GetPath();
    return !mImagePath.empty();
}

std::optional<KVImageBase::Bytes> KVInsertImageCommand::ReadImageFile() const {
    // Opened at its end so that tellg gives the length; seekg goes back to the start before the
    // read.
    std::ifstream file(mImagePath, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const std::streamoff length = file.tellg();
    // tellg answers -1 on failure, which this test refuses together with an empty file. It comes
    // before the buffer is allocated, so the size limit also bounds the memory taken.
    if (length <= 0 || length > kMaxImageBytes) return std::nullopt;
    KVImageBase::Bytes bytes(static_cast<std::size_t>(length));
    file.seekg(0);
    // A file that has become shorter since it was measured fails here, so half a picture is not
    // handed on.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), length)) return std::nullopt;
    return bytes;
}

bool KVInsertImageCommand::Execute() {
    if (!mText || mText->IsReadOnly()) return false;
    if (mImagePath.empty() && !AskForImageFile()) return false;
    // The user chose this file: it is read now, and the document keeps its bytes from then on.
    std::optional<KVImageBase::Bytes> bytes = ReadImageFile();
    if (!bytes) return false;
    // A fresh id for each execution keeps two insertions of the same file from sharing a record.
    const KVUUID id = KVUUID::Generate();
    const std::shared_ptr<KVImage> record = KVImage::FindOrRegister(id);
    if (!record) return false;
    record->SetPath(mImagePath);
    record->SetBytes(std::move(*bytes));
    record->load(id);
    // The size is the picture's own until the user resizes it.
    KVEmbeddedImage image(id, {0, 0});
    mText->InsertEmbeddedRefAtSelection(image);
    return true;
}

bool KVInsertImageCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetEnabled(mText && !mText->IsReadOnly());
    return true;
}
