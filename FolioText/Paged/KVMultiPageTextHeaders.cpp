// The header fields of a paged text's header and footer, and the colours and switches its page
// drawing asks for.

#include "FolioText/Paged/KVHeaderDisplayObject.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"

#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVCharsetDetector.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Paged/detail/KVMultiPageTextShownParts.h"
#include "FolioText/Utils/KVEngineEmbedLookup.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/select/TESelection.h"

namespace {

// Every writing system but Latin in the text font: header fields are set in the screenplay face.
constexpr int kHeaderFieldScripts = ~KVCharsetDetector::kLatinText;
// Embedded objects take two units of the text.
constexpr int kEmbedUnits = 2;
// The view rectangle the header and footer texts drawn on pages are laid out in.
constexpr KVGenericRect<int> kHeaderTextViewRect{-2000, -2000, 4000, 4000};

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
    ReplaceHeaderFields(text, page);
    GiveHeaderColors(text, page);
}

std::vector<KVMultiPageText::ShownField> KVMultiPageText::ReplaceHeaderFields(KVFolioText& text, int page) {
    const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
    const KVTextUpdateScope batch(text, /*redraw=*/false);
    std::vector<ShownField> fields;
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
        if (!IsHeaderField(found.object)) {
            position = offset + kEmbedUnits;
            continue;
        }
        fields.push_back(ExpandHeaderField(text, found.object, offset, page));
        position = offset + fields.back().Length();
    }
    return fields;
}

void KVMultiPageText::GiveHeaderColors(KVFolioText& text, int page) {
    const bool paperColors = IsDrawingForExport() || IsDrawingForPrint();
    const KVColor screen = UsesRevisionPageColors() ? GetPaperColor(page) : GetBackgroundColor();
    text.SetBackgroundColor(paperColors ? GetPageColor(page) : screen);
    text.SetForegroundColor(GetForegroundColor());
}

int KVMultiPageText::ShownField::Length() const {
    return text ? static_cast<int>(text->ToUTF16().size()) : kEmbedUnits;
}

std::optional<KVString> KVMultiPageText::FieldTextOnPage(int kind, int page) {
    const std::unique_ptr<KVHeaderDisplayObject> display = CreateHeaderDisplay(kind);
    if (!display) return std::nullopt;
    return display->GetText(page);
}

KVMultiPageText::ShownField KVMultiPageText::ExpandHeaderField(KVFolioText& text,
                                                               TextEngine::MemoryRef object, int offset,
                                                               int page) {
    ShownField field;
    field.kind = GetHeaderFieldKind(object);
    field.start = offset;
    field.text = FieldTextOnPage(field.kind, page);
    // A field no display answers for stays as it is.
    if (!field.text) return field;
    field.font = text.GetFontDesc(KVRangeSpec(offset, offset + kEmbedUnits));
    PutFieldText(text, {offset, offset + kEmbedUnits}, field.font, *field.text);
    return field;
}

int KVMultiPageText::PutFieldText(KVFolioText& text, const KVGenericRange<int>& range, const KVFontDesc& font,
                                  const KVString& shown) {
    text.SetText(shown, KVRangeSpec(range.start, range.end));
    const int end = range.start + static_cast<int>(shown.ToUTF16().size());
    if (end == range.start) return end;
    // The shown text takes the field's character format, not the object's.
    text.ApplyFontDesc(font, KVRangeSpec(range.start, end), UndoRecording::kNone);
    if (font.IsFontValid() && font.GetName() == KVAppFonts::kScreenplayFamily)
        ApplyScriptFonts(text, range.start, shown);
    return end;
}

bool KVMultiPageText::ReshowHeaderFields(KVFolioText& text, std::vector<ShownField>& fields, int page) {
    const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
    const KVTextUpdateScope batch(text, /*redraw=*/false);
    int shift = 0;
    for (ShownField& field : fields) {
        field.start += shift;
        std::optional<KVString> shown = FieldTextOnPage(field.kind, page);
        if (shown == field.text) continue;
        if (!shown || !field.text || shown->IsEmpty() != field.text->IsEmpty()) return false;
        const int end = field.start + field.Length();
        shift += PutFieldText(text, {field.start, end}, field.font, *shown) - end;
        field.text = std::move(shown);
    }
    return true;
}

KVString KVMultiPageText::GetShownPartText(KVHeaderMgr::Part part, int page) {
    const ShownPart& kept = (*mShownParts)[static_cast<std::size_t>(part)];
    KVFolioText& shown = ShownPartText(part, kept.text ? kept.zoom : kDefaultZoom, page);
    return shown.GetText(KVRangeSpec(0, shown.GetTextLength()), CaseMapping::kAsShown, EmbeddedMarks::kStrip);
}

KVFolioText& KVMultiPageText::ShownPartText(KVHeaderMgr::Part part, int zoom, int page) {
    ShownPart& shown = (*mShownParts)[static_cast<std::size_t>(part)];
    const KVHeaderMgr& headers = mPageData->headerMgr;
    const KVFolioText& source = headers.GetText(part);
    const std::int64_t changes = TextEngine::GetChangeCount(source.GetEngineRef());
    const bool current = shown.text && shown.source == &source && shown.sourceChanges == changes &&
                         shown.stamp == headers.GetStamp();
    if (current) {
        // Setting a zoom rescales and invalidates the whole copy: only a changed one is set.
        if (shown.zoom != zoom) shown.text->SetZoomLevel(zoom);
        shown.zoom = zoom;
        if (ReshowHeaderFields(*shown.text, shown.fields, page)) return *shown.text;
    }
    shown.text = headers.CreateText(part, kHeaderTextViewRect);
    shown.text->SetZoomLevel(zoom);
    shown.zoom = zoom;
    shown.column.reset();
    shown.fields = ReplaceHeaderFields(*shown.text, page);
    shown.source = &source;
    shown.sourceChanges = changes;
    shown.stamp = headers.GetStamp();
    return *shown.text;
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
