#pragma once
// KVWindow: the cross-platform face of a window, with the saving and restoring of its state.

#include <cstdint>
#include <string>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Streams/KVStreamObject.h"
#include "Common/UI/KVWindowState.h"

// Frame, visibility, title and minimised state of a window, written to and read from streams as
// a KVWindowState record so that documents and the workspace reopen windows where they were.
// Every window gets a process-wide number, counting from 1. Main thread only.
class KVWindow : public KVStreamObject {
public:
    KVWindow(const KVWindow&) = delete;
    KVWindow& operator=(const KVWindow&) = delete;
    ~KVWindow() override = default;

    // Reads a record into a state that starts with nothing stored and hands it to RestoreState;
    // an empty or missing record leaves the window untouched.
    void Read(KVIStream& stream) override;
    // Writes GetState as a record.
    void Write(KVOStream& stream) override;

    // Frames are in points, screen coordinates.
    virtual KVGenericRect<int> GetFrame() const = 0;
    virtual void SetFrame(const KVGenericRect<int>& frame) = 0;
    // A second frame some windows keep; an empty rectangle by default.
    virtual KVGenericRect<int> GetOtherFrame() const { return {}; }
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    virtual std::string GetTitle() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual KVWindowState GetState() const = 0;
    // KVWindowState::kNormal, kMinimized, or kNothingStored where no window exists.
    virtual std::int32_t GetDisplayState() const = 0;
    // kMinimized minimises, kNormal restores a minimised window; other values do nothing.
    virtual void SetDisplayState(std::int32_t displayState) = 0;
    // Unless nothing is stored: SetFrame, then SetDisplayState. The visible flag is not applied.
    virtual void RestoreState(const KVWindowState& state);
    // An empty frame, display state 3, not visible.
    virtual KVWindowState MakeEmptyState() const;

    std::int32_t GetWindowNumber() const { return mWindowNumber; }

protected:
    // Takes the next window number.
    KVWindow();

private:
    std::int32_t mWindowNumber;
};
