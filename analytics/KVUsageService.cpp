/*
 * Runs usage reporting from the user's consent to the recorded event. Start switches on the report
 * kit, looks through the support folder for the highest earlier version and sets up one library
 * instance, which the holder owns; TrackEvent then passes events to both. While the holder is
 * empty events go nowhere, so its state is what decides whether reporting runs. SetEnabled and
 * Shutdown take things down in a fixed order: kit, instance, log files. Folders come from
 * GetSupportFolder, and an empty answer from it means that no instance is made.
 */
#include "analytics/KVUsageService.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <system_error>
#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Core/KVProductInfo.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVDirectorySpec.h"
#include "Common/Prefs/KVPreferences.h"
#include "analytics/KVReportKitBridge.h"
#include "analytics/KVUsageEventNames.h"
#include "analytics/KVUsageLibrary.h"
#include "analytics/KVUsageLog.h"

namespace fs = std::filesystem;

namespace {

// The process's one library instance; a new one stops and destroys the one before, as does the
// end of the process.
class InstanceHolder {
public:
    ~InstanceHolder() { Put(nullptr); }
    KVUsageLibrary::Instance* Get() const { return mInstance; }
    // Takes ownership of next, or just empties the holder when it is null. The member is exchanged
    // first, so Get no longer answers the previous instance while that one is being stopped.
    // Passing the instance already held would destroy it and leave the holder pointing at it.
    void Put(KVUsageLibrary::Instance* next) {
        KVUsageLibrary::Instance* previous = std::exchange(mInstance, next);
        if (!previous) return;
        KVUsageLibrary::StopSDK(previous, -1);
        KVUsageLibrary::DestroyInstance(previous);
    }

private:
    KVUsageLibrary::Instance* mInstance = nullptr;
};

InstanceHolder& Holder() {
    static InstanceHolder holder;
    return holder;
}

std::string& SupportOverride() {
    static std::string folder;
    return folder;
}

// The result has one part more than there are separators and is never empty, so callers may use
// front and back without a check: "a//b" gives "a", "" and "b", and an empty text gives one empty
// part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        // Without a further separator, end is npos and the count is huge; substr cuts it to the
        // rest of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// The fields of a version by their leading digits ("10a" is 10, "x" is 0).
std::vector<int> Fields(const std::string& version) {
    std::vector<int> fields;
    for (const std::string& field : Split(version, '.')) fields.push_back(std::atoi(field.c_str()));
    return fields;
}

bool ReadText(const fs::path& file, std::string& text) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return false;
    std::ostringstream whole;
    whole << stream.rdbuf();
    // Only a read error counts as failure. An empty file makes the insertion set the fail bit of
    // the string stream, not of the file stream, so it is read as an empty text. On failure the
    // caller's text is left as it was.
    if (stream.bad()) return false;
    text = whole.str();
    return true;
}

// Whether the text is well-formed UTF-8 (by its lead and continuation bytes).
bool IsUTF8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t more = 0;
        if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
        } else if (lead >= 0xE0) {
            // The value 99 marks a lead byte above 0xF4, which the check below refuses. The bytes
            // 0x80 to 0xC1 cannot start a character either and are refused further down.
            more = lead <= 0xEF ? 2 : 99;
        } else if (lead >= 0xC2) {
            more = 1;
        } else if (lead >= 0x80) {
            return false;
        }
        // The last continuation byte, at i + more, must lie inside the text: a lone 0xC3 at the
        // end of a one-byte text gives 0 + 1 >= 1 and is refused. For an ASCII byte more is 0, and
        // the added 1 keeps the test from ever being true.
        if (more == 99 || i + more >= text.size() + (more == 0 ? 1 : 0)) return false;
        for (std::size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += more + 1;
    }
    return true;
}

// "PRODVERSION" of the first KEY=VALUE line that has it as its key: the text after the line's
// last "=" (a line end written as CR LF ends before the CR).
void AddFromVersionFile(const fs::path& file, std::vector<std::string>& versions) {
    std::string text;
    if (!ReadText(file, text) || !IsUTF8(text)) return;
    for (std::string line : Split(text, '\n')) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> parts = Split(line, '=');
        // A line without "=" gives one part and is skipped, even when it is the bare key.
        if (parts.size() < 2 || parts.front() != "PRODVERSION") continue;
        versions.push_back(parts.back());
        return;
    }
}

// The text of the <string> that follows <key>name</key>, from the position on.
bool PlistStringAfterKey(const std::string& text, const std::string& name, std::size_t from,
                         std::string& out) {
    const auto key = text.find("<key>" + name + "</key>", from);
    if (key == std::string::npos) return false;
    // The 11 is the length of "<key>" plus "</key>" (5 + 6), so the search starts right after the
    // key element. Only white space may stand between it and "<string>"; a value of another type,
    // such as <integer>, answers false and leaves out unchanged.
    const auto open = text.find_first_not_of(" \t\r\n", key + name.size() + 11);
    if (open == std::string::npos || text.compare(open, 8, "<string>") != 0) return false;
    const auto close = text.find("</string>", open + 8);
    if (close == std::string::npos) return false;
    out = text.substr(open + 8, close - open - 8);
    return true;
}

// "PRODVERSION" inside the dictionary "PRODINFO" of the helper tool's property list.
void AddFromHelperConfiguration(const fs::path& file, std::vector<std::string>& versions) {
    std::string text;
    if (!ReadText(file, text)) return;
    const auto info = text.find("<key>PRODINFO</key>");
    if (info == std::string::npos) return;
    const auto dict = text.find("<dict>", info);
    // The dictionary is taken to end at the first "</dict>" after its start, so it is read as a
    // flat one. When no "<dict>" was found the search starts at info instead of npos, and the next
    // line returns.
    const auto end = text.find("</dict>", dict == std::string::npos ? info : dict);
    if (dict == std::string::npos || end == std::string::npos) return;
    std::string version;
    // Cutting the text at the end of the dictionary keeps a PRODVERSION that belongs to a later
    // one from being found.
    if (PlistStringAfterKey(text.substr(0, end), "PRODVERSION", dict, version)) versions.push_back(version);
}

bool IsHidden(const fs::path& path) {
    const std::string name = path.filename().string();
    return !name.empty() && name.front() == '.';
}

bool IsVersionFileName(const std::string& name) {
    const bool prefix =
        name.rfind("uiconfig_", 0) == 0 || name.rfind(KVUsageService::kVersionFilePrefix, 0) == 0;
    // The size test comes first because size() - 4 is unsigned and would wrap for a shorter name.
    // The ending also leaves out the ".cfg.new" temporary of WriteVersionFile, while the finished
    // file matches and is found by a later start.
    return prefix && name.size() >= 4 && name.compare(name.size() - 4, 4, ".cfg") == 0;
}

void CollectFromHelperTool(std::vector<std::string>& versions) {
    const std::string support = KVUsageService::GetSupportFolder();
    if (support.empty()) return;
    std::error_code error;
    const fs::path helper = fs::path(support) / KVUsageService::kHelperToolFolder;
    fs::recursive_directory_iterator it(helper, fs::directory_options::skip_permission_denied, error);
    // A missing helper folder sets the error at construction, so the loop never runs. An error
    // while advancing ends the walk, and the versions found until then are kept.
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        if (IsHidden(it->path())) {
            // Skipping the entry alone would still let the iterator descend into a hidden folder
            // on the next increment.
            if (it->is_directory(error)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_directory(error) && it->path().filename() == "uiconfig.plist")
            AddFromHelperConfiguration(it->path(), versions);
    }
}

// Looks at exactly one layout, productFolder/<copy>/Data/<version file>, without recursion. The
// three levels have their own error codes, so a copy or Data folder that can't be read ends only
// its own loop and the remaining copies are still visited.
void CollectFromCopies(const fs::path& productFolder, std::vector<std::string>& versions) {
    std::error_code error;
    for (fs::directory_iterator copy(productFolder, error), end; !error && copy != end;
         copy.increment(error)) {
        if (IsHidden(copy->path()) || !copy->is_directory(error)) continue;
        std::error_code inner;
        for (fs::directory_iterator data(copy->path(), inner); !inner && data != end; data.increment(inner)) {
            if (data->path().filename() != "Data" || !data->is_directory(inner)) continue;
            std::error_code files;
            for (fs::directory_iterator file(data->path(), files); !files && file != end;
                 file.increment(files)) {
                if (file->is_directory(files) || !IsVersionFileName(file->path().filename().string()))
                    continue;
                AddFromVersionFile(file->path(), versions);
            }
        }
    }
}

// Writes the version file through a temporary beside it; a failure is ignored.
void WriteVersionFile(const fs::path& dataFolder) {
    const fs::path file = dataFolder / (std::string(KVUsageService::kVersionFilePrefix) + ".cfg");
    const fs::path temporary = file.string() + ".new";
    std::error_code error;
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream << "PRODVERSION=" << KVProductInfo::kVersion;
        // Closing before the test flushes the buffer, so a write that fails only at that point, as
        // on a full disk, is noticed before the rename replaces the former file.
        stream.close();
        if (!stream) {
            fs::remove(temporary, error);  // the file before stays whole
            return;
        }
    }
    fs::rename(temporary, file, error);
    if (error) fs::remove(temporary, error);
}

void SetConsent(bool on) {
    KVPreferences().SetBool(KVUsageAnalytics::kConsentPreferenceName, on);
}

}  // namespace

void KVUsageService::Install() {
    KVUsageAnalytics::SetSink(
        [](const KVUsageAnalytics::Event& event) { TrackEvent(event.name, event.category, event.value); });
}

// Acts only on a change; asking for the present state does nothing, so neither event is recorded
// twice in a row.
void KVUsageService::SetEnabled(bool on) {
    const bool former = KVUsageAnalytics::IsEnabled();
    if (on && !former) {
        // Consent is stored before starting because Start returns at once while IsEnabled is
        // false. The event follows the start because TrackEvent drops it without an instance.
        SetConsent(true);
        StartDefault(kEdition);
        TrackEvent(KVUsageEventNames::kTrackingOn, "", "");
    } else if (!on && former) {
        // The reverse order applies here: the last event needs the instance still in the holder,
        // and Put writes the StopSDK and DestroyInstance lines, so the log files are closed after
        // it. A later line would open its file again.
        TrackEvent(KVUsageEventNames::kTrackingOff, "", "");
        KVReportKitBridge::Disable();
        Holder().Put(nullptr);
        KVUsageLog::Close();
        SetConsent(false);
    }
}

void KVUsageService::StartDefault(const std::string& edition) {
    Start(edition, kDefaultDataFolder);
}

void KVUsageService::PromptAtLaunch(const std::function<bool()>& ask, const std::string& edition) {
    // An empty ask counts as permission. A prompt already answered isn't shown again, and the
    // stored consent alone decides whether to start.
    if (IsPromptDue()) AnswerPrompt(!ask || ask());
    if (KVUsageAnalytics::IsEnabled()) StartDefault(edition);
}

bool KVUsageService::IsPromptDue() {
    // True is the answer when GetBool leaves the variable alone, so the prompt is then due.
    bool prompt = true;
    KVPreferences().GetBool(kPromptPreferenceName, prompt);
    return prompt;
}

void KVUsageService::AnswerPrompt(bool allow) {
    // Only a refusal changes the consent; permission leaves the stored value as it is. Either
    // answer marks the prompt as done.
    if (!allow) SetConsent(false);
    KVPreferences().SetBool(kPromptPreferenceName, false);
}

// Does nothing without consent or while an instance is held, so repeated calls don't restart the
// library. The report kit is enabled before the folders are known and stays on when one of the
// later returns is taken; TrackEvent still sends it nothing then, for want of an instance.
void KVUsageService::Start(const std::string& edition, const std::string& dataFolder) {
    if (!KVUsageAnalytics::IsEnabled() || Holder().Get()) return;
    KVReportKitBridge::Enable();
    const std::string support = GetSupportFolder();
    if (support.empty()) return;
    const std::vector<std::string> components = Split(dataFolder, '/');
    // With a data folder "P/C/Data" the copies are looked for in support/P; with a single
    // component such as "Data" they are looked for in the support folder itself.
    const fs::path productFolder =
        components.size() >= 2 ? fs::path(support) / components.front() : fs::path(support);
    // This must run before WriteVersionFile, which replaces the version file in the data folder:
    // when that folder is among those scanned, the version left by the previous run would
    // otherwise be lost.
    const std::string earlier = CollectInstalledVersions(productFolder.string());
    const fs::path data = fs::path(support) / dataFolder;
    std::error_code error;
    fs::create_directories(data, error);
    // The folder is checked separately because create_directories answers false for one that
    // already exists.
    const bool made = !error && fs::is_directory(data, error);
    WriteVersionFile(data);
    if (!made) return;
    KVUsageLibrary::Instance* instance = KVUsageLibrary::CreateInstance(1);
    // From here the holder owns the instance and will stop and destroy it; the local pointer is
    // only borrowed for the calls below.
    Holder().Put(instance);
    KVUsageLibrary::CreateConfig(instance, data.string(), KVUsageEventNames::kLibraryProductId,
                                 KVUsageEventNames::kLibraryApplicationName,
                                 KVUsageEventNames::kLibraryServerAddress, 3, nullptr, 0, 1);
    KVUsageLibrary::SetProductData(instance, edition, nullptr, KVProductInfo::kVersion, kBuild);
    KVUsageLibrary::SetCustomProperty(instance, 1, earlier.empty() ? "NONE" : earlier);
    // Starting comes last: it is what makes the library accept events, and by then the product
    // data and the earlier version stand in the log ahead of them.
    KVUsageLibrary::StartSDK(instance);
}

// Takes reporting down like SetEnabled(false), but records no event and leaves the consent alone,
// so a later Start can run again.
void KVUsageService::Shutdown() {
    KVReportKitBridge::Disable();
    Holder().Put(nullptr);
    KVUsageLog::Close();
}

bool KVUsageService::IsRunning() {
    return Holder().Get() != nullptr;
}

void KVUsageService::TrackEvent(const std::string& name, const std::string& category,
                                const std::string& value) {
    KVUsageLibrary::Instance* instance = Holder().Get();
    if (!instance) return;
    if (!value.empty()) {
        // The library takes the category before the name, the other way round from this method and
        // the bridge. All are strings, so a swapped pair would compile unnoticed.
        KVUsageLibrary::TrackEventText(instance, category, name, value, nullptr);
    } else {
        KVUsageLibrary::TrackEvent(instance, category, name, nullptr);
    }
    KVReportKitBridge::TrackEvent(name, category, value);
}

// The focused class is looked up first and wins over the window's name. Otherwise the whole window
// class must match: "KMBrowserWindow" gives "Browser", while "KMWindow" gives nothing because the
// group needs at least one character. Without a key window the suffix is empty whatever has the
// focus.
std::string KVUsageService::ContextSuffix(const std::string& keyWindowClass, const std::string& focusClass) {
    if (keyWindowClass.empty()) return {};
    static const std::map<std::string, const std::string*> contexts = {
        {"KMFolioControl", &KVUsageEventNames::kBoard}};
    if (const auto it = contexts.find(focusClass); it != contexts.end()) return *it->second;
    static const std::regex window("KM(.+)Window", std::regex::ECMAScript);
    std::smatch match;
    if (std::regex_match(keyWindowClass, match, window)) return match[1].str();
    return {};
}

void KVUsageService::TrackContextEvent(const std::string& name, const std::string& category,
                                       const std::string& keyWindowClass, const std::string& focusClass) {
    TrackEvent(name + ContextSuffix(keyWindowClass, focusClass), category, "");
}

std::string KVUsageService::CollectInstalledVersions(const std::string& productFolder) {
    std::vector<std::string> versions;
    CollectFromHelperTool(versions);
    CollectFromCopies(productFolder, versions);
    return HighestVersionBelow(std::move(versions), KVProductInfo::kVersion);
}

// Compares numbers, not text, so 10.9 is less than 10.10, and only over the fields both versions
// have: 11 and 11.5 are not less than each other in either direction.
bool KVUsageService::VersionLess(const std::string& a, const std::string& b) {
    const std::vector<int> left = Fields(a);
    const std::vector<int> right = Fields(b);
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        if (left[i] != right[i]) return left[i] < right[i];
    }
    return false;
}

std::string KVUsageService::HighestVersionBelow(std::vector<std::string> versions, const std::string& limit) {
    // VersionLess is no strict weak ordering (11 ties with 11.0.3 and with 11.5, which differ), so
    // the list is sorted by a total order: the fields' numbers, then the text.
    std::vector<std::pair<std::vector<int>, std::string>> keyed;
    keyed.reserve(versions.size());
    // Fields reads the text before the new pair takes it over, since std::move is only a cast
    // until the pair is built.
    for (std::string& version : versions) keyed.emplace_back(Fields(version), std::move(version));
    std::sort(keyed.begin(), keyed.end());
    // Goes from the highest down and stops at the first one below the limit. For 9.2, 10.9, 10.10
    // and 11.0.3 with the limit 11.0, 11.0.3 ties on the shared fields and is passed over, and
    // 10.10 is the answer.
    for (auto it = keyed.rbegin(); it != keyed.rend(); ++it)
        if (VersionLess(it->second, limit)) return it->second;
    return {};
}

// Answers the former override so that a caller can put it back; an empty folder removes the
// override and GetSupportFolder asks the directory factory again.
std::string KVUsageService::SetSupportFolder(std::string folder) {
    return std::exchange(SupportOverride(), std::move(folder));
}

std::string KVUsageService::GetSupportFolder() {
    if (!SupportOverride().empty()) return SupportOverride();
    try {
        return KVDirectoryFactory::GetApplicationSupportDirectorySpec().GetPath();
    } catch (const KVAssert&) {
        throw;
    } catch (const std::exception&) {
        return {};  // no folder known: nothing is recorded
    }
}

// Only builds the path, without creating the folder. An unknown support folder gives an empty
// answer rather than a relative path, which would depend on the current directory.
std::string KVUsageService::GetLogsFolder() {
    const std::string support = GetSupportFolder();
    if (support.empty()) return {};
    return (fs::path(support) / KVDirectoryFactory::kCompanyFolderName /
            KVDirectoryFactory::kAppDataFolderName / "Logs")
        .string();
}
