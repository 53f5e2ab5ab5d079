#pragma once
// Style and paragraph runs: a run names the format record that applies from its offset on. Each
// run list holds at least two runs; the first starts at 0; the last is a sentinel at the text
// length + 2 repeating the last real run's index.

#include "engine/TEMemory.h"
#include "engine/TERecords.h"

#include <cstdint>

namespace TextEngine {

struct FormatRun {
    std::int64_t offset = 0;
    std::uint16_t recordIndex = 0; // 0xFFFF: names no record
    std::int32_t value32 = 0;      // carried unchanged, copied on split
    std::int16_t value16 = 0;
};

inline constexpr std::uint16_t kNoRecord = 0xFFFF;
inline constexpr std::int64_t kSentinelExtra = 2; // the sentinel starts at text length + 2

// A cursor over one document's formats at one offset; the tables it names stay locked while it
// is open. Paragraph fields are set only when opened with paragraphs.
struct RunWalker {
    Document* doc = nullptr;
    std::int64_t offset = 0;
    StyleRecord* style = nullptr;
    ParagraphRecord* paragraph = nullptr;
    FontRecord* font = nullptr;
    FormatRun* styleRun = nullptr;
    FormatRun* nextStyleRun = nullptr;
    FormatRun* paragraphRun = nullptr;
    FormatRun* nextParagraphRun = nullptr;
    StyleRecord* styles = nullptr;
    ParagraphRecord* paragraphs = nullptr;
    FontRecord* fonts = nullptr;
    void* linkSources = nullptr;
    void* linkTargets = nullptr;
    void* currentSource = nullptr;
    void* currentTarget = nullptr;
    std::int64_t lastFontIndex = -3;
    std::int64_t textLength = 0;
    std::int64_t attributes2 = 0;
    std::int64_t linkStyle = 0;
    bool withParagraphs = false;
};

} // namespace TextEngine
