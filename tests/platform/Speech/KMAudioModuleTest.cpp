// Tests of the sound module's loading: a process loads Qt Multimedia only when speech first asks
// for a device, the module is found where the build tree and an installation put it, and its
// output queues what the engine appends (on a machine with or without a sound device).
#include "platform/Speech/KMAudioModule.h"

#include <gtest/gtest.h>
#include <link.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/KVFreshProcess.h"
#include "tests/support/KVTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Whether a library whose file name holds the text is loaded in this process.
bool IsLoaded(const std::string& name) {
    struct Search {
        const std::string& name;
        bool found = false;
    } search{name};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* wanted = static_cast<Search*>(data);
            if (info->dlpi_name && std::string(info->dlpi_name).find(wanted->name) != std::string::npos)
                wanted->found = true;
            return 0;
        },
        &search);
    return search.found;
}

TEST(KMAudioModuleTest, TheSoundLibrariesLoadWhenSpeechFirstAsksForADevice) {
    kvtest::ExpectInFreshProcess([] {
        EXPECT_FALSE(IsLoaded("libQt6Multimedia"));
        const std::unique_ptr<KMSpeechOutput> output = KMAudioModule::MakeOutput();
        ASSERT_TRUE(output);
        EXPECT_TRUE(IsLoaded(KMAudioModule::kFileName));
        EXPECT_TRUE(IsLoaded("libQt6Multimedia"));
    });
}

TEST(KMAudioModuleTest, TheOutputQueuesWhatIsAppendedAndDropsItOnStop) {
    const std::unique_ptr<KMSpeechOutput> output = KMAudioModule::MakeOutput();
    ASSERT_TRUE(output);
    // Not begun, so no device pulls from the queue whatever the machine has.
    const std::vector<std::int16_t> samples(480, 7);
    output->Append(samples.data(), samples.size());
    EXPECT_EQ(output->GetQueuedSamples(), samples.size());
    EXPECT_FALSE(output->IsDrained());
    output->Finish();
    EXPECT_FALSE(output->IsDrained());
    output->Stop();
    EXPECT_EQ(output->GetQueuedSamples(), 0U);
}

TEST(KMAudioModuleTest, TheModuleIsFoundInTheBuildTreeAndInAnInstallation) {
    // This test program's own build tree holds it.
    EXPECT_FALSE(KMAudioModule::FindModule().empty());
    const kvtest::TempDir temp;
    const fs::path root = temp.Path();
    const auto place = [](const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "module";
    };
    fs::create_directories(root / "prefix/bin");
    fs::create_directories(root / "tree/tests/platform");
    EXPECT_EQ(KMAudioModule::FindModule((root / "prefix/bin").string()), "");
    place(root / "prefix/lib/korvel" / KMAudioModule::kFileName);
    place(root / "tree/modules" / KMAudioModule::kFileName);
    EXPECT_EQ(KMAudioModule::FindModule((root / "prefix/bin").string()),
              (root / "prefix/lib/korvel" / KMAudioModule::kFileName).string());
    EXPECT_EQ(KMAudioModule::FindModule((root / "tree/tests/platform").string()),
              (root / "tree/modules" / KMAudioModule::kFileName).string());
    // A folder of that name is not the module.
    fs::create_directories(root / "other/modules" / KMAudioModule::kFileName);
    EXPECT_EQ(KMAudioModule::FindModule((root / "other").string()), "");
}

}  // namespace
