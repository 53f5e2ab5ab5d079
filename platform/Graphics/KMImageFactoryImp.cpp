#include "platform/Graphics/KMImageFactoryImp.h"

#include <QString>

#include <filesystem>

namespace {

// The pictures are drawn at twice their size in points, for sharp drawing on high-density screens.
constexpr double kPictureScale = 2.0;

}  // namespace

KMImageFactoryImp::KMImageFactoryImp(const std::string& folder) {
    for (unsigned index = 0; index < kImageCount; ++index) {
        const std::filesystem::path path = std::filesystem::path(folder) / GetImageName(index);
        QImage image(QString::fromStdString(path.string()));
        if (image.isNull()) continue;
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(kPictureScale);
        mImages[index] = std::move(image);
    }
}

const QImage* KMImageFactoryImp::GetImage(unsigned index) const {
    if (index >= kImageCount) return nullptr;
    const QImage& image = mImages[index];
    return image.isNull() ? nullptr : &image;
}
