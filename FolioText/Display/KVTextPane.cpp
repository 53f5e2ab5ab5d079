/*
 * Joins a view's input to the text it shows. The text and its scrollable are asked for anew on
 * each call, through getters the derived pane supplies, and a null answer turns the call into a
 * no-op. Mouse drags go to the installed listener instead, and a repeating invoker made in the
 * constructor drives the idle steps.
 */
#include "FolioText/Display/KVTextPane.h"

#include <utility>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextInterface.h"
#include "FolioText/Display/KVScrollable.h"
#include "FolioText/Keys/KVKeyHandlerFactory.h"

// Perform ends in a pure virtual getter, so it must not run before the derived pane is built.
KVTextPane::KVTextPane()
    : mBlinkInvoker(KVPeriodicActionFactory::GetInstance().CreateRepeatingWithFrequency(*this, kBlinkRate)) {}

// The invoker goes first so that no timer fires into a half-destroyed pane.
KVTextPane::~KVTextPane() {
    mBlinkInvoker.reset();
}

void KVTextPane::Perform() {
    if (KVTextInterface* text = GetTextInterface()) text->Idle();
}

void KVTextPane::SetSelection(const KVRangeSpec& spec, bool redraw) {
    if (KVTextInterface* text = GetTextInterface()) text->SetSelection(spec, redraw);
}

void KVTextPane::SetScrollPosition(const KVGenericPoint<int>& position) {
    if (KVScrollable* scrollable = GetScrollable()) scrollable->SetScrollPosition(position);
}

void KVTextPane::MouseDragged(KVMouseEvent& event) {
    GetMouseListener().MouseDragged(event);
}

void KVTextPane::Scroll(int horizontalVerb, int verticalVerb) {
    if (KVScrollable* scrollable = GetScrollable()) scrollable->ScrollByVerbs(horizontalVerb, verticalVerb);
}

void KVTextPane::PassKeyToText(KVKeyEvent&) {}

void KVTextPane::SetKeyHandlerFactory(std::unique_ptr<KVKeyHandlerFactory> factory) {
    mKeyHandlerFactory = std::move(factory);
}

void KVTextPane::SetMouseListener(std::unique_ptr<KVMouseListener> listener) {
    mMouseListener = std::move(listener);
}

std::shared_ptr<KVMouseListener> KVTextPane::ExchangeMouseListener(
    std::shared_ptr<KVMouseListener> listener) {
    // The old listener moves out to the caller, who keeps it alive while another stands in.
    return std::exchange(mMouseListener, std::move(listener));
}

KVMouseListener& KVTextPane::GetMouseListener() const {
    // One instance serves all panes that have no listener.
    static KVMouseListener doNothing;
    return mMouseListener ? *mMouseListener : doNothing;
}
