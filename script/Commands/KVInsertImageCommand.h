#pragma once
// KVInsertImageCommand: puts a picture into a text at its selection.

#include <memory>
#include <optional>
#include <string>

#include "Common/UI/KVCommandImp.h"
#include "FolioText/Embedded/KVImageBase.h"

class KVFolioText;

// Made for one execution with the text (may be null: nothing happens) and the picture's file
// (empty: the user is asked for one through the common open panel). The file's bytes are read
// into a new image record under a data id of its own, decoded, and the picture becomes an
// embedded image over the selection at its own size.
class KVInsertImageCommand : public KVCommandImp {
public:
    explicit KVInsertImageCommand(std::shared_ptr<KVFolioText> text, std::string imagePath = std::string());

    // The largest picture file taken, in bytes.
    static constexpr int kMaxImageBytes = 256 * 1024 * 1024;

    // False when there is no text, no open panel, the user chose no file, or the file cannot be
    // read, is empty or is larger than kMaxImageBytes.
    bool Execute() override;
    // Enabled while the command has a text that is not read-only.
    bool UpdateUI(KVCommandUIObject& item) override;

    const std::string& GetImagePath() const { return mImagePath; }

private:
    bool AskForImageFile();
    std::optional<KVImageBase::Bytes> ReadImageFile() const;

    std::shared_ptr<KVFolioText> mText;
    std::string mImagePath;
};
