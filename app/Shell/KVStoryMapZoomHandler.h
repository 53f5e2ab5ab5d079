#pragma once
// KVStoryMapZoomHandler: the script window's six story-map zoom commands.

#include <memory>

class KVCommandUIObject;
class KVStoryMapDisplayBoard;

// Made for one use over the story map a script window shows (possibly none): runs and validates
// the commands 13130 to 13135, which zoom the story map to 25, 50, 100, 200, 300 and 400 percent.
// Main thread only.
class KVStoryMapZoomHandler {
public:
    static constexpr int kFirstCommand = 13130;
    static constexpr int kLastCommand = 13135;

    explicit KVStoryMapZoomHandler(std::shared_ptr<KVStoryMapDisplayBoard> board)
        : mBoard(std::move(board)) {}

    static bool IsZoomCommand(int commandID) {
        return commandID >= kFirstCommand && commandID <= kLastCommand;
    }
    // The command's zoom in percent; 0.0 for any other id.
    static double ZoomFactorOfCommand(int commandID);
    // Zooms the story map to the command's factor; nothing without a story map or for another id.
    void ChangeZoom(int commandID);
    // While the story map is shown (the application preference) and there is one: enabled, and
    // checked exactly when the story map is at the item's zoom; otherwise disabled and unchecked.
    // Answers whether it is checked.
    bool UpdateZoomCommand(KVCommandUIObject& ui) const;

private:
    std::shared_ptr<KVStoryMapDisplayBoard> mBoard;
};
