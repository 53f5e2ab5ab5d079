// The built-in picture table: every index has its file name and its picture, names find their
// index, a missing picture costs only its own index, and a replaced table is what drawing uses.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Files/KMKorvelDirectoryFactory.h"
#include "platform/Graphics/KMImageFactory.h"
#include "platform/Graphics/KMImageFactoryImp.h"
#include "tests/support/KVTestSupport.h"

namespace {

// Pairs an index with the file name expected for it, so that the order of the rows can be checked
// as well as their content.
struct Named {
    unsigned index;
    const char* name;
};

// The rows must stand in index order from 0 to 10, because the first test compares each row's
// position with its index. The other tests walk the same rows to copy files and to query pictures.
constexpr Named kTable[] = {
    {KMImageFactory::kScriptNoteFlag, "ScriptNote_flags_None.png"},
    {KMImageFactory::kScriptNoteFlagRollover, "ScriptNote_flags_None_Rollover.png"},
    {KMImageFactory::kAddAlternate, "AddAlt.png"},
    {KMImageFactory::kAddAlternateRollover, "Rollover_AddAlt.png"},
    {KMImageFactory::kDialogueAlternateIndicator, "Alt_DialogueIndicator.png"},
    {KMImageFactory::kSceneAlternateIndicator, "Alt_SceneIndicator.png"},
    {KMImageFactory::kDeleteAlternate, "Alt_Delete.png"},
    {KMImageFactory::kNextAlternate, "Alt_Next.png"},
    {KMImageFactory::kPreviousAlternate, "Alt_Previous.png"},
    {KMImageFactory::kLockedPages, "Locked_Pages.png"},
    {KMImageFactory::kBeat, "beat.png"},
};

// The tests take the pictures from the resource folder itself, so a file missing there fails them
// too.
std::filesystem::path ImagesFolder() {
    return std::filesystem::path(KMKorvelDirectoryFactory::ResourcesFolder()) / "Images";
}

TEST(KMImageFactoryTest, EveryIndexHasItsNameAndItsPicture) {
    // A new index without a row here stops the test at once, before the loop could pass on an
    // incomplete table.
    ASSERT_EQ(std::size(kTable), KMImageFactory::kImageCount);
    KMImageFactoryImp images(ImagesFolder().string());
    for (unsigned position = 0; position < std::size(kTable); ++position) {
        const Named& entry = kTable[position];
        EXPECT_EQ(position, entry.index);
        EXPECT_EQ(entry.name, KMImageFactory::GetImageName(entry.index));
        EXPECT_EQ(entry.index, KMImageFactory::FindImage(entry.name)) << entry.name;
        const QImage* picture = images.GetImage(entry.index);
        // This has to be an assertion that ends the test, since the next line dereferences the
        // pointer.
        ASSERT_NE(nullptr, picture) << entry.name << " not found in " << ImagesFolder();
        EXPECT_FALSE(picture->deviceIndependentSize().isEmpty()) << entry.name;
    }
}

TEST(KMImageFactoryTest, IndexTenIsTheBeatAndNothingLiesBeyondTheTable) {
    // The index is written as the number 10 rather than as kBeat, so renumbering the table fails
    // here even if the constant moves along with it.
    KMImageFactoryImp images(ImagesFolder().string());
    const QImage beat(QString::fromStdString((ImagesFolder() / "beat.png").string()));
    ASSERT_NE(nullptr, images.GetImage(10));
    EXPECT_EQ(beat.size(), images.GetImage(10)->size());
    // Eleven is the first index past the table. The largest unsigned value is included because
    // adding one to it wraps to 0, which would slip through a bounds check written that way.
    for (unsigned beyond : {11u, 12u, 1000u, ~0u}) {
        EXPECT_EQ(nullptr, images.GetImage(beyond)) << beyond;
        EXPECT_TRUE(KMImageFactory::GetImageName(beyond).empty()) << beyond;
    }
}

TEST(KMImageFactoryTest, NamesAreFoundExactlyOrNotAtAll) {
    // Each name is a near miss: no extension, another letter case, a leading space, or a valid
    // name with more behind it, which a prefix match would accept.
    for (const char* name : {"", "beat", "Beat.png", "beat.PNG", " beat.png", "AddAlt.png.png"})
        EXPECT_FALSE(KMImageFactory::FindImage(name).has_value()) << name;
}

// The table is one step over all the files, yet a file that is missing or damaged costs only
// its own index.
TEST(KMImageFactoryTest, AMissingPictureLeavesOnlyItsOwnIndexEmpty) {
    kvtest::TempDir folder;
    for (const Named& entry : kTable)
        if (entry.index != KMImageFactory::kAddAlternate)
            std::filesystem::copy_file(ImagesFolder() / entry.name, folder.Path() / entry.name);
    // A damaged file counts as missing.
    std::filesystem::remove(folder.Path() / "beat.png");
    {
        // The file exists and starts with the bytes of a PNG signature, but what follows is no
        // image. It therefore tests a failure to decode, not a failure to open.
        std::FILE* damaged = std::fopen(folder.File("beat.png").c_str(), "wb");
        ASSERT_NE(nullptr, damaged);
        std::fputs("\x89PNG not really", damaged);
        // Closing writes out the buffered bytes, so it must come before the factory below reads
        // the folder.
        std::fclose(damaged);
    }
    KMImageFactoryImp images(folder.Path().string());
    for (const Named& entry : kTable) {
        const bool missing =
            entry.index == KMImageFactory::kAddAlternate || entry.index == KMImageFactory::kBeat;
        // Comparing the two booleans checks both directions: the two spoiled indexes answer null,
        // and the other nine still have their pictures.
        EXPECT_EQ(missing, images.GetImage(entry.index) == nullptr) << entry.name;
    }
    // A folder that does not exist must not make construction fail; it gives a table in which each
    // index answers null.
    KMImageFactoryImp empty((folder.Path() / "nowhere").string());
    for (const Named& entry : kTable) EXPECT_EQ(nullptr, empty.GetImage(entry.index)) << entry.name;
}

// A table of one picture, standing in for the application's.
class OnePicture : public KMImageFactory {
public:
    const QImage* GetImage(unsigned index) const override { return index == kBeat ? &mPicture : nullptr; }
    // The pixels are never filled, as the test compares only this picture's address.
    QImage mPicture{4, 4, QImage::Format_ARGB32_Premultiplied};
};

TEST(KMImageFactoryTest, TheSingletonMakesTheResourceTableAndCanBeReplaced) {
    // An instance left by an earlier test would hide what GetInstance makes by itself, so it is
    // dropped first.
    KVAbstractSingleton<KMImageFactory>::Reset();
    KMImageFactory& made = KVAbstractSingleton<KMImageFactory>::GetInstance();
    EXPECT_NE(nullptr, dynamic_cast<KMImageFactoryImp*>(&made));
    EXPECT_NE(nullptr, made.GetImage(KMImageFactory::kLockedPages));
    auto replacement = std::make_unique<OnePicture>();
    // The address is taken before the pointer is moved away. Moving a unique_ptr hands over the
    // object without relocating it, so the address stays valid for the comparison.
    const QImage* picture = &replacement->mPicture;
    KVAbstractSingleton<KMImageFactory>::SetInstance(std::move(replacement));
    EXPECT_EQ(picture, KVAbstractSingleton<KMImageFactory>::GetInstance().GetImage(KMImageFactory::kBeat));
    // The resource table has this picture, as checked above, so null proves that the replacement
    // is answering.
    EXPECT_EQ(nullptr,
              KVAbstractSingleton<KMImageFactory>::GetInstance().GetImage(KMImageFactory::kLockedPages));
    // Drops the replacement, so that later tests in the same process do not draw on a table of one
    // picture.
    KVAbstractSingleton<KMImageFactory>::Reset();
    EXPECT_NE(nullptr, dynamic_cast<KMImageFactoryImp*>(&KVAbstractSingleton<KMImageFactory>::GetInstance()));
}

}  // namespace
