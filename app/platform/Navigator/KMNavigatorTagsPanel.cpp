#include "app/platform/Navigator/KMNavigatorTagsPanel.h"

#include <utility>

namespace KMNavigatorTagsPanel {

namespace {

Maker& Installed() {
    static Maker maker;
    return maker;
}

}  // namespace

Maker SetMaker(Maker maker) {
    return std::exchange(Installed(), std::move(maker));
}

const Maker& GetMaker() {
    return Installed();
}

}  // namespace KMNavigatorTagsPanel
