/*
 * Turns a font description into a Qt font sized in pixels, leaving the interface font as the
 * factory made it.
 */
#include "app/platform/Controls/KMAreaFont.h"

#include <QString>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontMappingMgr.h"
#include "platform/UI/KMCommonDialogFactory.h"

QFont KMAreaFont::For(const KVFontDesc& desc) {
    QFont font = KMCommonDialogFactory::ToQFont(desc);
    if (desc.GetName() == KVFontSpec::kDefaultGuiFontName) return font;
    // A description that names the fallback family itself is excluded: there the fallback is what
    // was asked for.
    if (desc.GetName() != KVFontMappingMgr::kFallbackFamily &&
        KVFontMappingMgr::MappedFamily(desc.GetName()) == KVFontMappingMgr::kFallbackFamily) {
        font.setFamily(QString::fromStdString(desc.GetName()));
        font.setStyleHint(QFont::SansSerif);
    }
    if (desc.GetSize() > 0) font.setPixelSize(desc.GetSize());
    return font;
}
