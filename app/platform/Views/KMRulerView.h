#pragma once
// KMRulerView: the strip above a text view where its ruler shows.

#include <QWidget>

class KMFolioTextPP;

// For now a strip of the ruler's height that remembers the pane it serves; the ruler's drawing
// and mouse handling come with the ruler itself. Main thread only.
class KMRulerView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 24;

    explicit KMRulerView(QWidget* parent = nullptr);

    // The pane whose paragraphs the ruler shows (not owned; null: none), and whether its tab stops
    // may be edited.
    void SetupWithClient(KMFolioTextPP* client, bool tabsEnabled);
    KMFolioTextPP* GetClient() const { return mClient; }
    bool AreTabsEnabled() const { return mTabsEnabled; }

private:
    KMFolioTextPP* mClient = nullptr;
    bool mTabsEnabled = false;
};
