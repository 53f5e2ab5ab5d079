#pragma once
// KMTagsPicker: the small modal window that picks a tag or a category for a tags table column.

#include <QDialog>

#include <string>
#include <vector>

#include "tagging/Display/KVTagsPicker.h"

class QComboBox;
class QLabel;
class QPushButton;

// A prompt above a list of entries, each in its category's style, the first chosen; OK is
// disabled when there are none. Main thread only.
class KMTagsPicker : public QDialog {
    Q_OBJECT
public:
    KMTagsPicker(const std::string& title, const std::string& prompt,
                 const std::vector<KVTagsPicker::Entry>& entries, QWidget* parent = nullptr);

    // The chosen entry's text; empty when cancelled or when there was nothing to choose.
    static std::string Run(const std::string& title, const std::string& prompt,
                           const std::vector<KVTagsPicker::Entry>& entries);
    // What the tags table asks when "Show Tag..." or "Show Category..." is chosen: the front
    // script window's tags or categories; nothing without one.
    static std::string Choose(bool category);
    // Makes Choose the tags table's chooser.
    static void Install();

    QComboBox& GetList() const { return *mList; }
    QPushButton& GetOKButton() const { return *mOK; }
    QLabel& GetPrompt() const { return *mPrompt; }

private:
    QLabel* mPrompt;
    QComboBox* mList;
    QPushButton* mOK;
};
