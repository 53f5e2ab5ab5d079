#pragma once
// KVUsageLibrary: the usage library the service drives, as a local stand-in that writes each call
// as a line of its log on this machine. It opens no connection: the server address it is
// configured with is kept in its log and used for nothing else.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The calls of the usage library, in the form the service makes them. An instance writes its
// lines to "Usage Library.log" in the "Logs" folder beside the data folder it is configured with;
// the lines of the calls before configuration wait for it. The results follow the library's
// convention (0 for success); the service ignores them. Main thread only.
class KVUsageLibrary {
public:
    static constexpr const char* kLogFileName = "Usage Library.log";

    class Instance {
    public:
        // The log of the instance, empty until configured.
        const std::filesystem::path& GetLog() const { return mLog; }

    private:
        friend class KVUsageLibrary;
        void Write(const std::string& line);

        std::filesystem::path mLog;
        std::vector<std::string> mWaiting;
        bool mStarted = false;
    };

    KVUsageLibrary() = delete;

    static Instance* CreateInstance(int version);
    static int CreateConfig(Instance* instance, const std::string& dataFolder, const std::string& productId,
                            const std::string& applicationName, const std::string& serverAddress,
                            int protocol, const char* proxy, int proxyPort, int multiSession);
    static int SetProductData(Instance* instance, const std::string& edition, const char* language,
                              const std::string& version, const std::string& build);
    static int SetCustomProperty(Instance* instance, int index, const std::string& value);
    static int StartSDK(Instance* instance);
    static int TrackEvent(Instance* instance, const std::string& category, const std::string& name,
                          const char* session);
    static int TrackEventText(Instance* instance, const std::string& category, const std::string& name,
                              const std::string& value, const char* session);
    static int StopSDK(Instance* instance, int wait);
    static int DestroyInstance(Instance* instance);
};
