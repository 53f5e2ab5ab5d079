#include "navigator/Window/KVFloatingPalette.h"

#include <algorithm>

#include "Common/Prefs/KVPreferences.h"

bool KVFloatingPalette::IsVisible() const {
    const KVFloatingPaletteImp* imp = GetImp();
    return imp && imp->IsVisible();
}

KVFloatingPalette::Rect KVFloatingPalette::GetFrame() const {
    const KVFloatingPaletteImp* imp = GetImp();
    return imp ? imp->GetFrame() : Rect{};
}

void KVFloatingPalette::SetFrame(const Rect& frame) {
    if (KVFloatingPaletteImp* imp = GetImp()) imp->SetFrame(frame);
}

KVFloatingPalette::Rect KVFloatingPalette::GetInitialFrame() const {
    const KVFloatingPaletteImp* imp = GetImp();
    return imp ? imp->GetInitialFrame() : Rect{};
}

void KVFloatingPalette::Show() {
    KeepWindowOnScreen();
    if (KVFloatingPaletteImp* imp = GetImp()) imp->Show();
    GetPreferences().SetBool(GetVisibilityKey(), IsVisible());
}

void KVFloatingPalette::Hide() {
    if (KVFloatingPaletteImp* imp = GetImp()) imp->Hide();
    SaveState();
}

void KVFloatingPalette::SaveState() {
    GetPreferences().SetBool(GetVisibilityKey(), IsVisible());
}

void KVFloatingPalette::MakeKey() {
    if (KVFloatingPaletteImp* imp = GetImp()) imp->MakeKey();
}

bool KVFloatingPalette::IsKey() const {
    const KVFloatingPaletteImp* imp = GetImp();
    return imp && imp->IsKey();
}

KVPreferences KVFloatingPalette::GetPreferences() const {
    return mStore ? KVPreferences(mStore) : KVPreferences();
}

namespace {

// One axis of a frame that does not overlap the screen: a start before the screen moves to its
// start, a start at or beyond its end moves back by the frame's size, never before its start.
int StartOnAxis(int start, int size, int screenStart, int screenSize) {
    if (start < screenStart) return screenStart;
    if (start >= screenStart + screenSize) return std::max(screenStart, screenStart + screenSize - size);
    return start;
}

// A frame still ending beyond the screen is shrunk to the screen's size and aligned to its end.
void FitOnAxis(int& start, int& size, int screenStart, int screenSize) {
    if (start + size <= screenStart + screenSize) return;
    if (size > screenSize) size = screenSize;
    start = screenStart + screenSize - size;
}

}  // namespace

KVFloatingPalette::Rect KVFloatingPalette::KeepOnScreen(const Rect& frame, const Rect& screen) {
    if (screen.IsEmpty()) return {0, 0, frame.width, frame.height};
    Rect result = frame;
    if (frame.Intersects(screen)) {
        if (frame.x < screen.x) result.x = screen.x;
        if (frame.y < screen.y) result.y = screen.y;
    } else {
        result.x = StartOnAxis(frame.x, frame.width, screen.x, screen.width);
        result.y = StartOnAxis(frame.y, frame.height, screen.y, screen.height);
    }
    FitOnAxis(result.x, result.width, screen.x, screen.width);
    FitOnAxis(result.y, result.height, screen.y, screen.height);
    return result;
}

void KVFloatingPalette::KeepWindowOnScreen() {
    KVFloatingPaletteImp* imp = GetImp();
    if (!imp) return;
    const Rect frame = GetFrame();
    const Rect moved = KeepOnScreen(frame, imp->GetScreenFrame(frame));
    if (moved.x != frame.x || moved.y != frame.y || moved.width != frame.width ||
        moved.height != frame.height)
        SetFrame(moved);
}
