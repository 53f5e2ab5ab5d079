/*
 * Adapts the engine's drawing, measuring, typing and font reading to the text object that owns a
 * document. The drawing, measuring and typing hooks find the text through the document's owner
 * pointer and wrap the engine's own procedure, which still runs when there is no such text. Font
 * reading needs only the wrapper: it notes the stored code page and rewrites font names through
 * KVFontMappingMgr. The two install functions work on the engine's globals, and the saved
 * insertion check is one slot shared by the whole process.
 */
#include "FolioText/Wrapper/KVFolioTextHooks.h"

#include <algorithm>
#include <optional>
#include <string>

#include "Common/Fonts/KVFontMappingMgr.h"
#include "Common/Strings/KVString.h"
#include "FolioText/Text/KVFolioData.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "FolioText/Utils/KVStyleAttributes.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEHooks.h"
#include "engine/format/TEFontNames.h"
#include "engine/format/TERunWalker.h"
#include "engine/stream/TEKeyHandlers.h"
#include "engine/stream/TEReadDocument.h"

using namespace TextEngine;

namespace {

// The notice's verbs: before the formats are prepared, and for a font record.
constexpr std::int64_t kFormatsNotice = 0;
constexpr std::int64_t kFontNotice = 2;
// The character-set code of a font whose name is a native (UTF-16) family name.
constexpr std::int64_t kNativeFontEncoding = 0x10000001;

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// At most kMaxMappedNameUnits units, never ending between the two halves of a pair.
std::size_t StoredLength(const std::u16string& units) {
    std::size_t length = std::min<std::size_t>(units.size(), KVFolioTextHooks::kMaxMappedNameUnits);
    // A cut is checked only when the name is too long: with 40 units and a high surrogate at index
    // 30, 30 units are kept instead of 31. A name that fits is stored whole.
    if (length < units.size() && length > 0 && IsHighSurrogate(units[length - 1])) --length;
    return length;
}

// The engine's own insertion check, which NewTextStyleHook replaced and runs after its own step.
StyleCheckInsertionProc& EngineInsertionCheck() {
    static StyleCheckInsertionProc check = nullptr;
    return check;
}

}  // namespace

void KVFolioTextHooks::DrawInvisibles(Document* doc, RunWalker* walker, const char16_t* chars,
                                      std::int64_t count, const float* positions, void* lineState) {
    // Taken from the default table and not from the document's hooks, where this function itself
    // may be installed and would call itself.
    static const drawInvisiblesProcType draw = DefaultHookTable().drawInvisiblesProc;
    // KVFolioWrapper::Register stores the owner as a KVFolioWrapper pointer, so the first cast
    // must go back to exactly that type. The dynamic cast then gives null for a null owner and for
    // a wrapper that is not a KVFolioText.
    auto* text = doc ? dynamic_cast<KVFolioText*>(static_cast<KVFolioWrapper*>(doc->owner)) : nullptr;
    if (text == nullptr || walker == nullptr || walker->style == nullptr) {
        draw(doc, walker, chars, count, positions, lineState);
        return;
    }
    // The run's own colour comes back however the drawing ends.
    struct ColorSwap {
        StyleRecord& style;
        Color saved;
        // The swap holds a reference to the walker's live style record, so without this the
        // invisibles colour would stay on the run's text.
        ~ColorSwap() { style.textColor = saved; }
    } swap{*walker->style, walker->style->textColor};
    walker->style->textColor = KVFolioUtils::ColorToEngineColor(text->GetInvisiblesColor());
    draw(doc, walker, chars, count, positions, lineState);
}

void KVFolioTextHooks::MeasureText(Document* doc, RunWalker* walker, const char16_t* chars,
                                   std::int64_t count, float* positions, double scale) {
    static const measureTextProcType measure = DefaultHookTable().measureTextProc;
    // Runs for every document first, since the spacing below is added to the positions it leaves.
    measure(doc, walker, chars, count, positions, scale);
    auto* text = doc ? dynamic_cast<KVFolioText*>(static_cast<KVFolioWrapper*>(doc->owner)) : nullptr;
    if (text == nullptr || positions == nullptr || count <= 0) return;
    const int adjustment = KVFolioData::SpacingAdjustment(text->GetSpacingMode());
    if (adjustment == 0) return;
    const double step = adjustment * scale;
    // Each unit that takes width moves the ones after it; positions[k] is where unit k starts.
    double moved = 0;
    // Holds the engine's unshifted position, because positions[k + 1] is overwritten in the loop;
    // comparing with the shifted value would make zero-width units look wide.
    float start = positions[0];
    for (std::int64_t k = 0; k < count; ++k) {
        // The array needs count + 1 entries. With a step of 2, positions 0, 10, 10, 20 become 0,
        // 12, 12, 24: the second unit has no width and adds nothing.
        const float next = positions[k + 1];
        if (next != start) moved += step;
        start = next;
        positions[k + 1] = static_cast<float>(next + moved);
    }
}

void KVFolioTextHooks::InstallStreamHandlers(EngineGlobals* globals) {
    SetKeyHandler(globals, kKeyReadNotice, &ReadFontRecord, nullptr, nullptr, nullptr);
}

void KVFolioTextHooks::InstallNewTextStyleHook(EngineGlobals* globals) {
    StyleCheckInsertionProc& installed = globals->defaultStyle.procs.checkInsertion;
    // A second install would otherwise save the hook as its own predecessor, and NewTextStyleHook
    // would call itself without end.
    if (installed == &NewTextStyleHook) return;
    EngineInsertionCheck() = installed;
    installed = &NewTextStyleHook;
}

std::int64_t KVFolioTextHooks::NewTextStyleHook(Document* doc, StyleRecord* style, std::int64_t offset) {
    std::int64_t changed = 0;
    auto* text = doc ? dynamic_cast<KVFolioText*>(static_cast<KVFolioWrapper*>(doc->owner)) : nullptr;
    if (text != nullptr && style != nullptr) {
        const std::optional<std::int16_t> custom = text->GetNewTextCustomStyle();
        // Slot and SetSlot are given the bit plus one, whereas direct indexing of styleValues uses
        // the bit itself.
        const int slot = KVFolioUtils::kCustomStyleBit + 1;
        // A style that already has the wanted value is not reported as changed.
        if (custom && style->Slot(slot) != *custom) {
            style->SetSlot(slot, *custom);
            changed = 1;
        }
    }
    const StyleCheckInsertionProc engineCheck = EngineInsertionCheck();
    // Runs second, so it sees the custom style already set. Its answer can raise the result to 1
    // but never resets a change made above.
    if (engineCheck != nullptr && engineCheck(doc, style, offset) != 0) changed = 1;
    return changed;
}

std::int16_t KVFolioTextHooks::ReadFontRecord(Document* doc, std::int16_t, MemoryRef, std::int64_t* parameter,
                                              void* extra, std::int64_t*) {
    if (doc == nullptr || doc->owner == nullptr || parameter == nullptr || extra == nullptr) return 1;
    // KVFolioWrapper::ReadEngineDocument reads this flag once the document is in, to choose
    // between Windows 1252 and Mac Roman for the strings that follow.
    if (*parameter == kFormatsNotice) {
        // The character-set code is still the one stored, until the document is finished.
        static_cast<KVFolioWrapper*>(doc->owner)
            ->SetStoredInWindowsCodePage(IsWindowsCharset(doc->charsetCode));
        return 1;
    }
    if (*parameter != kFontNotice) return 1;
    auto* notice = static_cast<ReadNotice*>(extra);
    // The size must match exactly before the untyped record is treated as a FontRecord.
    if (notice->record == nullptr || notice->size != static_cast<std::int64_t>(sizeof(FontRecord))) return 1;
    auto& font = *static_cast<FontRecord*>(notice->record);
    const std::string name = FontNameOf(font);
    if (name.empty()) return 1;
    // An installed family maps to itself, and so does every name while nobody can tell which
    // families are installed.
    const std::string family = KVFontMappingMgr::MappedFamily(name);
    if (family.empty() || family == name) return 1;
    StoreFontName(font, family);
    // Set only after the name was really replaced; the earlier returns leave the notice's result
    // as it came.
    notice->result = 1;
    return 1;
}

void KVFolioTextHooks::StoreFontName(FontRecord& font, const std::string& family) {
    const std::u16string units = KVString(family).ToUTF16();
    const std::size_t length = StoredLength(units);
    // Clearing the whole field removes what is left of a longer old name and supplies the zero
    // after the new one.
    std::fill(std::begin(font.name), std::end(font.name), std::uint16_t{0});
    const bool terminated = (font.fontFlags & kFontNameTerminated) != 0;
    std::uint16_t* first = terminated ? font.name : font.name + 1;
    // In the counted form "Arial" puts 5 in name[0] and its letters from name[1]; in the
    // terminated form the letters start at name[0].
    if (!terminated) font.name[0] = static_cast<std::uint16_t>(length);
    std::copy_n(units.begin(), length, first);
    // The name is now UTF-16 whatever it was before, so the character-set code has to change with
    // it.
    font.platformValues[0] = kNativeFontEncoding;
}

std::string KVFolioTextHooks::FontNameOf(const FontRecord& font) {
    const FontNameView view = FontName(font);
    return KVString::FromUTF16(reinterpret_cast<const char16_t*>(view.units), static_cast<int>(view.length))
        .ToStdString();
}
