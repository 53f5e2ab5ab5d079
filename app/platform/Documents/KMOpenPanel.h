#pragma once
// KMOpenPanel: the dialog in which the user chooses files to open.

#include <string>
#include <vector>

// Qt's own file dialog (never the desktop's, so that it behaves alike everywhere and tests can
// drive its widgets), run modally over the active window: files only, no folders, of the given
// extensions. The dialog is gone when Run returns. Main thread only.
class KMOpenPanel {
public:
    enum class Selection { kSingle, kMultiple };

    // The object name of the dialog while it runs (tests find it by it).
    static constexpr const char* kObjectName = "KMOpenPanel";
    static constexpr const char* kTitle = "Open";

    // Runs the dialog; answers the chosen files' absolute paths in the order the dialog gives
    // them, or nothing when the user cancels. `fileTypes` are extensions with their leading dots
    // (".kvx"), as the application lists its readable types.
    static std::vector<std::string> Run(Selection selection, const std::vector<std::string>& fileTypes);
    // The name filter of the file types, their dots dropped: "Korvel documents (*.kvx *.rtf)".
    static std::string NameFilter(const std::vector<std::string>& fileTypes);

    KMOpenPanel() = delete;
};
