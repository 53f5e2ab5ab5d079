#pragma once
// A print-cards dialog for tests: its controls are plain values, and it records what the layout
// logic asked of them.

#include <map>
#include <string>
#include <vector>

#include "panes/Print/KVPrintCardsDialog.h"

namespace PanesTesting {

class PNCardsDialog : public KVPrintCardsDialog {
public:
    bool GetFrameCards() const override { return frameCards; }
    bool GetGreyBackground() const override { return greyBackground; }
    bool GetPrintSelectedOnly() const override { return printSelectedOnly; }
    bool GetLargeCardSize() const override { return cardSizeItem > 0; }
    double GetHorizontalAdjustment() const override { return horizontalAdjustment; }
    double GetVerticalAdjustment() const override { return verticalAdjustment; }
    int GetCardsAcross() const override { return cardsAcross; }
    int GetCardsDown() const override { return cardsDown; }
    void EnableControl(Control control, bool enabled) override {
        enabledControls[control] = enabled;
        calls.push_back("enable");
    }
    void SetCardsAcrossTitle(const std::string& title) override {
        acrossTitle = title;
        calls.push_back("across " + title);
    }
    void SetCardsDownTitle(const std::string& title) override {
        downTitle = title;
        calls.push_back("down " + title);
    }
    void LayoutChanged(int layout) override { calls.push_back("layout changed " + std::to_string(layout)); }

    // The recorded enabled state of every control, in the order of Control.
    ControlStates Enabled() const {
        ControlStates states{};
        for (const auto& [control, enabled] : enabledControls)
            states[static_cast<std::size_t>(control)] = enabled;
        return states;
    }
    // Chooses the layout the way the platform dialog's handler does.
    void Choose(int layout) { SelectLayout(layout); }

    bool frameCards = false;
    bool greyBackground = false;
    bool printSelectedOnly = false;
    int cardSizeItem = 0;
    double horizontalAdjustment = 0.0;
    double verticalAdjustment = 0.0;
    int cardsAcross = 3;
    int cardsDown = 5;
    std::map<Control, bool> enabledControls;
    std::string acrossTitle;
    std::string downTitle;
    std::vector<std::string> calls;
};

}  // namespace PanesTesting
