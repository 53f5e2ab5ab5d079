#pragma once
// KVInsertImageCommand: puts a picture into a text at its selection.

#include <memory>
#include <string>

#include "Common/UI/KVCommandImp.h"

class KVFolioText;

// Made for one execution with the text (may be null: nothing happens) and the picture's file
// (empty: the user is asked for one through the common open panel). The picture becomes an
// embedded image over the selection, under a data id of its own.
class KVInsertImageCommand : public KVCommandImp {
public:
    explicit KVInsertImageCommand(std::shared_ptr<KVFolioText> text, std::string imagePath = std::string());

    // False when there is no text, no open panel, or the user chose no file.
    bool Execute() override;
    // Enabled while the command has a text that is not read-only.
    bool UpdateUI(KVCommandUIObject& item) override;

    const std::string& GetImagePath() const { return mImagePath; }

private:
    bool AskForImageFile();

    std::shared_ptr<KVFolioText> mText;
    std::string mImagePath;
};
