#include "FolioText/Display/KVTextPane.h"

#include "Common/Text/KVTextInterface.h"
#include "FolioText/Display/KVScrollable.h"
#include "FolioText/Keys/KVKeyHandlerFactory.h"

KVTextPane::KVTextPane() = default;

KVTextPane::~KVTextPane() = default;

void KVTextPane::SetSelection(const KVRangeSpec& spec, bool redraw) {
    if (KVTextInterface* text = GetTextInterface()) text->SetSelection(spec, redraw);
}

void KVTextPane::Scroll(int horizontalVerb, int verticalVerb) {
    if (KVScrollable* scrollable = GetScrollable()) scrollable->ScrollByUnits(horizontalVerb, verticalVerb);
}

void KVTextPane::PassKeyToText(KVKeyEvent&) {}

void KVTextPane::ScrollCaretIntoView() {
    if (KVScrollable* scrollable = GetScrollable()) scrollable->KeepCaretVisible();
}

void KVTextPane::SetKeyHandlerFactory(std::unique_ptr<KVKeyHandlerFactory> factory) {
    mKeyHandlerFactory = std::move(factory);
}
