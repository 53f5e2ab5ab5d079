#pragma once
// KVSplitViewState: the saved arrangement of a script window's two panels.

#include <array>
#include <cstdint>

#include "Common/Streams/KVStreamObject.h"

// Per panel its kind and view mode (int32 each), then the split position (int32) and the secured
// byte. An empty state has both panels of kind 0 in mode 0, split 0 and not secured.
class KVSplitViewState : public KVStreamObject {
public:
    static constexpr int kPanelCount = 2;
    // The panel kind showing the script, and the view modes that page locking changes.
    static constexpr std::int32_t kScriptPanel = 1;
    static constexpr std::int32_t kNormalViewMode = 1;
    static constexpr std::int32_t kPageViewMode = 2;

    struct Panel {
        std::int32_t kind = 0;
        std::int32_t viewMode = 0;
        friend bool operator==(const Panel&, const Panel&) = default;
    };

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // Index 0 or 1.
    Panel& GetPanel(int index) { return mPanels.at(static_cast<std::size_t>(index)); }
    const Panel& GetPanel(int index) const { return mPanels.at(static_cast<std::size_t>(index)); }
    std::int32_t GetSplit() const { return mSplit; }
    void SetSplit(std::int32_t split) { mSplit = split; }
    bool IsSecured() const { return mSecured != 0; }
    void SetSecured(bool secured) { mSecured = secured ? 1 : 0; }
    // A script panel in the normal view goes to the page view: locked pages are shown on pages.
    void ShowLockedPages();

    friend bool operator==(const KVSplitViewState& a, const KVSplitViewState& b) {
        return a.mPanels == b.mPanels && a.mSplit == b.mSplit && a.mSecured == b.mSecured;
    }

private:
    std::array<Panel, kPanelCount> mPanels{};
    std::int32_t mSplit = 0;
    char mSecured = 0;
};
