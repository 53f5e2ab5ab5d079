#pragma once
// The cache of shaped lines and the run measuring built on it. Shaping a run is costly and the
// same runs are measured and drawn over and over while a screenplay is edited and scrolled, so
// the port keeps the lines it shapes in a process-wide table keyed by a hash of the run's
// characters and font.
//
// The cache is bounded by size: it holds at most a byte budget of lines (2 MiB by default, the
// shaped lines of the pages in view and of what the layout is measuring, many times over) and
// lets the least recently used lines go first when a new one would not fit. A line let go is
// shaped again when it is next asked for, with the same result, so the bound costs time only
// when a text is drawn whole, over and over, in more lines than the budget holds (a 124-scene
// screenplay printed takes about 1.4 MiB).
//
// The cache keeps no copy of a run's characters (the text blocks hold them): an entry is the
// run's fingerprint (TERunFingerprint.h), its length and its font's file and size, and it
// answers a lookup only when all of them are the run's own, so two runs whose keys collide never
// share a line. Lines are handed out as shared pointers, so an entry may go while a caller still
// uses its line. Lookups run on the main thread; a sweeper thread applies a lowered budget when
// the user has not worked for 3 seconds; the table is shared with it under one lock.

#include "engine/core/TEGeometry.h"
#include "engine/format/TERecords.h"
#include "engine/port/detail/TEFontFace.h"
#include "engine/port/detail/TERunFingerprint.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace TextEngine {

struct Document;
struct PortFontEntry;

using ShapedLinePtr = std::shared_ptr<const ShapedLine>;

// What a run is shaped from: its characters (the caller's, not copied: they must outlive the
// run string's use) and its font at the size it is measured at (the style's current font, times
// the document's scale factor when asked), ligatures off.
struct RunString {
    std::u16string_view chars;
    std::shared_ptr<const FontFace> font;
};

// The run's key: the hash of its characters (the low word of their fingerprint) combined with its
// font's (its file, size and screenplay measures); stable within one process.
std::uint64_t HashCharacters(const char16_t* chars, std::int64_t count);
std::uint64_t HashFont(const FontFace& font);
std::uint64_t RunKey(const RunString& run);
// The same key from the fingerprint of the run's characters, once it is known.
std::uint64_t RunKeyOf(const RunString& run, const RunFingerprint& characters);

// The run string for count characters in the current font (scaled: at the size times the
// document's scale factor); its font is null without a current font.
RunString MakeRunString(const Document* doc, const char16_t* chars, std::int64_t count, bool scaled);

inline constexpr const char* kLineCacheQueueLabel = "com.korvel.ctline.cache";
inline constexpr std::int64_t kSweepIntervalNs = 10'000'000'000;  // 10 s between sweeps
inline constexpr std::int64_t kIdleGuardNs = 2'999'999'999;       // sweeps only after 3 idle s
inline constexpr std::size_t kLineCacheBudgetBytes = 2 * 1024 * 1024;
// The drawn pieces' cache (TheDrawnPieceCache): a 124-scene screenplay printed in tag mode with
// revision sets in styles of their own draws about 1.6 MiB of them.
inline constexpr std::size_t kDrawnPieceBudgetBytes = 2 * 1024 * 1024;

// How a lookup uses the cache. A working line (the screen's, the layout's) becomes the most
// recently used. A passing line (a printed page's) is kept older than every working line: a
// working line found by a passing lookup stays where it stands, and passing lines make room
// among themselves, least recently used first, so that printing a text larger than the budget
// never pushes out the lines in view.
enum class LineUse : bool { kWorking = false, kPassing = true };

class LineCache {
public:
    // Steady time in nanoseconds.
    using Clock = std::function<std::int64_t()>;
    static std::int64_t SteadyNow();

    // The key of a run, given its characters' fingerprint (tests force collisions through it).
    using KeyFunction = std::uint64_t (*)(const RunString& run, const RunFingerprint& characters);

    explicit LineCache(Clock clock = &SteadyNow, KeyFunction key = &RunKeyOf,
                       std::size_t budgetBytes = kLineCacheBudgetBytes);
    ~LineCache();
    LineCache(const LineCache&) = delete;
    LineCache& operator=(const LineCache&) = delete;

    // The line of the run, found or shaped; a line shaped is stored, the least recently used
    // lines making room for it (a line larger than the whole budget is handed out unstored). The
    // line becomes the most recently used and the cache's last use becomes now. Null when the run
    // has no font.
    ShapedLinePtr CachedLine(const RunString& run, LineUse use = LineUse::kWorking);
    // One pass of the sweep: after more than 3 idle seconds, lets the least recently used lines
    // go until the cache is within its budget (a budget lowered while the user worked). Answers
    // how many lines went.
    std::size_t Sweep();

    // Starts the sweeper thread (one sweep, then every interval) unless it runs already.
    void Start(std::int64_t intervalNs = kSweepIntervalNs);
    // Stops the sweeper: a sweeper waiting for its next pass ends without sweeping again.
    void Stop();
    bool IsSweeping() const;

    // The budget in bytes. A lowered budget is applied by the next line stored or the next sweep,
    // so that lowering it never keeps the caller releasing lines.
    std::size_t Budget() const;
    void SetBudget(std::size_t bytes);
    // The bytes the stored lines take (their entries, glyphs and table nodes, as the allocator
    // gives them).
    std::size_t HeldBytes() const;
    // Whether the run's line is stored (leaves the order of use alone; tests).
    bool Holds(const RunString& run) const;

    void Clear();
    std::size_t Size() const;
    // How many lines were shaped (tests and the benchmark).
    std::uint64_t ShapeCount() const;
    void SetClock(Clock clock);

private:
    struct Entry;
    using EntryPtr = std::shared_ptr<Entry>;

    static bool Matches(const Entry& entry, const RunString& run, const RunFingerprint& fingerprint);
    static std::size_t EntryBytes(const ShapedLine& line);
    EntryPtr FindLocked(std::uint64_t key, const RunString& run, const RunFingerprint& fingerprint) const;
    void StoreLocked(const EntryPtr& entry, LineUse use);
    void RemoveLocked(Entry* entry);
    std::size_t TrimLocked();
    void LinkFrontLocked(Entry* entry);
    void LinkPassingLocked(Entry* entry);
    void UseLocked(Entry* entry, LineUse use);
    void UnlinkLocked(Entry* entry);
    void SweepLoop(std::int64_t intervalNs);

    mutable std::mutex mMutex;
    Clock mClock;
    KeyFunction mKey;
    // Entries by key (several under one key when keys collide); the table owns them.
    std::unordered_multimap<std::uint64_t, EntryPtr> mTable;
    // The order of use, most recent first, through the entries' own links.
    Entry* mNewest = nullptr;
    Entry* mOldest = nullptr;
    // The newest of the passing lines, which take the oldest end of the order; null without any.
    Entry* mNewestPassing = nullptr;
    std::size_t mBudget = kLineCacheBudgetBytes;
    std::size_t mHeldBytes = 0;
    std::int64_t mLastUse = 0;
    std::uint64_t mShapeCount = 0;

    mutable std::mutex mSweeperMutex;  // start and stop
    std::condition_variable mWake;
    bool mStopping = false;
    std::thread mSweeper;
};

// The process-wide cache.
LineCache& TheLineCache();
// The cache of the runs that a decoration draws in a font of its own (a tagged word in bold, the
// text of a revision set with a style), which the layout never measured in that font: only the
// drawing shapes them, and they are kept apart from the layout's and the screen's lines, within
// a budget of their own, so that a decorated printout neither pushes out the lines the layout
// measures nor is shaped afresh every time it is printed. Passing and working lines as in the
// process-wide cache; not swept.
LineCache& TheDrawnPieceCache();
// Start and stop of the sweep with the engine.
void StartLineCache();
void StopLineCache();

// While one lives, the drawing code's lookups in the process-wide cache are passing ones
// (LineUse::kPassing): each printed page is drawn inside one. Main thread only; scopes nest.
class PassingLinesScope {
public:
    PassingLinesScope();
    ~PassingLinesScope();
    PassingLinesScope(const PassingLinesScope&) = delete;
    PassingLinesScope& operator=(const PassingLinesScope&) = delete;
};

// The font a drawn run is shaped in: the one the layout measured it in, or one that a
// decoration's style asks for at drawing time.
enum class DrawnFont : bool { kLaidOut = false, kDecoration = true };

// The line of a run string that the drawing code made, a passing one inside a
// PassingLinesScope: from the process-wide cache, or the drawn pieces' cache for a run in a
// decoration's font.
ShapedLinePtr CachedLine(const RunString& run);
ShapedLinePtr CachedLineForString(const Document* doc, const RunString& run,
                                  DrawnFont font = DrawnFont::kLaidOut);

// ---- Measuring -----------------------------------------------------------------------------

// Fills count + 1 positions (points from the run's start) of count characters in the current
// font: each character's position, then the run's width; extra points are added in equal parts
// after each space. Courier faces take the fixed-pitch path (advance round(0.6 x size)).
void MeasureRunPositions(const Document* doc, const char16_t* chars, std::int64_t count, double extra,
                         float* positions, bool scaled);
// Whether MeasureRunPositions would give count characters of the current font, unscaled and
// without extra, the positions k x *step for a whole *step: a fixed-pitch font whose advance is
// a whole number. A caller can then make the positions in the same pass as its own work.
bool WholeFixedPitchAdvance(std::int64_t count, bool scaled, std::int64_t* step);
// The width of the characters before index, as an integer.
std::int64_t MeasureWidthTo(const Document* doc, const char16_t* chars, std::int64_t index, bool scaled);

// The rules of MeasureRunPositions over a shaped line, for any caller with a line of its own:
// zero-advance glyphs take the previous glyph's position, further glyphs of a character keep the
// smallest, the extra spread after spaces, characters without a glyph take the position before
// them, the width last. Glyph clusters outside the run are ignored.
void PositionsFromLine(const ShapedLine& line, const char16_t* chars, std::int64_t count, double extra,
                       float* positions);
// The fixed-pitch rule: position k = k x advance + the extra of the spaces before k.
void MeasureFixedPitchPositions(const char16_t* chars, std::int64_t count, double advance, double extra,
                                float* positions);

// ---- Font classes --------------------------------------------------------------------------

enum FontClass : std::int16_t {
    kFontClassFixedPitch = 1,
    kFontClassOther = 2,
    kFontClassCourier = 6,
    kFontClassDevanagari = 8,
    kFontClassApplication = 0x80,
};

// 2 by default; 1 with the monospace trait; 6 when the family names "Courier", 8 when it names
// "Devanagari" (letter case ignored, the later wins); plus 0x80 when it names "Korvel". Kept per
// family name for the life of the process.
std::int16_t ClassifyFontFamily(const std::string& family, bool monospace);
// The class of the record's family (looked up at 12 points for its trait), stored in fontValue6.
void ClassifyFontFamily(FontRecord* record);
// Forgets the classes found so far (the names may resolve to other faces now).
void ResetFamilyClasses();
// The current font's class (2 becomes 1 for identifiers 1,000 to 1,499,999 or a monospace face);
// record (may be null) gets the family name (counted) and the class in fontValue6.
std::int16_t GetFontClass(const PortFontEntry& entry, FontRecord* record);
// True for identifiers 1,000 to 1,499,999, the family "Courier Korvel" and monospace faces.
bool IsFixedPitchFont(const PortFontEntry& entry);

// ---- Keyboard ------------------------------------------------------------------------------

// The language of the keyboard as the low byte of its Windows locale code, from the installed
// keyboard-language source (the application installs its language utilities' answer); English
// (9) when none is installed.
using KeyboardLanguageSource = std::function<int()>;
void SetKeyboardLanguageSource(KeyboardLanguageSource source);
std::int16_t KeyboardLocaleCode();

}  // namespace TextEngine
