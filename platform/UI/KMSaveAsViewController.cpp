/*
 * Keeps three parallel lists, so that one index leads from the panel's selected entry to its
 * description and its extension. InitFileTypesPopup fills them and the panel; from then on a
 * change of entry goes through SelectedIndex to PopupChanged, which moves the required extension
 * along.
 */
#include "platform/UI/KMSaveAsViewController.h"

#include "platform/UI/KMSavePanel.h"

void KMSaveAsViewController::InitFileTypesPopup(const std::vector<std::string>& descriptions,
                                                const std::vector<std::string>& extensions) {
    mDescriptions.clear();
    mExtensions.clear();
    mFilters.clear();
    // Lists of unequal length would break the shared index, so all three stay empty and
    // SelectedIndex answers -1.
    if (descriptions.size() != extensions.size()) return;
    mDescriptions = descriptions;
    mExtensions = extensions;
    for (std::size_t i = 0; i < descriptions.size(); ++i)
        mFilters << KMSavePanel::NameFilter(descriptions[i], extensions[i]);
    if (mFilters.isEmpty() || !mPanel) return;
    // The entries read as the descriptions alone.
    mPanel->setOption(QFileDialog::HideNameFilterDetails, true);
    mPanel->setNameFilters(mFilters);
    mPanel->selectNameFilter(mFilters.front());
    mPanel->SetRequiredFileType(mExtensions.front());
    // With the panel as context the connection ends when the panel does; the lambda holds this, so
    // the controller has to live as long as the panel can signal.
    QObject::connect(mPanel, &QFileDialog::filterSelected, mPanel, [this] { PopupChanged(SelectedIndex()); });
}

void KMSaveAsViewController::PopupChanged(int index) {
    // The -1 of SelectedIndex stops here too, leaving the earlier extension required.
    if (!mPanel || index < 0 || static_cast<std::size_t>(index) >= mExtensions.size()) return;
    mPanel->SetRequiredFileType(mExtensions[static_cast<std::size_t>(index)]);
}

std::string KMSaveAsViewController::FileFormat() const {
    const int index = SelectedIndex();
    return index < 0 ? std::string() : mDescriptions[static_cast<std::size_t>(index)];
}

int KMSaveAsViewController::SelectedIndex() const {
    if (mFilters.isEmpty() || !mPanel) return -1;
    // Qt answers the entry as shown: with its details hidden, the description alone.
    const QString selected = mPanel->selectedNameFilter();
    for (qsizetype i = 0; i < mFilters.size(); ++i) {
        if (selected == mFilters[i] ||
            selected == QString::fromStdString(mDescriptions[static_cast<std::size_t>(i)]).trimmed())
            return static_cast<int>(i);
    }
    return -1;
}
