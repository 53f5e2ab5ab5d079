#pragma once
// KVTutorialCommand: opens one of the sample scripts of the application's tutorial folder.

#include <cstdint>

#include "Common/UI/KVCommandImp.h"

// The three samples by command id, each a template file of the "Tutorial" folder inside the
// "Data" folder of the application's resources. Main thread only.
class KVTutorialCommand : public KVCommandImp {
public:
    static constexpr std::int32_t kProduction = 1784;
    static constexpr std::int32_t kScript = 1785;
    static constexpr std::int32_t kShootingScript = 1786;

    struct Sample {
        std::int32_t id;
        const char* fileName;
        const char* event;
    };
    // The sample of the id; null for an id that names none.
    static const Sample* FindSample(std::int32_t id);

    explicit KVTutorialCommand(std::int32_t id) : mID(id) {}

    // Hands the sample's file to the application object, which opens it only when it exists, then
    // reports the sample's usage event (also when the file is missing). An id that names no
    // sample does nothing. Answers true.
    bool Execute() override;
    // Whether the sample of the id is in the tutorial folder.
    static bool IsInstalled(std::int32_t id);
    // Enables the item when its sample is installed; answers true.
    bool UpdateUI(KVCommandUIObject& item) override;

private:
    std::int32_t mID;
};
