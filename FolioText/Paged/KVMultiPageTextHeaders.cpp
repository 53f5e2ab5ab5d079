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
#include "FolioText/Text/KVStyleRunIterator.h"
#include "FolioText/Utils/KVEngineEmbedLookup.h"
#include "FolioText/Utils/KVFolioStrings.h"
#include "FolioText/Utils/KVStyleRun.h"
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

// A field is told from other embedded objects by its refCon tag alone, and the lock is held across
// that read.
bool IsHeaderField(TextEngine::MemoryRef object) {
    const TextEngine::MemoryLock lock(object);
    return lock.As<TextEngine::EmbedObject>()->refCon == KVMultiPageText::kHeaderFieldRefType;
}

// Gives each run of the text's writing systems, from start on, the font of its writing system.
void ApplyScriptFonts(KVFolioText& text, int start, const KVString& inserted) {
    // The detector sees only the inserted text, so its ranges count from 0 and need start added: a
    // run at 2 to 5 in text put in at 10 gets its font at 12 to 15.
    KVCharsetDetector detector(inserted.StdString(), kHeaderFieldScripts);
    for (const KVAttributedString::Run& run : detector.GetAttributedString().GetRuns()) {
        // Runs the detector names no usable font for keep the font the text already has.
        if (!run.font.IsFontValid() || run.range.IsEmpty()) continue;
        text.ApplyFontDesc(KVFontDesc::MakeFont(run.font.GetName()),
                           KVRangeSpec(start + run.range.start, start + run.range.end),
                           KVFolioText::UndoRecording::kNone);
    }
}

// Calls expand(object, offset) for each header field of the text from its start, in order;
// expand answers how many units the field takes once it returns.
template <class Expand>
void WalkHeaderFields(KVFolioText& text, Expand expand) {
    // The search starts afresh from position after each field, because expand may change the
    // text's length and make offsets found earlier stale.
    int position = 0;
    for (KVFolioUtils::FoundEmbed found = KVFolioUtils::FindEmbedAround(
             text.GetEngineRef(), KVFolioUtils::SearchDirection::kForward, position);
         found.object; found = KVFolioUtils::FindEmbedAround(
                           text.GetEngineRef(), KVFolioUtils::SearchDirection::kForward, position)) {
        const int offset = static_cast<int>(found.offset);
        // An object's run that starts before the search position was passed already.
        if (offset < position) {
            // Stepping on by one object's width keeps the loop from finding the same object again
            // without end.
            position += kEmbedUnits;
            continue;
        }
        if (!IsHeaderField(found.object)) {
            position = offset + kEmbedUnits;
            continue;
        }
        // A field at 10 that now takes 5 units resumes the search at 15. One that became empty
        // resumes at 10, where the object behind it may now stand.
        position = offset + expand(found.object, offset);
    }
}

std::u16string ShownUnits(KVFolioText& text, int start, int end) {
    return text.GetUnicodeText(KVRangeSpec(start, end), KVFolioText::CaseMapping::kAsShown,
                               KVFolioText::EmbeddedMarks::kKeep);
}

// What a field's shown text stands as while a template is made: one letter, in the format the
// shown text takes.
constexpr const char* kTemplateStandIn = "X";

}  // namespace

std::unique_ptr<KVHeaderDisplayObject> KVMultiPageText::CreateHeaderDisplay(int kind) {
    return std::make_unique<KVHeaderDisplayObject>(kind, this);
}

// An object whose value cannot be read counts as kind 0, so one bad field does not stop the walk
// over the others.
int KVMultiPageText::GetHeaderFieldKind(TextEngine::MemoryRef object) {
    try {
        return static_cast<int>(KVEmbeddedHeaderObject(object).GetValue());
    } catch (const KVException&) {
        return 0;
    }
}

// The list of shown fields is dropped here, so a text expanded this way cannot be moved to another
// page with ReshowHeaderFields.
void KVMultiPageText::ExpandHeaderFields(KVFolioText& text, int page) {
    ReplaceHeaderFields(text, page);
    GiveHeaderColors(text, page);
}

// Returns the fields in text order, each start already counting the replacements before it: with
// fields at 3 and 10, a first one shown in 5 units puts the second at 13.
std::vector<KVMultiPageText::ShownField> KVMultiPageText::ReplaceHeaderFields(KVFolioText& text, int page) {
    // Declared before the batch and so destroyed after it: the batch closes while notifications
    // are still held back.
    const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
    const KVTextUpdateScope batch(text, /*redraw=*/false);
    std::vector<ShownField> fields;
    WalkHeaderFields(text, [&](TextEngine::MemoryRef object, int offset) {
        fields.push_back(ExpandHeaderField(text, object, offset, page));
        return fields.back().Length();
    });
    return fields;
}

// Export and print take the page's colour. The screen takes the paper colour when revision page
// colours are on, else the text's background.
void KVMultiPageText::GiveHeaderColors(KVFolioText& text, int page) {
    const bool paperColors = IsDrawingForExport() || IsDrawingForPrint();
    const KVColor screen = UsesRevisionPageColors() ? GetPaperColor(page) : GetBackgroundColor();
    text.SetBackgroundColor(paperColors ? GetPageColor(page) : screen);
    text.SetForegroundColor(GetForegroundColor());
}

// Counts UTF-16 units, the measure of text offsets, so a character outside the basic plane counts
// as two. An empty text gives 0, while a field with no text still holds its object and gives 2.
int KVMultiPageText::ShownField::Length() const {
    return text ? static_cast<int>(text->ToUTF16().size()) : kEmbedUnits;
}

// No value and an empty string mean different things to callers: the first leaves the field's
// object in place, the second removes it and shows nothing.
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
    // The format has to be read before the replacement, which takes away the object it is read
    // from. It is kept in the field so that later pages can reuse it.
    field.font = text.GetFontDesc(KVRangeSpec(offset, offset + kEmbedUnits));
    PutFieldText(text, {offset, offset + kEmbedUnits}, field.font, *field.text);
    return field;
}

// Replaces the range, either an object or a text shown earlier, and returns where the new text
// ends. Callers work out the field's new length or the shift of later fields from that.
int KVMultiPageText::PutFieldText(KVFolioText& text, const KVGenericRange<int>& range, const KVFontDesc& font,
                                  const KVString& shown) {
    text.SetText(shown, KVRangeSpec(range.start, range.end));
    const int end = range.start + static_cast<int>(shown.ToUTF16().size());
    // An empty text leaves no units to format.
    if (end == range.start) return end;
    // The shown text takes the field's character format, not the object's.
    text.ApplyFontDesc(font, KVRangeSpec(range.start, end), UndoRecording::kNone);
    // The script fonts have to come after the field's format, which covers the whole range and
    // would overwrite them.
    if (font.IsFontValid() && font.GetName() == KVAppFonts::kScreenplayFamily)
        ApplyScriptFonts(text, range.start, shown);
    return end;
}

// Moves a text from the page shown before to another by editing only the fields that differ. The
// fields must be in text order with the starts and texts of the last showing. After false the text
// may be partly updated, so the caller has to make it anew.
bool KVMultiPageText::ReshowHeaderFields(KVFolioText& text, std::vector<ShownField>& fields, int page) {
    const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
    const KVTextUpdateScope batch(text, /*redraw=*/false);
    int shift = 0;
    for (ShownField& field : fields) {
        // Done before the check for an unchanged text, since such a field still moves when one
        // before it grew or shrank.
        field.start += shift;
        std::optional<KVString> shown = FieldTextOnPage(field.kind, page);
        if (shown == field.text) continue;
        // A field that gains or loses its text altogether is not edited in place: going back to no
        // text would need the object, which the replacement removed.
        if (!shown || !field.text || shown->IsEmpty() != field.text->IsEmpty()) return false;
        // The old text gives the length to replace, so it must stay in the field until the edit is
        // done.
        const int end = field.start + field.Length();
        // A "9" at 20 to 21 that becomes "10" ends at 22, so the shift grows by 1 for the fields
        // after it.
        shift += PutFieldText(text, {field.start, end}, field.font, *shown) - end;
        field.text = std::move(shown);
    }
    return true;
}

// Joins the template's pieces with the fields' texts for the page: pieces "Page " and "." around a
// field showing "12" give "Page 12.".
KVString KVMultiPageText::GetShownPartText(KVHeaderMgr::Part part, int page) {
    const ShownTextTemplate& shape = ShownTemplate(part);
    // There is a first piece even without fields, as ShownTemplate adds a closing piece to each
    // template.
    std::u16string units = shape.pieces.front();
    bool objects = shape.keepsObjects;
    for (std::size_t i = 0; i < shape.fields.size(); ++i) {
        const ShownTextTemplate::Field& field = shape.fields[i];
        const std::optional<KVString> shown = FieldTextOnPage(field.kind, page);
        if (!shown) {
            // The object's own units stand in for a field no display answers for, and the marks
            // among them are taken out at the end.
            units += field.objectUnits;
            objects = true;
        } else {
            const int from = static_cast<int>(units.size());
            units += shown->ToUTF16();
            // The pieces already have their case applied, so only the units from the field's start
            // on are changed.
            if (field.upperCase) UpperCaseFolioString(units, from);
            if (field.lowerCase) LowerCaseFolioString(units, from);
        }
        units += shape.pieces[i + 1];
    }
    if (objects) RemoveEmbeddedMarks(units);
    return KVString::FromUTF16(units);
}

// The kept template is reused while the source object, its change count and the manager's stamp
// all match. The returned reference holds until a later call for the same part rebuilds the
// template in place.
const KVMultiPageText::ShownTextTemplate& KVMultiPageText::ShownTemplate(KVHeaderMgr::Part part) {
    std::optional<ShownTextTemplate>& kept = (*mShownParts)[static_cast<std::size_t>(part)].textTemplate;
    const KVHeaderMgr& headers = mPageData->headerMgr;
    const KVFolioText& source = headers.GetText(part);
    const std::int64_t changes = TextEngine::GetChangeCount(source.GetEngineRef());
    if (kept && kept->source == &source && kept->sourceChanges == changes &&
        kept->stamp == headers.GetStamp())
        return *kept;
    ShownTextTemplate& shape = kept.emplace();
    shape.source = &source;
    shape.sourceChanges = changes;
    shape.stamp = headers.GetStamp();
    // A copy with each field's object replaced by a stand-in put as a shown text is put: the
    // stand-in's run has the case style the field's text takes on every page.
    const std::unique_ptr<KVFolioText> copy = headers.CreateText(part, kHeaderTextViewRect);
    std::vector<int> standIns;
    {
        // Both scopes end with this block, so the copy is read back after its batch has closed.
        const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
        const KVTextUpdateScope batch(*copy, /*redraw=*/false);
        WalkHeaderFields(*copy, [&](TextEngine::MemoryRef object, int offset) {
            ShownTextTemplate::Field& field = shape.fields.emplace_back();
            field.kind = GetHeaderFieldKind(object);
            // The object's units and format are taken before PutFieldText replaces the object.
            field.objectUnits = ShownUnits(*copy, offset, offset + kEmbedUnits);
            const KVFontDesc font = copy->GetFontDesc(KVRangeSpec(offset, offset + kEmbedUnits));
            standIns.push_back(offset);
            return PutFieldText(*copy, {offset, offset + kEmbedUnits}, font, KVString(kTemplateStandIn)) -
                   offset;
        });
    }
    const std::u16string whole = ShownUnits(*copy, 0, copy->GetTextLength());
    std::size_t from = 0;
    for (std::size_t i = 0; i < standIns.size(); ++i) {
        const auto at = static_cast<std::size_t>(standIns[i]);
        shape.pieces.push_back(whole.substr(from, at - from));
        // Skips exactly one unit, so kTemplateStandIn must stay one UTF-16 unit long.
        from = at + 1;
        KVStyleRunIterator runs(*copy, KVRangeSpec(standIns[i], standIns[i] + 1));
        // Without a run both case flags stay false and the field's text is shown as it comes.
        if (const KVStyleRun* run = runs.Next()) {
            shape.fields[i].upperCase = run->IsUpperCase();
            shape.fields[i].lowerCase = run->IsLowerCase();
        }
    }
    // Added even when empty, because GetShownPartText reads a piece after each field.
    shape.pieces.push_back(from < whole.size() ? whole.substr(from) : std::u16string());
    KVStyleRunIterator runs(*copy, KVRangeSpec(0, copy->GetTextLength()));
    KVStyleRunIterator::Span span;
    while (!shape.keepsObjects && runs.NextSpan(&span)) shape.keepsObjects = span.embedded;
    return shape;
}

// Reuses the part's copy while its source is unchanged, and makes a new one otherwise. The
// reference is to that shared copy: a later call for the same part may change its zoom and fields
// or replace it.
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
        // When the fields cannot be reshown in place, control falls through and the partly edited
        // copy is replaced.
        if (ReshowHeaderFields(*shown.text, shown.fields, page)) return *shown.text;
    }
    shown.text = headers.CreateText(part, kHeaderTextViewRect);
    shown.text->SetZoomLevel(zoom);
    shown.zoom = zoom;
    // The column was laid out for the copy just replaced.
    shown.column.reset();
    shown.fields = ReplaceHeaderFields(*shown.text, page);
    // These three values are what the next call compares to decide whether the copy is still
    // current.
    shown.source = &source;
    shown.sourceChanges = changes;
    shown.stamp = headers.GetStamp();
    return *shown.text;
}

// ---- Colours ------------------------------------------------------------------------------

namespace {

// Colours come from the default theme, whatever theme is in use.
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

// The page number is ignored: here each page has the text's background colour.
KVColor KVMultiPageText::GetPageColor(int) {
    return GetBackgroundColor();
}

KVColor KVMultiPageText::GetFallbackPageColor() {
    return DefaultThemeColor(KVThemeKeys::kBackgroundColor);
}
