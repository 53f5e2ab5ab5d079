#pragma once
// KMDictationButton: the status bar's dictation button.

#include <QPushButton>

#include <memory>

#include "Common/Notify/KVObserver.h"

class KVDictationMenus;

// A toggle over the menus' dictation item (KVDictationButton): a click performs the item, and the
// button reads the item again half a second after every change of dictation. Shown only while the
// menus of its window offer dictation; the system on Linux offers none, so it stays hidden.
class KMDictationButton : public QPushButton, public KVObserver {
public:
    explicit KMDictationButton(QWidget* parent = nullptr);
    ~KMDictationButton() override;

    // The menus the button reads: its window's menu bar unless a test gives others (null: the
    // window's again).
    void SetMenus(std::unique_ptr<KVDictationMenus> menus);
    // Reads the item: shown and on or off as it says, hidden without one.
    void Update();
    // Shown only while the menus offered dictation when last read (Update), whoever shows it: a
    // view's controller shows the status bar's buttons it serves, and a button shown only to be
    // hidden again would lay the status bar out and repaint all of it.
    void setVisible(bool visible) override;
    void ToggleDictation();
    void SyncStateWithMenuItem();
    void Notify(const KVNotification& notification) override;

private:
    KVDictationMenus& Menus();

    std::unique_ptr<KVDictationMenus> mMenus;
    std::unique_ptr<KVDictationMenus> mWindowMenus;
    bool mOffered = false;
};
