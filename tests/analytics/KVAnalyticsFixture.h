/*
 * Gives an analytics test its own support folder, a shared map of preference values and a
 * recorder, all in place before the test body runs. Log lines reach the recorder with their file
 * and are appended to lines; LinesOf picks out one log, and LibraryCalls and KitEvents reshape its
 * lines for comparison. The service, the bridge and the log are process-wide, so the destructor
 * shuts them down first and then puts back the former recorder and folder.
 */
#pragma once
// A temporary application-support folder, Boolean preferences and a recording of every log line,
// for the tests of the usage service and the report kit.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/KVReportKitBridge.h"
#include "analytics/KVUsageLog.h"
#include "analytics/KVUsageService.h"
#include "tests/support/KVBoolPreferences.h"
#include "tests/support/KVTestSupport.h"

namespace kvtest {

class AnalyticsFixture : public ::testing::Test {
protected:
    struct Line {
        std::string file;  // the log's file name
        std::string text;
    };

    AnalyticsFixture()
        : mPreviousSupport(KVUsageService::SetSupportFolder(mSupport.Path().string())),
          mPreviousRecorder(
              KVUsageLog::SetRecorder([this](const std::filesystem::path& file, const std::string& line) {
                  lines.push_back({file.filename().string(), line});
              })) {
        KVReportKitBridge::Reset();
    }
    // This body runs while the members still exist, so a line logged by Shutdown can still be
    // appended to lines. The recorder captures this and must be replaced before the members go.
    ~AnalyticsFixture() override {
        KVUsageService::Shutdown();
        KVReportKitBridge::Reset();
        KVUsageLog::Close();
        KVUsageLog::SetRecorder(std::move(mPreviousRecorder));
        KVUsageService::SetSupportFolder(mPreviousSupport);
    }

    std::filesystem::path Support() const { return mSupport.Path(); }
    std::filesystem::path Logs() const { return mSupport.Path() / "Korvel/Korvel 11/Logs"; }
    std::filesystem::path Data() const { return mSupport.Path() / "Korvel/Korvel 11/Data"; }

    // The lines of one log, in order.
    std::vector<std::string> LinesOf(const std::string& file) const {
        std::vector<std::string> texts;
        for (const Line& line : lines)
            if (line.file == file) texts.push_back(line.text);
        return texts;
    }
    // The lines of the library's log with their tabs as "|".
    std::vector<std::string> LibraryCalls() const {
        std::vector<std::string> calls;
        for (std::string text : LinesOf("Usage Library.log")) {
            for (char& c : text)
                if (c == '\t') c = '|';
            calls.push_back(text);
        }
        return calls;
    }
    // The event names the kit logged (the field after the time).
    std::vector<std::string> KitEvents() const {
        std::vector<std::string> names;
        for (const std::string& text : LinesOf("Usage Events.log")) {
            const auto first = text.find('\t');
            // Takes what lies between the first two tabs: a time, a tab, ":Save" and another tab
            // give ":Save".
            names.push_back(text.substr(first + 1, text.find('\t', first + 1) - first - 1));
        }
        return names;
    }
    static std::string Read(const std::filesystem::path& file) {
        // A file that can't be opened reads as "", the same as an empty one.
        std::ifstream stream(file, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::shared_ptr<BoolPreferencesFactory::Values> values =
        std::make_shared<BoolPreferencesFactory::Values>();
    std::vector<Line> lines;

private:
    // Declared after values, which its initializer takes.
    BoolPreferencesInstalled mPreferences{"test.analytics", values};
    // Declared before mPreviousSupport, because the constructor reads this path while setting that
    // member.
    TempDir mSupport;
    std::string mPreviousSupport;
    KVUsageLog::Recorder mPreviousRecorder;
};

}  // namespace kvtest
