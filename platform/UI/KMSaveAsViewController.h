#pragma once
// KMSaveAsViewController: the format choice of a save panel.

#include <QPointer>
#include <QStringList>

#include <string>
#include <vector>

#include "platform/UI/KMSavePanel.h"

// Shows the formats as the panel's file types, one entry per description, and keeps the panel's
// required file type on the extension of the chosen entry. Lives while its dialog does; the
// panel it serves lives for one run: once the panel is gone nothing is chosen.
class KMSaveAsViewController {
public:
    explicit KMSaveAsViewController(KMSavePanel& panel) : mPanel(&panel) {}
    KMSaveAsViewController(const KMSaveAsViewController&) = delete;
    KMSaveAsViewController& operator=(const KMSaveAsViewController&) = delete;

    // With lists of the same length: one entry per description, in order, and the first
    // extension required. With lists of different lengths no entry is added and nothing else
    // changes (the panel keeps its allowed types).
    void InitFileTypesPopup(const std::vector<std::string>& descriptions,
                            const std::vector<std::string>& extensions);
    // Requires the extension of the entry at the index.
    void PopupChanged(int index);
    // The description of the chosen entry; empty when there is none.
    std::string FileFormat() const;
    const std::vector<std::string>& GetExtensions() const { return mExtensions; }
    // The panel served; null once it is gone.
    KMSavePanel* GetSavePanel() const { return mPanel; }

private:
    int SelectedIndex() const;

    QPointer<KMSavePanel> mPanel;
    std::vector<std::string> mDescriptions;
    std::vector<std::string> mExtensions;
    QStringList mFilters;  // the panel's entries, parallel to the descriptions
};
