#pragma once
// KMImageFactory: the application's table of built-in pictures.

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVAbstractSingleton.h"

// The eleven small pictures the text engine and the lists draw by index (ids 0 to 10): script
// note flag and its rollover, add-alternate button and its rollover, the dialogue and scene
// alternate indicators, delete, next and previous alternate, the locked-pages mark and the beat
// mark. Loaded once from the "Images" folder of the application's resources. Reached through
// KVAbstractSingleton<KMImageFactory>; a test may install its own table.
class KMImageFactory : public KVAbstractSingleton<KMImageFactory> {
public:
    static constexpr int kImageCount = 11;

    // Loads every picture from `folder`; a file that is missing or unreadable leaves its id
    // without a picture.
    explicit KMImageFactory(const std::string& folder);
    ~KMImageFactory() override = default;

    // The table over the "Images" folder of KMKorvelDirectoryFactory::ResourcesFolder().
    static std::unique_ptr<KMImageFactory> Create();

    // The picture of the id (its device pixel ratio set, so its size in points is
    // deviceIndependentSize); null for an id out of range or without a picture. Borrowed.
    const QImage* GetImage(int imageId) const;

    // The file name of each id ("ScriptNote_flags_None.png"...); empty for an id out of range.
    static const char* GetFileName(int imageId);

private:
    std::vector<QImage> mImages;
};
