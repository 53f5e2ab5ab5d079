/*
 * Turns accepted calls into tab-separated lines, call name first, and passes them through
 * Instance::Write to KVUsageLog. The expected order is CreateInstance, CreateConfig, StartSDK,
 * tracking, StopSDK, DestroyInstance: configuration decides where lines go, and starting opens the
 * way for tracked events. A null instance is answered with kNoInstance and an event outside the
 * started state with kNotStarted, in both cases without a line. kOK means that the call was
 * accepted; the result of KVUsageLog::Append is not looked at.
 */
#include "analytics/KVUsageLibrary.h"

#include <string>

#include "analytics/KVUsageLog.h"

namespace {

constexpr int kOK = 0;
constexpr int kNoInstance = -1;
constexpr int kNotStarted = -2;

// Building a std::string from a null pointer is undefined, so null becomes a visible word that
// also keeps the field's place in the line.
std::string Text(const char* text) {
    return text ? text : "(null)";
}

}  // namespace

void KVUsageLibrary::Instance::Write(const std::string& line) {
    if (mLog.empty()) {
        mWaiting.push_back(line);
        return;
    }
    KVUsageLog::Append(mLog, line);
}

KVUsageLibrary::Instance* KVUsageLibrary::CreateInstance(int version) {
    auto* instance = new Instance;  // owned by the caller until DestroyInstance
    instance->Write("CreateInstance\t" + std::to_string(version));
    return instance;
}

int KVUsageLibrary::CreateConfig(Instance* instance, const std::string& dataFolder,
                                 const std::string& productId, const std::string& applicationName,
                                 const std::string& serverAddress, int protocol, const char* proxy,
                                 int proxyPort, int multiSession) {
    if (!instance) return kNoInstance;
    // A data folder "/s/P/Data" gives "/s/P/Logs/Usage Library.log"; with a trailing slash
    // parent_path would answer "/s/P/Data" and put Logs inside it.
    instance->mLog = std::filesystem::path(dataFolder).parent_path() / "Logs" / kLogFileName;
    // The waiting lines go out before the CreateConfig line, so the log keeps the order of the
    // calls; clearing them keeps a second configuration from repeating them.
    for (const std::string& line : instance->mWaiting) KVUsageLog::Append(instance->mLog, line);
    instance->mWaiting.clear();
    instance->Write("CreateConfig\t" + dataFolder + "\t" + productId + "\t" + applicationName + "\t" +
                    serverAddress + "\t" + std::to_string(protocol) + "\t" + Text(proxy) + "\t" +
                    std::to_string(proxyPort) + "\t" + std::to_string(multiSession));
    return kOK;
}

int KVUsageLibrary::SetProductData(Instance* instance, const std::string& edition, const char* language,
                                   const std::string& version, const std::string& build) {
    if (!instance) return kNoInstance;
    instance->Write("SetProductData\t" + edition + "\t" + Text(language) + "\t" + version + "\t" + build);
    return kOK;
}

int KVUsageLibrary::SetCustomProperty(Instance* instance, int index, const std::string& value) {
    if (!instance) return kNoInstance;
    instance->Write("SetCustomProperty\t" + std::to_string(index) + "\t" + value);
    return kOK;
}

int KVUsageLibrary::StartSDK(Instance* instance) {
    if (!instance) return kNoInstance;
    instance->mStarted = true;
    instance->Write("StartSDK");
    return kOK;
}

int KVUsageLibrary::TrackEvent(Instance* instance, const std::string& category, const std::string& name,
                               const char* session) {
    if (!instance) return kNoInstance;
    // Events before StartSDK or after StopSDK are dropped, not queued as the lines before
    // configuration are.
    if (!instance->mStarted) return kNotStarted;
    instance->Write("TrackEvent\t" + category + "\t" + name + "\t" + Text(session));
    return kOK;
}

int KVUsageLibrary::TrackEventText(Instance* instance, const std::string& category, const std::string& name,
                                   const std::string& value, const char* session) {
    if (!instance) return kNoInstance;
    if (!instance->mStarted) return kNotStarted;
    instance->Write("TrackEventText\t" + category + "\t" + name + "\t" + value + "\t" + Text(session));
    return kOK;
}

int KVUsageLibrary::StopSDK(Instance* instance, int wait) {
    if (!instance) return kNoInstance;
    instance->mStarted = false;
    instance->Write("StopSDK\t" + std::to_string(wait));
    return kOK;
}

int KVUsageLibrary::DestroyInstance(Instance* instance) {
    if (!instance) return kNoInstance;
    // Written before the delete because Write needs the members; if the instance was never
    // configured, the line only joins mWaiting and goes with it.
    instance->Write("DestroyInstance");
    delete instance;
    return kOK;
}
