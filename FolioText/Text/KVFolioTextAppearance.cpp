// The text object's colours, colour themes and display switches.

#include "FolioText/Text/KVFolioText.h"

#include "Common/Graphics/KVThemes.h"
#include "FolioText/Text/KVFolioTextAttributes.h"
#include "FolioText/Text/detail/KVFolioTextMembers.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "FolioText/Wrapper/KVFolioTextHooks.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentAreas.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/document/TEHooks.h"
#include "engine/draw/TECaret.h"
#include "engine/select/TESelection.h"

namespace {

bool HasAttribute(TextEngine::MemoryRef document, std::int64_t attribute) {
    return (TextEngine::GetAttributes(document) & attribute) != 0;
}

void SetAttributeBit(TextEngine::MemoryRef document, std::int64_t attribute, bool on) {
    const std::int64_t attributes = TextEngine::GetAttributes(document);
    TextEngine::SetAttributes(document, on ? attributes | attribute : attributes & ~attribute);
}

}  // namespace

bool KVFolioText::GetShowInvisibles() {
    return HasAttribute(GetEngineRef(), KVFolioTextAttributes::kShowInvisibles);
}

void KVFolioText::SetShowInvisibles(bool show) {
    SetAttributeBit(GetEngineRef(), KVFolioTextAttributes::kShowInvisibles, show);
}

bool KVFolioText::GetSmartQuotes() {
    return HasAttribute(GetEngineRef(), KVFolioTextAttributes::kSmartQuotes);
}

void KVFolioText::SetSmartQuotes(bool smart) {
    SetAttributeBit(GetEngineRef(), KVFolioTextAttributes::kSmartQuotes, smart);
}

void KVFolioText::SetHideCaret(bool hide) {
    SetAttributeBit(GetEngineRef(), KVFolioTextAttributes::kNoCaret, hide);
}

KVColor KVFolioText::GetBackgroundColor() {
    TextEngine::Color color;
    TextEngine::GetDocumentPageColor(GetEngineRef(), &color);
    return KVFolioUtils::EngineColorToColor(color);
}

void KVFolioText::SetBackgroundColor(const KVColor& color) {
    const TextEngine::Color engineColor = KVFolioUtils::ColorToEngineColor(color);
    TextEngine::SetDocumentPageColor(GetEngineRef(), &engineColor);
}

KVColor KVFolioText::GetFileModeBackgroundColor() {
    return GetBackgroundColor();
}

KVColor KVFolioText::GetForegroundColor() {
    return mMembers->settings.foregroundColor;
}

void KVFolioText::SetForegroundColor(const KVColor& color) {
    mMembers->settings.foregroundColor = color;
}

KVColor KVFolioText::GetFileModeForegroundColor() {
    return GetForegroundColor();
}

void KVFolioText::SetInvisiblesColor(const KVColor& color) {
    mMembers->settings.invisiblesColor = color;
}

KVColor KVFolioText::GetInvisiblesColor() const {
    return mMembers->settings.invisiblesColor;
}

std::int32_t KVFolioText::GetSpacingMode() const {
    return mMembers->settings.spacingMode;
}

void KVFolioText::SetSpacingMode(std::int32_t mode) {
    const std::int32_t before = mMembers->settings.spacingMode;
    mMembers->settings.spacingMode = mode;
    const int adjustment = KVFolioData::SpacingAdjustment(mode);
    if (adjustment == KVFolioData::SpacingAdjustment(before) || !GetEngineRef()) return;
    if (IsBorrowed()) {
        // The owner's hooks measure; the positions measured before are stale all the same.
        TextEngine::InvalidateTextRange(GetEngineRef(), 0, GetTextSize());
        return;
    }
    // Only a spaced text measures through the hook: a text at normal spacing keeps the engine's
    // own measuring and its shortcuts. Writing the table lays the whole text out again.
    TextEngine::HookTable hooks{};
    TextEngine::GetHooks(GetEngineRef(), &hooks);
    hooks.measureTextProc =
        adjustment != 0 ? &KVFolioTextHooks::MeasureText : &TextEngine::KeepMeasuredPositions;
    TextEngine::SetHooks(GetEngineRef(), &hooks, TextEngine::TextInvalidation::kInvalidate);
}

// A theme's colours change how the text looks, not what it holds: the engine counts a new page
// colour as a change, and the caches of what is laid out (the scene list, the continued marks,
// the header texts) compare that count, so the count is put back. Printing switches the theme
// around every page.
void KVFolioText::ApplyThemeColors() {
    const TextEngine::MemoryRef document = GetEngineRef();
    const TextEngine::Color engineBackground = KVFolioUtils::ColorToEngineColor(GetBackgroundColor());
    const std::int64_t changes = TextEngine::GetChangeCount(document);
    TextEngine::SetDocumentPageColor(document, &engineBackground);
    TextEngine::SetChangeCount(document, changes);
    mMembers->settings.foregroundColor = GetForegroundColor();
    TextEngine::SetPageColor(document, engineBackground);
}

std::string KVFolioText::SwitchTheme(const std::string& name) {
    KVThemes& themes = KVThemes::GetThemes();
    const std::string previous = themes.GetCurrentThemeName();
    themes.SetCurrentTheme(name);
    ApplyThemeColors();
    return previous;
}
