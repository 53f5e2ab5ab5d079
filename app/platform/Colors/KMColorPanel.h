#pragma once
// KMColorPanel: the modal panel in which the user picks a colour of their own.

#include <functional>
#include <memory>

#include "Common/Graphics/KVColor.h"

class QWidget;

// One modal run: starts at the current colour; answers true and the picked colour (as RGB) when
// the user confirmed, false when they cancelled or closed the panel, leaving `chosen` alone.
class KMColorPanel {
public:
    using Maker = std::function<std::unique_ptr<KMColorPanel>()>;

    KMColorPanel() = default;
    KMColorPanel(const KMColorPanel&) = delete;
    KMColorPanel& operator=(const KMColorPanel&) = delete;
    virtual ~KMColorPanel() = default;

    virtual bool Run(const KVColor& current, KVColor& chosen) = 0;

    // A new panel from the installed maker, or the QColorDialog panel when none is installed;
    // null when the maker makes none.
    static std::unique_ptr<KMColorPanel> Make();
    // Installs how panels are made (tests install fakes); empty restores the QColorDialog panel.
    static void SetMaker(Maker maker);
    // The program's named colours ("None" to "Gray", in menu order) as the custom colours of
    // every colour dialog of the process: set the first time only, so that a colour the user
    // keeps there later stays. Answers how many times they were set (1 once attached).
    static int AttachNamedColors();
};

// The panel over QColorDialog (Qt's own dialog, so that it behaves alike on every desktop), with
// the active window as parent.
class KMColorDialogPanel : public KMColorPanel {
public:
    static constexpr const char* kObjectName = "KMColorDialogPanel";

    bool Run(const KVColor& current, KVColor& chosen) override;
};
