/*
 * Keeps shaped lines so that a run of text met again in the same font need not be shaped again. A
 * lookup fingerprints the characters, mixes in the font to form a key, and then checks the entries
 * under that key one by one. The entries sit both in a hash table, which owns them, and in a
 * linked order of use, which decides what goes first once the byte budget is exceeded. One mutex
 * guards table, order and byte count; a second guards the optional background thread that trims an
 * idle cache. Free functions at the end choose between two process-wide caches.
 */
#include "engine/port/detail/TELineCache.h"
#include "engine/port/TELineCacheUse.h"

#include "engine/port/detail/TEPortFonts.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <string_view>

namespace TextEngine {
namespace {

// Linux thread names hold at most 15 characters.
constexpr std::size_t kThreadNameRoom = 15;

// Swaps the two 32-bit halves: 0x0000000100000002 becomes 0x0000000200000001.
std::uint64_t Rotate32(std::uint64_t value) {
    return (value << 32) | (value >> 32);
}

void NameSweeperThread() {
    // pthread_setname_np refuses a longer name and leaves the thread's name as it was, so the
    // label is cut first.
    const std::string name = std::string(kLineCacheQueueLabel).substr(0, kThreadNameRoom);
    pthread_setname_np(pthread_self(), name.c_str());
}

}  // namespace

// ---- Keys and run strings ------------------------------------------------------------------

std::uint64_t HashCharacters(const char16_t* chars, std::int64_t count) {
    // Null, zero and negative counts all hash as the empty text; a negative count cast to
    // std::size_t would turn into a huge length.
    if (!chars || count <= 0) return FingerprintCharacters(std::u16string_view()).low;
    return FingerprintCharacters(std::u16string_view(chars, static_cast<std::size_t>(count))).low;
}

std::uint64_t HashFont(const FontFace& font) {
    // A font file is opened once per location and kept for the life of the process, so the
    // address of its location names it.
    std::uint64_t hash = std::hash<const void*>{}(&font.GetLocation());
    // Unsigned arithmetic, so overflow merely wraps. The shifts make the result depend on the
    // location's hash as well as on the size.
    hash ^= std::hash<double>{}(font.GetSize()) + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
    hash ^= font.IsScreenplayFace() ? 0x5bd1e995ULL : 0;
    return hash;
}

std::uint64_t RunKey(const RunString& run) {
    return RunKeyOf(run, FingerprintCharacters(run.chars));
}

// For callers that already have the fingerprint, so the characters are read only once. A run
// without a font is keyed by its characters alone.
std::uint64_t RunKeyOf(const RunString& run, const RunFingerprint& characters) {
    return run.font ? characters.low ^ Rotate32(HashFont(*run.font)) : characters.low;
}

RunString MakeRunString(const Document* doc, const char16_t* chars, std::int64_t count, bool scaled) {
    RunString run;
    if (chars && count > 0) run.chars = std::u16string_view(chars, static_cast<std::size_t>(count));
    // The font follows the font entry that is current at the time of the call, so the wanted
    // style's font has to be current before a run is made.
    run.font = ScaledStyleFont(doc, CurrentFontEntry(), scaled);
    return run;
}

// ---- The cache -----------------------------------------------------------------------------

// One stored line and what tells its run apart: the characters' fingerprint and length, the font's
// file (named by its location's address, see HashFont), size and screenplay measures. The
// entries link themselves in the order of use.
struct LineCache::Entry {
    ShapedLine line;
    RunFingerprint fingerprint;
    // Compared by address only, never read through.
    const FontFileLocation* file = nullptr;
    double size = 0;
    // Kept so that removal can find the table slot without the run.
    std::uint64_t key = 0;
    std::size_t length = 0;
    // The size charged when the entry was stored; removal subtracts the same number, so the total
    // cannot drift.
    std::size_t bytes = 0;
    // Plain pointers: the links own nothing, the table's shared pointer keeps the entry alive.
    Entry* newer = nullptr;
    Entry* older = nullptr;
    bool screenplay = false;
    bool passing = false;  // among the passing lines, the oldest part of the order of use
};

namespace {

// What the allocator takes for a request of n bytes: glibc's 8-byte header, 16-byte steps, 32
// bytes at least.
constexpr std::size_t HeapChunk(std::size_t n) {
    // Worked through: 24 bytes give 47, rounded down to 32; 25 bytes give 48 and stay 48.
    return std::max<std::size_t>(32, (n + 8 + 15) & ~std::size_t{15});
}

// The shared pointer's counts that share the entry's allocation, and a table node (its link, the
// key and the entry's pointer).
constexpr std::size_t kSharedCountsBytes = 16;
constexpr std::size_t kTableNodeBytes = sizeof(void*) + sizeof(std::uint64_t) + 2 * sizeof(void*);

}  // namespace

std::int64_t LineCache::SteadyNow() {
    // A steady clock never runs backwards, so changing the system time cannot upset the idle
    // check.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

LineCache::LineCache(Clock clock, KeyFunction key, std::size_t budgetBytes)
    : mClock(std::move(clock)), mKey(key), mBudget(budgetBytes) {}

LineCache::~LineCache() {
    // The sweeper thread uses this object, and destroying a std::thread that is still joinable
    // ends the program.
    Stop();
}

std::size_t LineCache::EntryBytes(const ShapedLine& line) {
    const std::size_t store = line.StoreBytes();
    return HeapChunk(sizeof(Entry) + kSharedCountsBytes) + HeapChunk(kTableNodeBytes) + sizeof(void*) +
           (store > 0 ? HeapChunk(store) : 0);
}

// Decides between entries whose keys collide. The text is judged by fingerprint and length, and
// run.font must not be null.
bool LineCache::Matches(const Entry& entry, const RunString& run, const RunFingerprint& fingerprint) {
    const FontFace& font = *run.font;
    return entry.length == run.chars.size() && entry.fingerprint == fingerprint &&
           entry.file == &font.GetLocation() && entry.size == font.GetSize() &&
           entry.screenplay == font.IsScreenplayFace();
}

LineCache::EntryPtr LineCache::FindLocked(std::uint64_t key, const RunString& run,
                                          const RunFingerprint& fingerprint) const {
    // The table may hold several entries under one key, so all of them are tried. As with every
    // method named Locked, the caller holds mMutex.
    const auto [first, last] = mTable.equal_range(key);
    for (auto it = first; it != last; ++it)
        if (Matches(*it->second, run, fingerprint)) return it->second;
    return nullptr;
}

// The entry must not be linked already. In an empty list it becomes both newest and oldest.
void LineCache::LinkFrontLocked(Entry* entry) {
    entry->older = mNewest;
    entry->newer = nullptr;
    if (mNewest) mNewest->newer = entry;
    mNewest = entry;
    if (!mOldest) mOldest = entry;
}

// Passing lines are the oldest part of the order of use, newest first from mNewestPassing: a
// passing line goes in as the newest of them, older than every working line.
void LineCache::LinkPassingLocked(Entry* entry) {
    entry->passing = true;
    Entry* const older = mNewestPassing;
    // With order W2 W1 P1 (newest first, P passing), a new P2 gives W2 W1 P2 P1. With no passing
    // line yet, it goes behind the oldest working line.
    Entry* const newer = older ? older->newer : mOldest;
    entry->older = older;
    entry->newer = newer;
    (older ? older->newer : mOldest) = entry;
    (newer ? newer->older : mNewest) = entry;
    mNewestPassing = entry;
}

void LineCache::UnlinkLocked(Entry* entry) {
    // Must come before the links are cleared. Everything older than a passing line is passing too,
    // so its older neighbour, or null, takes over.
    if (entry == mNewestPassing) mNewestPassing = entry->older;
    (entry->newer ? entry->newer->older : mNewest) = entry->older;
    (entry->older ? entry->older->newer : mOldest) = entry->newer;
    entry->newer = nullptr;
    entry->older = nullptr;
}

// A working line becomes the most recently used; a passing line, the newest passing one.
void LineCache::UseLocked(Entry* entry, LineUse use) {
    // A passing use leaves a working line where it is, neither refreshed nor demoted.
    if (use == LineUse::kPassing && !entry->passing) return;
    UnlinkLocked(entry);
    if (use == LineUse::kPassing) {
        LinkPassingLocked(entry);
        return;
    }
    // A working use promotes a passing line for good; with the flag left set, a later passing use
    // would move it back among the passing ones.
    entry->passing = false;
    LinkFrontLocked(entry);
}

void LineCache::StoreLocked(const EntryPtr& entry, LineUse use) {
    mTable.emplace(entry->key, entry);
    if (use == LineUse::kPassing) {
        LinkPassingLocked(entry.get());
    } else {
        LinkFrontLocked(entry.get());
    }
    mHeldBytes += entry->bytes;
    // Trimming starts at the oldest end, so a passing line just stored is itself dropped before
    // any working line has to go.
    TrimLocked();
}

void LineCache::RemoveLocked(Entry* entry) {
    UnlinkLocked(entry);
    mHeldBytes -= entry->bytes;
    const auto [first, last] = mTable.equal_range(entry->key);
    for (auto it = first; it != last; ++it) {
        // Other runs may share the key, so the entry is told by its address.
        if (it->second.get() != entry) continue;
        mTable.erase(it);  // may release the entry
        // The erased iterator is no longer valid and the entry may be gone, so nothing may touch
        // either after this.
        return;
    }
}

// Drops lines from the oldest end until the budget is met or none is left, and answers how many
// went. A line a caller still holds lives on, but is no longer counted.
std::size_t LineCache::TrimLocked() {
    std::size_t dropped = 0;
    while (mHeldBytes > mBudget && mOldest) {
        RemoveLocked(mOldest);
        ++dropped;
    }
    return dropped;
}

ShapedLinePtr LineCache::CachedLine(const RunString& run, LineUse use) {
    if (!run.font) return nullptr;
    const RunFingerprint fingerprint = FingerprintCharacters(run.chars);
    const std::uint64_t key = mKey(run, fingerprint);
    {
        std::lock_guard lock(mMutex);
        // Hits and misses both count as use, which holds off the sweep.
        mLastUse = mClock();
        if (EntryPtr found = FindLocked(key, run, fingerprint)) {
            UseLocked(found.get(), use);
            // Points at the line but shares ownership of the whole entry, so the line outlives its
            // removal from the cache.
            return ShapedLinePtr(found, &found->line);
        }
    }
    // Shaped outside the lock so that a sweep never waits for HarfBuzz.
    auto entry = std::make_shared<Entry>();
    entry->line = run.font->Shape(run.chars.data(), static_cast<std::int64_t>(run.chars.size()));
    entry->fingerprint = fingerprint;
    entry->file = &run.font->GetLocation();
    entry->size = run.font->GetSize();
    entry->screenplay = run.font->IsScreenplayFace();
    entry->key = key;
    entry->length = run.chars.size();
    entry->bytes = EntryBytes(entry->line);
    std::lock_guard lock(mMutex);
    // Counts shapings, not stored lines: a result given up for another thread's, or too big to
    // store, counts too.
    ++mShapeCount;
    // Another thread may have stored the run meanwhile.
    if (EntryPtr found = FindLocked(key, run, fingerprint)) return ShapedLinePtr(found, &found->line);
    // A line bigger than the whole budget would push out everything and then itself; the caller
    // gets it without its being stored.
    if (entry->bytes <= mBudget) StoreLocked(entry, use);
    return ShapedLinePtr(entry, &entry->line);
}

std::size_t LineCache::Sweep() {
    std::lock_guard lock(mMutex);
    // Storing already trims, so a sweep finds work only after the budget was lowered, and waits
    // until the cache has been idle longer than the guard.
    if (mClock() - mLastUse <= kIdleGuardNs) return 0;
    return TrimLocked();
}

void LineCache::SweepLoop(std::int64_t intervalNs) {
    NameSweeperThread();
    std::unique_lock lock(mSweeperMutex);
    while (!mStopping) {
        // Sweeping without mSweeperMutex lets Stop and IsSweeping go ahead meanwhile.
        lock.unlock();
        Sweep();
        lock.lock();
        // The condition is tested before waiting, so a stop requested during the sweep is seen at
        // once although its notification found nobody waiting.
        mWake.wait_for(lock, std::chrono::nanoseconds(intervalNs), [this] { return mStopping; });
    }
}

void LineCache::Start(std::int64_t intervalNs) {
    std::lock_guard lock(mSweeperMutex);
    // A second start while a sweeper runs changes nothing, not even the interval.
    if (mSweeper.joinable()) return;
    mStopping = false;
    mSweeper = std::thread([this, intervalNs] { SweepLoop(intervalNs); });
}

void LineCache::Stop() {
    std::thread sweeper;
    {
        std::lock_guard lock(mSweeperMutex);
        if (!mSweeper.joinable()) return;
        mStopping = true;
        sweeper = std::move(mSweeper);
    }
    mWake.notify_all();
    // Joined without the lock: the loop needs mSweeperMutex to see mStopping, so holding it here
    // would deadlock.
    sweeper.join();
}

bool LineCache::IsSweeping() const {
    std::lock_guard lock(mSweeperMutex);
    return mSweeper.joinable();
}

std::size_t LineCache::Budget() const {
    std::lock_guard lock(mMutex);
    return mBudget;
}

void LineCache::SetBudget(std::size_t bytes) {
    std::lock_guard lock(mMutex);
    mBudget = bytes;
}

std::size_t LineCache::HeldBytes() const {
    std::lock_guard lock(mMutex);
    return mHeldBytes;
}

// Only looks: neither the order of use nor the time of last use changes, and nothing is shaped.
bool LineCache::Holds(const RunString& run) const {
    if (!run.font) return false;
    const RunFingerprint fingerprint = FingerprintCharacters(run.chars);
    const std::uint64_t key = mKey(run, fingerprint);
    std::lock_guard lock(mMutex);
    return FindLocked(key, run, fingerprint) != nullptr;
}

void LineCache::Clear() {
    std::lock_guard lock(mMutex);
    // Dropping the table's pointers frees the entries, so the list's three ends must be reset with
    // it. The budget and the shape count stay.
    mTable.clear();
    mNewest = nullptr;
    mOldest = nullptr;
    mNewestPassing = nullptr;
    mHeldBytes = 0;
}

std::size_t LineCache::Size() const {
    std::lock_guard lock(mMutex);
    return mTable.size();
}

std::uint64_t LineCache::ShapeCount() const {
    std::lock_guard lock(mMutex);
    return mShapeCount;
}

void LineCache::SetClock(Clock clock) {
    // The clock is called under this same mutex, so it cannot be replaced in the middle of a
    // reading.
    std::lock_guard lock(mMutex);
    mClock = std::move(clock);
}

LineCache& TheLineCache() {
    static LineCache cache;
    return cache;
}

LineCache& TheDrawnPieceCache() {
    // A store of its own, so decoration runs and ordinary lines never compete for one budget.
    static LineCache cache(&LineCache::SteadyNow, &RunKeyOf, kDrawnPieceBudgetBytes);
    return cache;
}

std::size_t LineCacheBudget() {
    return TheLineCache().Budget();
}
void SetLineCacheBudget(std::size_t bytes) {
    TheLineCache().SetBudget(bytes);
}
std::size_t LineCacheHeldBytes() {
    return TheLineCache().HeldBytes();
}
std::uint64_t LineCacheShapeCount() {
    return TheLineCache().ShapeCount();
}
std::uint64_t DrawnPieceShapeCount() {
    return TheDrawnPieceCache().ShapeCount();
}
void ClearLineCache() {
    TheLineCache().Clear();
    TheDrawnPieceCache().Clear();
}

void StartLineCache() {
    // Only the line cache is swept; the drawn pieces' cache trims itself as it stores.
    TheLineCache().Start();
}

void StopLineCache() {
    TheLineCache().Stop();
}

namespace {

// How many passing-lines scopes are open (main thread only).
int gPassingScopes = 0;

LineUse CurrentLineUse() {
    // A count rather than a flag: when an inner scope closes, 2 falls to 1 and lines are still
    // passing.
    return gPassingScopes > 0 ? LineUse::kPassing : LineUse::kWorking;
}

}  // namespace

PassingLinesScope::PassingLinesScope() {
    ++gPassingScopes;
}

PassingLinesScope::~PassingLinesScope() {
    --gPassingScopes;
}

ShapedLinePtr CachedLine(const RunString& run) {
    return TheLineCache().CachedLine(run, CurrentLineUse());
}

ShapedLinePtr CachedLineForString(const Document*, const RunString& run, DrawnFont font) {
    // Both caches get the same use, so a passing scope covers decoration runs as well.
    if (font == DrawnFont::kDecoration) return TheDrawnPieceCache().CachedLine(run, CurrentLineUse());
    return CachedLine(run);
}

}  // namespace TextEngine
