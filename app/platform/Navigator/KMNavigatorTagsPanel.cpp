/*
 * Keeps the one maker of the program in a function-local static that SetMaker swaps, GetMaker
 * reads and the seam's check tests.
 */
#include "app/platform/Navigator/KMNavigatorTagsPanel.h"

#include <utility>

#include "Common/Core/KVSeams.h"

namespace KMNavigatorTagsPanel {

namespace {

// Made on first use, whichever static initialiser calls first.
Maker& Installed() {
    static Maker maker;
    return maker;
}

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kNavigatorTagsPanelMakerSeam("app.KMNavigatorTagsPanel.Maker",
                                                     [] { return static_cast<bool>(Installed()); });

}  // namespace

Maker SetMaker(Maker maker) {
    return std::exchange(Installed(), std::move(maker));
}

const Maker& GetMaker() {
    return Installed();
}

}  // namespace KMNavigatorTagsPanel
