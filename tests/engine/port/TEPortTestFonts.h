#pragma once
// Test helpers of the port's font tests: the application's screenplay faces registered by file
// (as the platform does at start-up) and hand-made records for installing a font.

#include "Common/Fonts/KVAppFonts.h"
#include "engine/format/TERecords.h"
#include "engine/port/detail/TEPortFonts.h"

#include <filesystem>
#include <string>

namespace TextEngine::PortTest {

inline constexpr const char* kCourierPrimeFolder = "/usr/share/fonts/opentype/courier-prime/";

// Registers the four Courier Prime files as "Courier Korvel"; false when they are not installed.
inline bool RegisterScreenplayFaces() {
    const std::string folder = kCourierPrimeFolder;
    const struct {
        KVAppFonts::Face face;
        const char* file;
    } faces[] = {
        {KVAppFonts::Face::kRegular, "Courier Prime.otf"},
        {KVAppFonts::Face::kBold, "Courier Prime Bold.otf"},
        {KVAppFonts::Face::kItalic, "Courier Prime Italic.otf"},
        {KVAppFonts::Face::kBoldItalic, "Courier Prime Bold Italic.otf"},
    };
    KVAppFonts& table = KVAbstractSingleton<KVAppFonts>::GetInstance();
    for (const auto& face : faces) {
        const std::string path = folder + face.file;
        if (!std::filesystem::exists(path)) return false;
        table.Add({KVAppFonts::kScreenplayFamily, face.face, path, 0, "Courier Prime"});
    }
    return true;
}

// A font record of that name (counted form).
inline FontRecord NamedFont(const std::u16string& name) {
    FontRecord font;
    font.name[0] = static_cast<std::uint16_t>(name.size());
    for (std::size_t i = 0; i < name.size() && i < kFontNameMaxLength; ++i) font.name[i + 1] = name[i];
    return font;
}

// A style of the given 16.16 size.
inline StyleRecord SizedStyle(Fixed size) {
    StyleRecord style;
    style.pointSize = size;
    return style;
}

}  // namespace TextEngine::PortTest

#define KORVEL_REQUIRE_SCREENPLAY_FACES()                     \
    do {                                                      \
        if (!TextEngine::PortTest::RegisterScreenplayFaces()) \
            GTEST_SKIP() << "Courier Prime is not installed"; \
    } while (0)
