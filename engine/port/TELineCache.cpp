#include "engine/port/detail/TELineCache.h"

#include "engine/port/detail/TEPortFonts.h"

#include <pthread.h>

#include <chrono>
#include <string_view>

namespace TextEngine {
namespace {

// Linux thread names hold at most 15 characters.
constexpr std::size_t kThreadNameRoom = 15;

std::uint64_t Rotate32(std::uint64_t value) {
    return (value << 32) | (value >> 32);
}

void NameSweeperThread() {
    const std::string name = std::string(kLineCacheQueueLabel).substr(0, kThreadNameRoom);
    pthread_setname_np(pthread_self(), name.c_str());
}

}  // namespace

// ---- Keys and run strings ------------------------------------------------------------------

std::uint64_t HashCharacters(const char16_t* chars, std::int64_t count) {
    if (!chars || count <= 0) return std::hash<std::u16string_view>{}(std::u16string_view());
    return std::hash<std::u16string_view>{}(std::u16string_view(chars, static_cast<std::size_t>(count)));
}

std::uint64_t HashFont(const FontFace& font) {
    const FontFileLocation& location = font.GetLocation();
    std::uint64_t hash = std::hash<std::string>{}(location.path);
    hash ^= std::hash<int>{}(location.index) + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
    hash ^= std::hash<double>{}(font.GetSize()) + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
    hash ^= font.IsScreenplayFace() ? 0x5bd1e995ULL : 0;
    return hash;
}

std::uint64_t RunKey(const RunString& run) {
    const std::uint64_t chars = HashCharacters(run.chars.data(), static_cast<std::int64_t>(run.chars.size()));
    return run.font ? chars ^ Rotate32(HashFont(*run.font)) : chars;
}

std::shared_ptr<RunString> MakeRunString(const Document* doc, const char16_t* chars, std::int64_t count,
                                         bool scaled) {
    auto run = std::make_shared<RunString>();
    if (chars && count > 0) run->chars.assign(chars, static_cast<std::size_t>(count));
    run->font = ScaledStyleFont(doc, CurrentFontEntry(), scaled);
    return run;
}

// ---- The cache -----------------------------------------------------------------------------

std::int64_t LineCache::SteadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

LineCache::LineCache(Clock clock, KeyFunction key) : mClock(std::move(clock)), mKey(key) {}

LineCache::~LineCache() {
    Stop();
}

bool LineCache::Matches(const Entry& entry, const RunString& run) {
    const FontFace& font = *run.font;
    return entry.size == font.GetSize() && entry.screenplay == font.IsScreenplayFace() &&
           entry.file == font.GetLocation() && entry.chars == run.chars;
}

ShapedLinePtr LineCache::CachedLine(const RunString& run) {
    if (!run.font) return nullptr;
    const std::uint64_t key = mKey(run);
    {
        std::lock_guard lock(mMutex);
        const std::int64_t now = mClock();
        mLastUse = now;
        auto it = mTable.find(key);
        if (it != mTable.end()) {
            for (Entry& entry : it->second) {
                if (!Matches(entry, run)) continue;
                entry.lastUse = now;
                return entry.line;
            }
        }
    }
    // Shaped outside the lock so that a sweep never waits for HarfBuzz.
    auto line = std::make_shared<const ShapedLine>(
        run.font->Shape(run.chars.data(), static_cast<std::int64_t>(run.chars.size())));
    std::lock_guard lock(mMutex);
    ++mShapeCount;
    Entry entry;
    entry.chars = run.chars;
    entry.file = run.font->GetLocation();
    entry.size = run.font->GetSize();
    entry.screenplay = run.font->IsScreenplayFace();
    entry.line = line;
    entry.lastUse = mClock();
    mTable[key].push_back(std::move(entry));
    return line;
}

std::size_t LineCache::Sweep() {
    std::lock_guard lock(mMutex);
    const std::int64_t now = mClock();
    if (now - mLastUse <= kIdleGuardNs) return 0;
    std::size_t dropped = 0;
    for (auto it = mTable.begin(); it != mTable.end();) {
        std::vector<Entry>& entries = it->second;
        const std::size_t before = entries.size();
        std::erase_if(entries, [now](const Entry& entry) { return now - entry.lastUse >= kExpiryNs; });
        dropped += before - entries.size();
        it = entries.empty() ? mTable.erase(it) : std::next(it);
    }
    return dropped;
}

void LineCache::SweepLoop(std::int64_t intervalNs) {
    NameSweeperThread();
    std::unique_lock lock(mSweeperMutex);
    while (!mStopping) {
        lock.unlock();
        Sweep();
        lock.lock();
        mWake.wait_for(lock, std::chrono::nanoseconds(intervalNs), [this] { return mStopping; });
    }
}

void LineCache::Start(std::int64_t intervalNs) {
    std::lock_guard lock(mSweeperMutex);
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
    sweeper.join();
}

bool LineCache::IsSweeping() const {
    std::lock_guard lock(mSweeperMutex);
    return mSweeper.joinable();
}

void LineCache::Clear() {
    std::lock_guard lock(mMutex);
    mTable.clear();
}

std::size_t LineCache::Size() const {
    std::lock_guard lock(mMutex);
    std::size_t size = 0;
    for (const auto& [key, entries] : mTable) size += entries.size();
    return size;
}

std::uint64_t LineCache::ShapeCount() const {
    std::lock_guard lock(mMutex);
    return mShapeCount;
}

void LineCache::SetClock(Clock clock) {
    std::lock_guard lock(mMutex);
    mClock = std::move(clock);
}

LineCache& TheLineCache() {
    static LineCache cache;
    return cache;
}

void StartLineCache() {
    TheLineCache().Start();
}

void StopLineCache() {
    TheLineCache().Stop();
}

ShapedLinePtr CachedLine(const RunString& run) {
    return TheLineCache().CachedLine(run);
}

ShapedLinePtr CachedLineForString(const Document*, const RunString& run) {
    return CachedLine(run);
}

}  // namespace TextEngine
