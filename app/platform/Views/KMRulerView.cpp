#include "app/platform/Views/KMRulerView.h"

KMRulerView::KMRulerView(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kHeight);
}

void KMRulerView::SetupWithClient(KMFolioTextPP* client, bool tabsEnabled) {
    mClient = client;
    mTabsEnabled = tabsEnabled;
}
