/*
 * Builds, checks and streams the record of a window's panel layout. Read and Write must name the
 * fields in the same order and widths, since nothing in the record marks where a field begins.
 * Write refuses a state that IsValid rejects, while Read takes whatever the stream holds, so a
 * state just read has to be asked IsValid before it is relied on.
 */
#include "script/Document/KVSplitViewState.h"

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

namespace {

constexpr std::int16_t kLastKind = KVSplitViewState::kBeatBoardPanel;
constexpr std::int16_t kLastOrientation = KVSplitViewState::kSideBySide;
constexpr std::int16_t kLastPanel = 2;
constexpr int kActiveShift = 4;
constexpr std::int16_t kNibble = 0xF;

// The mode changes with the kind, so an upgraded panel does not keep a mode saved for the old one.
void UpgradeOldScenePanel(std::int16_t& kind, std::int32_t& mode) {
    if (kind != KVSplitViewState::kOldScenePanel) return;
    kind = KVSplitViewState::kOutlinePanel;
    mode = KVSplitViewState::kOutlineMode;
}

}  // namespace

KVSplitViewState::KVSplitViewState(std::int16_t position, std::int16_t orientation, std::int16_t firstKind,
                                   std::int16_t secondKind, std::int16_t activePanel, std::int32_t firstMode,
                                   std::int32_t secondMode)
    : mTag(kTag),
      mStateVersion(kStateVersion),
      mPosition(position),
      mOrientation(orientation),
      mFirstKind(firstKind),
      mFirstMode(firstMode),
      mSecondKind(secondKind),
      mSecondMode(secondMode),
      mActivePanel(activePanel) {}

KVSplitViewState KVSplitViewState::OfLayout(std::int16_t position, std::int16_t orientation,
                                            std::int16_t firstKind, std::int16_t secondKind,
                                            std::int16_t activePanel, std::int32_t firstMode,
                                            std::int32_t secondMode) {
    KVSplitViewState state(position, orientation, firstKind, secondKind, activePanel, firstMode, secondMode);
    // Equality compares tag and version too, so a reported layout differs from a state made by the
    // constructor even when all panel fields match.
    state.mTag = 0;
    state.mStateVersion = 0;
    return state;
}

KVSplitViewState KVSplitViewState::Default() {
    return KVSplitViewState(0, kOnePanel, kScriptPanel, kNoPanel, 1, kPageViewMode, kPageViewMode);
}

bool KVSplitViewState::IsValid() const {
    if (mPosition < 0 || mOrientation < 0 || mOrientation > kLastOrientation) return false;
    if (mFirstKind < 1 || mFirstKind > kLastKind) return false;
    if (mSecondKind < 0 || mSecondKind > kLastKind || mActivePanel < 0 || mActivePanel > kLastPanel)
        return false;
    // The second panel and the orientation must agree. Second kind 5 with orientation 0 fails, as
    // does second kind 0 with orientation 1; a lone panel also cannot leave the focus on panel 2.
    if (mSecondKind != kNoPanel) return mOrientation != kOnePanel;
    return mOrientation == kOnePanel && mActivePanel != 2;
}

void KVSplitViewState::Read(KVIStream& stream) {
    std::int16_t packed = 0;
    stream >> mTag >> mStateVersion >> mPosition >> packed >> mFirstKind >> mSecondKind >> mFirstMode >>
        mSecondMode;
    // A packed value of 0x21 gives orientation 1 (stacked) and active panel 2.
    mOrientation = static_cast<std::int16_t>(packed & kNibble);
    mActivePanel = static_cast<std::int16_t>((packed >> kActiveShift) & kNibble);
    UpgradeOldScenePanel(mFirstKind, mFirstMode);
    UpgradeOldScenePanel(mSecondKind, mSecondMode);
}

void KVSplitViewState::Write(KVOStream& stream) {
    if (!IsValid()) throw KVAssert(__LINE__, __FILE__);
    // IsValid has capped both values at 2, so each fits its four bits and neither spills into the
    // other.
    const auto packed = static_cast<std::int16_t>((mActivePanel << kActiveShift) | mOrientation);
    stream << mTag << mStateVersion << mPosition << packed << mFirstKind << mSecondKind << mFirstMode
           << mSecondMode;
}

void KVSplitViewState::ShowLockedPages() {
    if (mFirstKind == kScriptPanel && mFirstMode == kSpeedViewMode) mFirstMode = kNormalViewMode;
    if (mSecondKind == kScriptPanel && mSecondMode == kSpeedViewMode) mSecondMode = kNormalViewMode;
}
