#include "script/Commands/KVInsertImageCommand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVFileSystemFactory.h"
#include "Common/Graphics/KVBitmap.h"
#include "Common/Graphics/KVBitmapDecoder.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVChooseDialog.h"
#include "Common/UI/KVCommonDialogFactory.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Embedded/KVImage.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "platform/Files/KMFileSystemFactory.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/support/KVTestSupport.h"

namespace {

// An open panel that answers with the file it was given (empty: cancelled).
class AnsweringChooseDialog : public KVChooseDialog {
public:
    explicit AnsweringChooseDialog(std::string path) : mPath(std::move(path)) {}
    // An empty path plays the part of the user pressing Cancel.
    bool DoModal() override { return !mPath.empty(); }
    KVFileSpec GetChosenFile() override { return KVFileSpec(mPath); }

private:
    std::string mPath;
};

// Hands out panels that answer at once and notes the file types it was asked for. The answer is
// copied into a panel when that is created, so a test must set it before executing the command.
class ChooseDialogFactory : public KVCommonDialogFactory {
public:
    bool DoFontDialog() override { return false; }
    std::unique_ptr<KVChooseDialog> CreateChooseDialogWithTypes(
        const std::string&, const std::string&, const std::vector<std::string>& types) override {
        extensions = types;
        return std::make_unique<AnsweringChooseDialog>(answer);
    }
    std::string answer;
    std::vector<std::string> extensions;
};

class KVInsertImageCommandTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        mText = std::make_shared<KVFolioText>();
        mText->SetText(KVString("ab"), KVRangeSpec(0, 0));
        // The caret stands between "a" and "b", so a picture inserted at the selection is found at
        // offset 1.
        mText->SetSelection(KVRangeSpec(1, 1), KVFolioText::CaretDisplay::kHidden);
    }
    void TearDown() override {
        // These instances outlive a test, so one left in place would change the outcome of the
        // tests after it. Resetting is done whether or not the test installed one. The text is
        // released before the base fixture is torn down.
        KVBitmapDecoder::Reset();
        KVCommonDialogFactory::Reset();
        KVFileSystemFactory::Reset();
        mText.reset();
        FTTextFixture::TearDown();
    }
    // A file of the bytes in the test's folder; answers its path.
    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        const std::string path = mFolder.File(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    KVImageBase::Bytes BytesOf(const std::string& text) const { return {text.begin(), text.end()}; }
    // The record of the picture at the offset.
    std::shared_ptr<KVImage> RecordAt(int offset) const {
        // Goes from the offset to the embedded object, and by that object's data ID to the shared
        // record. Null means that no object is at the offset or that no record was found for it.
        const KVEmbeddedObjectRef object = mText->GetEmbeddedRefAt(offset);
        if (object.IsNull()) return nullptr;
        return KVImage::Find(KVEmbeddedImage(object.GetEngineObject()).GetDataID());
    }

    std::shared_ptr<KVFolioText> mText;
    kvtest::TempDir mFolder;
};

// Decodes bytes "WxH" (two digits) into a picture of that many pixels, a point each.
class DigitDecoder : public KVBitmapDecoder {
public:
    // "4x3" becomes a bitmap 4 wide and 3 high with 12 pixels. Bytes of another length, or without
    // the "x" in the middle, give null, which stands for a file that is no picture.
    std::shared_ptr<const KVBitmap> Decode(std::span<const std::uint8_t> bytes) const override {
        if (bytes.size() != 3 || bytes[1] != 'x') return nullptr;
        const int width = bytes[0] - '0';
        const int height = bytes[2] - '0';
        return std::make_shared<const KVBitmap>(
            width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height)),
            KVGenericDimension<int>{width, height});
    }
};

TEST_F(KVInsertImageCommandTest, AGivenFileBecomesAnEmbeddedImageAtTheSelection) {
    KVBitmapDecoder::SetInstance(std::make_unique<DigitDecoder>());
    const std::string path = WriteFile("picture.png", "4x3");
    KVInsertImageCommand command(mText, path);
    EXPECT_TRUE(command.Execute());
    // An inserted picture takes up two positions of the text, so the size goes from 2 to 4.
    EXPECT_EQ(4, mText->GetTextSize());
    ASSERT_FALSE(mText->GetEmbeddedRefAt(1).IsNull());
    // The chosen file's bytes are the picture's from now on; it shows at its own size.
    const std::shared_ptr<KVImage> record = RecordAt(1);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(BytesOf("4x3"), *record->GetBytes());
    EXPECT_EQ(path, record->GetPath());
    ASSERT_NE(nullptr, record->GetBitmap());
    KVEmbeddedImage image(mText->GetEmbeddedRefAt(1).GetEngineObject());
    EXPECT_EQ((KVGenericDimension<int>{4, 3}), image.GetSize(nullptr));
}

// Three ways to have no bytes: a file that does not exist, one that is empty, and a folder in
// place of a file. The size is checked once at the end, since an insertion by any of them would
// show there.
TEST_F(KVInsertImageCommandTest, AFileThatCannotBeReadInsertsNothing) {
    EXPECT_FALSE(KVInsertImageCommand(mText, mFolder.File("missing.png")).Execute());
    EXPECT_FALSE(KVInsertImageCommand(mText, WriteFile("empty.png", "")).Execute());
    EXPECT_FALSE(KVInsertImageCommand(mText, mFolder.Path().string()).Execute());
    EXPECT_EQ(2, mText->GetTextSize());
}

// Bytes that are no picture are kept all the same; the picture shows its placeholder.
TEST_F(KVInsertImageCommandTest, AFileThatIsNoPictureKeepsItsBytesWithoutABitmap) {
    KVBitmapDecoder::SetInstance(std::make_unique<DigitDecoder>());
    // The decoder turns down these eleven bytes, yet the command succeeds: insertion depends on
    // the file having bytes, not on their being a picture.
    EXPECT_TRUE(KVInsertImageCommand(mText, WriteFile("notes.png", "plain words")).Execute());
    const std::shared_ptr<KVImage> record = RecordAt(1);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(BytesOf("plain words"), *record->GetBytes());
    EXPECT_EQ(nullptr, record->GetBitmap());
}

TEST_F(KVInsertImageCommandTest, WithoutAFileTheUserIsAskedAndMayCancel) {
    KVFileSystemFactory::SetInstance(std::make_unique<KMFileSystemFactory>());
    auto factory = std::make_unique<ChooseDialogFactory>();
    // The factory is moved into the global slot on the next line; this reference stays good until
    // TearDown resets it, and is the way to set the answer and read the types.
    ChooseDialogFactory& dialogs = *factory;
    KVCommonDialogFactory::SetInstance(std::move(factory));
    KVInsertImageCommand cancelled(mText);
    EXPECT_FALSE(cancelled.Execute());
    EXPECT_EQ(2, mText->GetTextSize());
    // Shows that a panel was really asked for, so the refusal above came from cancelling and not
    // from an earlier exit.
    EXPECT_FALSE(dialogs.extensions.empty());

    dialogs.answer = WriteFile("chosen.jpg", "1x1");
    KVInsertImageCommand chosen(mText);
    EXPECT_TRUE(chosen.Execute());
    EXPECT_EQ(dialogs.answer, chosen.GetImagePath());
    EXPECT_EQ(4, mText->GetTextSize());
}

// Refusals in turn: a null text, no path and no dialog factory to ask with, and a read-only text
// with a good path. Read-only is set last, because it would hide the reason for the others.
TEST_F(KVInsertImageCommandTest, NoTextNoPanelOrASecuredTextInsertsNothing) {
    const std::string path = WriteFile("picture.png", "1x1");
    EXPECT_FALSE(KVInsertImageCommand(nullptr, path).Execute());
    EXPECT_FALSE(KVInsertImageCommand(mText).Execute());
    mText->SetReadOnly(true);
    EXPECT_FALSE(KVInsertImageCommand(mText, path).Execute());
    EXPECT_EQ(2, mText->GetTextSize());
}

}  // namespace
