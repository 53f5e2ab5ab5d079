#pragma once
// KVFolioCommandFactory: makes the value-carrying text menu commands from a command id and the
// item's title.

#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/UI/KVCommand.h"
#include "Common/UI/KVCommandID.h"
#include "Common/UI/KVCommandImp.h"

class KVTextDisplay;
class KVTextInterface;

// Process-wide; the platform layer installs its form (Linux: KMFolioCommandFactory), which finds
// the window's text. Ids: 140 zoom (the title a percentage), 50001 font (the title the family),
// 50011 size (the title the size), 50051 space before (the title the lines); any other id gives a
// KVNotHandledCommand. Main thread only.
class KVFolioCommandFactory : public KVAbstractSingleton<KVFolioCommandFactory> {
public:
    static constexpr int kZoomCommand = 140;
    static constexpr int kFontCommand = KVCommandIDs::kFontItem;
    static constexpr int kSizeCommand = 50011;
    static constexpr int kSpaceBeforeCommand = 50051;

    // What a command is made for: the window's text display and its text (either may be null;
    // the factory makes the zoom command only with a display and the others only with a text).
    struct Window {
        KVTextDisplay* display = nullptr;
        KVTextInterface* text = nullptr;
    };

    ~KVFolioCommandFactory() override = default;

    // A new command owned by the caller, never null.
    virtual std::unique_ptr<KVCommandImp> CreateCommand(int commandID, const Window& window,
                                                        const std::string& title);

    // The instance's command in a handle (an empty handle when no factory is installed).
    static KVCommand MakeCommand(int commandID, const Window& window, const std::string& title);
    // The zoom level (thousandths) that the zoom command uses for an item title.
    static int GetZoomLevelForTitle(const std::string& title);
};
