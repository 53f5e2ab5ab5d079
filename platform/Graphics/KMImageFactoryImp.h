#pragma once
// KMImageFactoryImp: the built-in pictures loaded from the application's resource files.

#include <QImage>

#include <array>
#include <string>

#include "platform/Graphics/KMImageFactory.h"

// Loads every picture of the table once, when it is made, from one folder (the file names of
// KMImageFactory::GetImageName). A file that is missing or unreadable leaves its own index
// without a picture; the others are kept. Main thread only.
class KMImageFactoryImp : public KMImageFactory {
public:
    explicit KMImageFactoryImp(const std::string& folder);

    const QImage* GetImage(unsigned index) const override;

private:
    std::array<QImage, kImageCount> mImages;
};
