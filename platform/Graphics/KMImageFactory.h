#pragma once
// KMImageFactory: the application's table of built-in pictures, by index and by name.

#include <QImage>

#include <memory>
#include <optional>
#include <string_view>

#include "Common/Core/KVAbstractSingleton.h"

// The eleven small pictures the text engine and the lists draw by index: the script note flag
// and its rollover, the add-alternate button and its rollover, the dialogue and scene alternate
// indicators, delete, next and previous alternate, the locked-pages mark and the beat mark.
// Reached through KVAbstractSingleton<KMImageFactory>, which makes a KMImageFactoryImp over the
// application's resources on first use; a test may install a table of its own. The indices and
// names are one table, shared by every implementation.
class KMImageFactory : public KVAbstractSingleton<KMImageFactory> {
public:
    enum ImageId : unsigned {
        kScriptNoteFlag = 0,
        kScriptNoteFlagRollover = 1,
        kAddAlternate = 2,
        kAddAlternateRollover = 3,
        kDialogueAlternateIndicator = 4,
        kSceneAlternateIndicator = 5,
        kDeleteAlternate = 6,
        kNextAlternate = 7,
        kPreviousAlternate = 8,
        kLockedPages = 9,
        kBeat = 10,
    };
    static constexpr unsigned kImageCount = 11;

    KMImageFactory() = default;
    KMImageFactory(const KMImageFactory&) = delete;
    KMImageFactory& operator=(const KMImageFactory&) = delete;
    ~KMImageFactory() override = default;

    // The table over the "Images" folder of the application's resources (a KMImageFactoryImp).
    static std::unique_ptr<KMImageFactory> Create();

    // The picture of the index (its device pixel ratio set, so its size in points is
    // deviceIndependentSize); null for an index at or beyond the end of the table or without a
    // picture. Borrowed: lives as long as the factory.
    virtual const QImage* GetImage(unsigned index) const = 0;

    // The file name of an index ("ScriptNote_flags_None.png"...); empty beyond the table.
    static std::string_view GetImageName(unsigned index);
    // The index of a file name, compared exactly; none for a name not in the table.
    static std::optional<unsigned> FindImage(std::string_view name);
};
