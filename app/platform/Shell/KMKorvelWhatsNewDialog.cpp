#include "app/platform/Shell/KMKorvelWhatsNewDialog.h"

namespace {

int gMade = 0;

}  // namespace

KMKorvelWhatsNewDialog& KMKorvelWhatsNewDialog::GetShared() {
    static KMKorvelWhatsNewDialog* shared = [] {
        ++gMade;
        return new KMKorvelWhatsNewDialog();  // kept until exit
    }();
    return *shared;
}

int KMKorvelWhatsNewDialog::GetMadeCount() {
    return gMade;
}

void KMKorvelWhatsNewDialog::ShowWhatsNewIfNeeded() {
    ++mChecks;
}

void KMKorvelWhatsNewDialog::Show() {}
