#pragma once
// KVSplitViewState: the saved arrangement of a script window's two panels.

#include <cstdint>

#include "Common/Streams/KVStreamObject.h"

// What a script window shows, as it travels with the document: the divider position, the
// orientation (0 one panel, 1 stacked, 2 side by side), each panel's kind (1 script text,
// 3 index cards, 5 outline, 6 beat board; 0 no panel) and display mode (0 page, 1 speed,
// 2 normal view of the script text, 3 and 4 index cards with summaries or script text,
// 5 outline, 6 beat board), and the panel with the focus (0 none, 1 first, 2 second). The lock
// flag follows the document's security and is never streamed.
//
// The record is 24 bytes: tag and version (int32 each), position (int16), orientation in the low
// four bits and the active panel in the next four of one int16, both kinds (int16 each), both
// modes (int32 each). Writing an invalid state is a bug (KVAssert).
class KVSplitViewState : public KVStreamObject {
public:
    static constexpr std::int32_t kTag = 0x53706C74;  // 'Splt'
    static constexpr std::int32_t kStateVersion = 1;

    // Panel kinds.
    static constexpr std::int16_t kNoPanel = 0;
    static constexpr std::int16_t kScriptPanel = 1;
    static constexpr std::int16_t kIndexCardPanel = 3;
    static constexpr std::int16_t kOldScenePanel = 4;  // only in old states; read as the outline
    static constexpr std::int16_t kOutlinePanel = 5;
    static constexpr std::int16_t kBeatBoardPanel = 6;
    // Display modes.
    static constexpr std::int32_t kPageViewMode = 0;
    static constexpr std::int32_t kSpeedViewMode = 1;
    static constexpr std::int32_t kNormalViewMode = 2;
    static constexpr std::int32_t kSummaryCardsMode = 3;
    static constexpr std::int32_t kScriptCardsMode = 4;
    static constexpr std::int32_t kOutlineMode = 5;
    static constexpr std::int32_t kBeatBoardMode = 6;
    // Orientations.
    static constexpr std::int16_t kOnePanel = 0;
    static constexpr std::int16_t kStacked = 1;
    static constexpr std::int16_t kSideBySide = 2;

    // Every field 0 (no tag, no version): not a valid state.
    KVSplitViewState() = default;
    // A state as the program makes it, with its tag and version.
    KVSplitViewState(std::int16_t position, std::int16_t orientation, std::int16_t firstKind,
                     std::int16_t secondKind, std::int16_t activePanel, std::int32_t firstMode,
                     std::int32_t secondMode);
    // The state of a window's panels as its split view reports it: the same fields, with tag and
    // version 0.
    static KVSplitViewState OfLayout(std::int16_t position, std::int16_t orientation, std::int16_t firstKind,
                                     std::int16_t secondKind, std::int16_t activePanel,
                                     std::int32_t firstMode, std::int32_t secondMode);
    // One script panel in page view, with the focus: what a window without a layout shows.
    static KVSplitViewState Default();

    // Reads the record as it stands (nothing is checked); an old scene panel becomes the outline.
    void Read(KVIStream& stream) override;
    // Throws KVAssert when the state is not valid.
    void Write(KVOStream& stream) override;

    bool IsValid() const;
    bool IsSplit() const { return mOrientation != kOnePanel; }

    std::int32_t GetTag() const { return mTag; }
    std::int32_t GetStateVersion() const { return mStateVersion; }
    std::int16_t GetPosition() const { return mPosition; }
    void SetPosition(std::int16_t position) { mPosition = position; }
    std::int16_t GetOrientation() const { return mOrientation; }
    std::int16_t GetActivePanel() const { return mActivePanel; }
    // Panel 1 or 2 (any other value: panel 1).
    std::int16_t GetKind(int panel) const { return panel == 2 ? mSecondKind : mFirstKind; }
    std::int32_t GetMode(int panel) const { return panel == 2 ? mSecondMode : mFirstMode; }
    void SetMode(int panel, std::int32_t mode) { (panel == 2 ? mSecondMode : mFirstMode) = mode; }
    bool IsLocked() const { return mLocked; }
    void SetLocked(bool locked) { mLocked = locked; }
    // A script panel in speed view opens in normal view: the script's locked pages show there.
    void ShowLockedPages();

    friend bool operator==(const KVSplitViewState& a, const KVSplitViewState& b) {
        return a.mTag == b.mTag && a.mStateVersion == b.mStateVersion && a.mPosition == b.mPosition &&
               a.mOrientation == b.mOrientation && a.mFirstKind == b.mFirstKind &&
               a.mFirstMode == b.mFirstMode && a.mSecondKind == b.mSecondKind &&
               a.mSecondMode == b.mSecondMode && a.mActivePanel == b.mActivePanel && a.mLocked == b.mLocked;
    }

private:
    std::int32_t mTag = 0;
    std::int32_t mStateVersion = 0;
    std::int16_t mPosition = 0;
    std::int16_t mOrientation = 0;
    std::int16_t mFirstKind = 0;
    std::int32_t mFirstMode = 0;
    std::int16_t mSecondKind = 0;
    std::int32_t mSecondMode = 0;
    std::int16_t mActivePanel = 0;
    bool mLocked = false;
};
