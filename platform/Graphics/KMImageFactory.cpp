/*
 * Maps picture indices to file names and back through one table, and builds the implementation
 * that loads those files from the "Images" folder under the application's resources. Both lookups
 * are static, so they need no picture loaded.
 */
#include "platform/Graphics/KMImageFactory.h"

#include <filesystem>

#include "platform/Files/KMKorvelDirectoryFactory.h"
#include "platform/Graphics/KMImageFactoryImp.h"

namespace {

// A name's position is its ImageId, so the entries must stay in the enum's order: index 9,
// kLockedPages, gives "Locked_Pages.png".
constexpr std::string_view kImageNames[KMImageFactory::kImageCount] = {
    "ScriptNote_flags_None.png",
    "ScriptNote_flags_None_Rollover.png",
    "AddAlt.png",
    "Rollover_AddAlt.png",
    "Alt_DialogueIndicator.png",
    "Alt_SceneIndicator.png",
    "Alt_Delete.png",
    "Alt_Next.png",
    "Alt_Previous.png",
    "Locked_Pages.png",
    "beat.png",
};

}  // namespace

std::unique_ptr<KMImageFactory> KMImageFactory::Create() {
    const std::filesystem::path folder =
        std::filesystem::path(KMKorvelDirectoryFactory::ResourcesFolder()) / "Images";
    return std::make_unique<KMImageFactoryImp>(folder.string());
}

std::string_view KMImageFactory::GetImageName(unsigned index) {
    return index < kImageCount ? kImageNames[index] : std::string_view();
}

std::optional<unsigned> KMImageFactory::FindImage(std::string_view name) {
    for (unsigned index = 0; index < kImageCount; ++index)
        if (kImageNames[index] == name) return index;
    return std::nullopt;
}
