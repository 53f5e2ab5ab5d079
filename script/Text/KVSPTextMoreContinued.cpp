/*
 * Hands out the script's marker settings and copies a whole set of them into the script, after
 * which the pages are refitted against the metrics taken beforehand. The other methods give access
 * to the script's continueds processor, own and enable the cast list processor, and pass text
 * changes on to the shared processor registry.
 */
#include "script/Text/KVSPText.h"

#include "Common/Core/KVException.h"
#include "Common/Text/KVTextProcessorRegistry.h"
#include "script/Commands/KVAutoCastListProcessor.h"
#include "script/Pages/KVMoreContinued.h"

KVMoreContinued& KVSPText::GetMoreContinued() {
    KV_ASSERT(mScript);
    return mScript->GetMoreContinued();
}

void KVSPText::SetMoreContinued(const KVMoreContinued& settings) {
    if (!mScript) return;
    // Taken before the first setter runs: the settings feed the margins in GetPageMetrics, so
    // later the old values could no longer be had for RefitPagesAfter.
    const KVSPPageMetrics before = GetPageMetrics();
    KVMoreContinued& target = mScript->GetMoreContinued();
    for (int which = 0; which < KVMoreContinued::kMarkCount; ++which)
        target.SetBreakSwitch(which, settings.GetBreakSwitch(which));
    target.SetAutomaticCharacterContinueds(settings.GetAutomaticCharacterContinueds());
    target.SetContinuedNumber(settings.GetContinuedNumber());
    for (int which = 0; which < KVMoreContinued::kMarkCount; ++which)
        target.SetMarkerText(which, settings.GetMarkerText(which));
    const KVFontSpec& font = settings.GetFontSpec();
    // A reference into the script's own settings, so the setters below change them in place.
    KVFontSpec& targetFont = target.GetFontSpec();
    targetFont.SetBackgroundColor(font.GetBackgroundColor());
    targetFont.SetTextColor(font.GetTextColor());
    targetFont.SetName(font.GetName());
    targetFont.SetSize(font.GetSize());
    targetFont.SetStyle(font.GetStyle());
    RefitPagesAfter(before);
}

KVAutoContinuedsProcessor* KVSPText::GetAutoContinuedsProcessor() const {
    return mScript ? mScript->GetAutoContinuedsProcessor() : nullptr;
}

void KVSPText::StartCastListProcessor() {
    mCastListProcessor = std::make_unique<KVAutoCastListProcessor>(*this);
    mCastListProcessor->SetEnabled(true);
}

void KVSPText::NotifyTextProcessors(int position, int delta) {
    KVTextProcessorRegistry::GetInstance().TextChanged(*this, position, delta);
}
