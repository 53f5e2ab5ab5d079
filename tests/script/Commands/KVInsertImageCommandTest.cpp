#include "script/Commands/KVInsertImageCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVFileSystemFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVChooseDialog.h"
#include "Common/UI/KVCommonDialogFactory.h"
#include "FolioText/Text/KVFolioText.h"
#include "platform/Files/KMFileSystemFactory.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

// An open panel that answers with the file it was given (empty: cancelled).
class AnsweringChooseDialog : public KVChooseDialog {
public:
    explicit AnsweringChooseDialog(std::string path) : mPath(std::move(path)) {}
    bool DoModal() override { return !mPath.empty(); }
    KVFileSpec GetChosenFile() override { return KVFileSpec(mPath); }

private:
    std::string mPath;
};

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
        mText->SetSelection(KVRangeSpec(1, 1), KVFolioText::CaretDisplay::kHidden);
    }
    void TearDown() override {
        KVCommonDialogFactory::Reset();
        KVFileSystemFactory::Reset();
        mText.reset();
        FTTextFixture::TearDown();
    }
    std::shared_ptr<KVFolioText> mText;
};

TEST_F(KVInsertImageCommandTest, AGivenFileBecomesAnEmbeddedImageAtTheSelection) {
    KVInsertImageCommand command(mText, "/tmp/picture.png");
    EXPECT_TRUE(command.Execute());
    EXPECT_EQ(4, mText->GetTextSize());
    EXPECT_FALSE(mText->GetEmbeddedRefAt(1).IsNull());
}

TEST_F(KVInsertImageCommandTest, WithoutAFileTheUserIsAskedAndMayCancel) {
    KVFileSystemFactory::SetInstance(std::make_unique<KMFileSystemFactory>());
    auto factory = std::make_unique<ChooseDialogFactory>();
    ChooseDialogFactory& dialogs = *factory;
    KVCommonDialogFactory::SetInstance(std::move(factory));
    KVInsertImageCommand cancelled(mText);
    EXPECT_FALSE(cancelled.Execute());
    EXPECT_EQ(2, mText->GetTextSize());
    EXPECT_FALSE(dialogs.extensions.empty());

    dialogs.answer = "/tmp/chosen.jpg";
    KVInsertImageCommand chosen(mText);
    EXPECT_TRUE(chosen.Execute());
    EXPECT_EQ("/tmp/chosen.jpg", chosen.GetImagePath());
    EXPECT_EQ(4, mText->GetTextSize());
}

TEST_F(KVInsertImageCommandTest, NoTextNoPanelOrASecuredTextInsertsNothing) {
    EXPECT_FALSE(KVInsertImageCommand(nullptr, "/tmp/picture.png").Execute());
    EXPECT_FALSE(KVInsertImageCommand(mText).Execute());
    mText->SetReadOnly(true);
    EXPECT_FALSE(KVInsertImageCommand(mText, "/tmp/picture.png").Execute());
    EXPECT_EQ(2, mText->GetTextSize());
}

}  // namespace
