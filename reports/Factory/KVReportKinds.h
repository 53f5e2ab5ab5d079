#pragma once
// KVReportKinds: the report kinds, which are the report commands' ids.

namespace KVReportKinds {

inline constexpr int kSceneReport = 2600;
inline constexpr int kScriptNoteReport = 2601;
inline constexpr int kScriptReport = 2602;
inline constexpr int kCharacterReport = 2603;
inline constexpr int kLocationReport = 2604;
inline constexpr int kCastReport = 2605;
inline constexpr int kStatisticsReport = 2607;
inline constexpr int kTagsReport = 2608;

// Whether the kind's report can be run: its option dialog and generator exist. The menu items of
// the others are disabled.
bool IsAvailable(int kind);

}  // namespace KVReportKinds
