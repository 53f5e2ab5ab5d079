// The header fields of a paged text's header and footer, and the colours and switches its page
// drawing asks for.

#include "FolioText/Paged/KVMultiPageText.h"

#include "Common/Core/KVException.h"
#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVCharsetDetector.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Utils/KVEngineEmbedLookup.h"
#include "engine/embed/TEEmbedObject.h"

namespace {

// Every writing system but Latin in the text font: header fields are set in the screenplay face.
constexpr int kHeaderFieldScripts = ~KVCharsetDetector::kLatinText;
// Embedded objects take two units of the text.
constexpr int kEmbedUnits = 2;

bool IsHeaderField(TextEngine::MemoryRef object) {
    const TextEngine::MemoryLock lock(object);
    return lock.As<TextEngine::EmbedObject>()->refCon == KVMultiPageText::kHeaderFieldRefType;
}

// Gives each run of the text's writing systems, from start on, the font of its writing system.
void ApplyScriptFonts(KVFolioText& text, int start, const KVString& inserted) {
    KVCharsetDetector detector(inserted.StdString(), kHeaderFieldScripts);
    for (const KVAttributedString::Run& run : detector.GetAttributedString().GetRuns()) {
        if (!run.font.IsFontValid() || run.range.IsEmpty()) continue;
        text.ApplyFontDesc(KVFontDesc::MakeFont(run.font.GetName()),
                           KVRangeSpec(start + run.range.start, start + run.range.end),
                           KVFolioText::UndoRecording::kNone);
    }
}

}  // namespace

std::unique_ptr<KVHeaderDisplayObject> KVMultiPageText::CreateHeaderDisplay(int kind) {
    return std::make_unique<KVHeaderDisplayObject>(kind, this);
}

int KVMultiPageText::GetHeaderFieldKind(TextEngine::MemoryRef object) {
    try {
        return static_cast<int>(KVEmbeddedHeaderObject(object).GetValue());
    } catch (const KVException&) {
        return 0;
    }
}

void KVMultiPageText::ExpandHeaderFields(KVFolioText& text, int page) {
    {
        const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
        const KVTextUpdateScope batch(text, /*redraw=*/false);
        int position = 0;
        for (KVFolioUtils::FoundEmbed found = KVFolioUtils::FindEmbedAround(
                 text.GetEngineRef(), KVFolioUtils::SearchDirection::kForward, position);
             found.object; found = KVFolioUtils::FindEmbedAround(
                               text.GetEngineRef(), KVFolioUtils::SearchDirection::kForward, position)) {
            const int offset = static_cast<int>(found.offset);
            // An object's run that starts before the search position was passed already.
            if (offset < position) {
                position += kEmbedUnits;
                continue;
            }
            position = IsHeaderField(found.object) ? ExpandHeaderField(text, found.object, offset, page)
                                                   : offset + kEmbedUnits;
        }
    }
    const bool paperColors = IsDrawingForExport() || IsDrawingForPrint();
    text.SetBackgroundColor(paperColors ? GetPageColor(page) : GetBackgroundColor());
    text.SetForegroundColor(GetForegroundColor());
}

int KVMultiPageText::ExpandHeaderField(KVFolioText& text, TextEngine::MemoryRef object, int offset,
                                       int page) {
    const std::unique_ptr<KVHeaderDisplayObject> display = CreateHeaderDisplay(GetHeaderFieldKind(object));
    // A field no display answers for stays as it is.
    if (!display) return offset + kEmbedUnits;
    const KVString shown = display->GetText(page);
    const KVRangeSpec field(offset, offset + kEmbedUnits);
    const KVFontDesc font = text.GetFontDesc(field);
    text.SetText(shown, field);
    const int end = offset + static_cast<int>(shown.ToUTF16().size());
    if (end == offset) return offset;
    // The shown text takes the field's character format, not the object's.
    text.ApplyFontDesc(font, KVRangeSpec(offset, end), UndoRecording::kNone);
    if (font.IsFontValid() && font.GetName() == KVAppFonts::kScreenplayFamily)
        ApplyScriptFonts(text, offset, shown);
    return end;
}

// ---- Colours ------------------------------------------------------------------------------

namespace {

KVColor DefaultThemeColor(const char* key) {
    return KVThemes::MakeDefaultTheme().GetColor(key);
}

}  // namespace

KVColor KVMultiPageText::GetWindowBackgroundColor() {
    return DefaultThemeColor(KVThemeKeys::kBackgroundColor);
}

KVColor KVMultiPageText::GetBorderColor() {
    return DefaultThemeColor(KVThemeKeys::kBorderStrokeColor);
}

KVColor KVMultiPageText::GetPageColor(int) {
    return GetBackgroundColor();
}

KVColor KVMultiPageText::GetFallbackPageColor() {
    return DefaultThemeColor(KVThemeKeys::kBackgroundColor);
}
