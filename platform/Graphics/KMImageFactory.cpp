#include "platform/Graphics/KMImageFactory.h"

#include <QString>

#include <filesystem>

#include "platform/Files/KMKorvelDirectoryFactory.h"

namespace {

// The pictures are drawn at twice their size in points, for sharp drawing on high-density screens.
constexpr double kPictureScale = 2.0;

constexpr const char* kFileNames[KMImageFactory::kImageCount] = {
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

KMImageFactory::KMImageFactory(const std::string& folder) {
    mImages.resize(kImageCount);
    for (int id = 0; id < kImageCount; ++id) {
        const std::filesystem::path path = std::filesystem::path(folder) / kFileNames[id];
        QImage image(QString::fromStdString(path.string()));
        if (image.isNull()) continue;
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(kPictureScale);
        mImages[id] = std::move(image);
    }
}

std::unique_ptr<KMImageFactory> KMImageFactory::Create() {
    const std::filesystem::path folder =
        std::filesystem::path(KMKorvelDirectoryFactory::ResourcesFolder()) / "Images";
    return std::make_unique<KMImageFactory>(folder.string());
}

const QImage* KMImageFactory::GetImage(int imageId) const {
    if (imageId < 0 || imageId >= static_cast<int>(mImages.size())) return nullptr;
    const QImage& image = mImages[imageId];
    return image.isNull() ? nullptr : &image;
}

const char* KMImageFactory::GetFileName(int imageId) {
    return imageId >= 0 && imageId < kImageCount ? kFileNames[imageId] : "";
}
