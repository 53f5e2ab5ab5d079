#pragma once
// The set-up of the import and export benchmarks: no progress window (the work alone is
// measured), US Letter pages, the engine's globals, each put back as it was.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVProgressDialog.h"
#include "Common/UI/KVProgressUpdaterImp.h"
#include "bench/BenchScriptModel.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace KorvelBench {

// No progress window: the work alone is measured.
class NoProgressDialogs : public KVDialogFactory {
public:
    std::unique_ptr<KVProgressDialog> CreateProgressDialog(const std::string&, ProgressModality,
                                                           ProgressCancel) override {
        return nullptr;
    }
    std::unique_ptr<KVProgressUpdaterImp> CreateProgressUpdater() override { return nullptr; }
    std::unique_ptr<KVProgressDialog> CreateIndeterminateProgressDialog(const std::string&,
                                                                        const std::string&,
                                                                        std::function<void()>) override {
        return nullptr;
    }
};

// The longest single step of a taker run to its end, in milliseconds: what a Cancel waits for at
// most. Steps the taker as its runner does, without a progress window.
template <class Taker>
double LongestStepMilliseconds(Taker& taker) {
    using Clock = std::chrono::steady_clock;
    std::int32_t position = 0;
    double longest = 0;
    for (bool more = true; more;) {
        const Clock::time_point start = Clock::now();
        more = taker.DoNextStep(position);
        longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return longest;
}

// With KORVEL_BENCH_KEEP_OUTPUT set in the environment, the bytes go to a file of that name (for
// comparing the output of two builds): in the folder it names when it names one, so that runs side
// by side keep apart, in the temporary folder otherwise; nothing without it.
inline void KeepOutput(const std::string& name, const std::string& bytes) {
    const char* keep = std::getenv("KORVEL_BENCH_KEEP_OUTPUT");
    if (!keep) return;
    std::error_code error;
    const bool folder = *keep == '/' && std::filesystem::is_directory(keep, error);
    const std::string path = folder ? std::string(keep) + "/" + name : "/tmp/korvel-bench-" + name;
    std::ofstream(path, std::ios::binary) << bytes;
}

// A memory block holding the bytes, read from its start.
inline KVMemObject BlockOf(const std::string& bytes) {
    KVMemObject block(static_cast<int>(bytes.size()));
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    return block;
}

// With KORVEL_BENCH_KEEP_OUTPUT set, the document's native text is kept as KeepOutput keeps bytes
// (what an import leaves, compared between builds); nothing without it.
inline void KeepNativeText(const std::string& name, KVFolioDocument& document) {
    if (std::getenv("KORVEL_BENCH_KEEP_OUTPUT")) KeepOutput(name, KVFolioXMLFile::GetXMLString(document));
}

class InterchangeScope {
public:
    InterchangeScope() : mPrevious(KVDialogFactory::ExchangeInstance(std::make_unique<NoProgressDialogs>())) {
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
    }
    ~InterchangeScope() {
        KVNotificationCenter::GetInstance().Perform();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        KVDialogFactory::ExchangeInstance(std::move(mPrevious));
    }
    InterchangeScope(const InterchangeScope&) = delete;
    InterchangeScope& operator=(const InterchangeScope&) = delete;

private:
    KorvelBench::BenchEngineScope mEngine;
    std::unique_ptr<KVDialogFactory> mPrevious;
};

}  // namespace KorvelBench
