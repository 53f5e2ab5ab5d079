/*
 * Takes a paged text's three colours as a value and later writes back just those that differ from
 * what the text answers at the time of the save, not at the time of the load.
 */
#include "dialogs/PageLayout/KVPageLayoutColors.h"

#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"

KVPageLayoutColors KVPageLayoutColors::Load(KVMultiPageText& pages) {
    return {pages.GetBackgroundColor(), pages.GetForegroundColor(), pages.GetInvisiblesColor()};
}

void KVPageLayoutColors::Save(KVMultiPageText& pages) const {
    const KVPageLayoutColors now = Load(pages);
    // Leaving here also skips the header, the footer and ApplyThemeColors.
    if (background == now.background && text == now.text && invisibles == now.invisibles) return;
    if (!(background == now.background)) pages.SetBackgroundColor(background);
    if (!(text == now.text)) pages.SetForegroundColor(text);
    if (!(invisibles == now.invisibles)) pages.SetInvisiblesColor(invisibles);
    // The header and footer follow the colours the text now answers (a theme may answer others).
    KVHeaderMgr& header = pages.GetMultiPageData().headerMgr;
    header.SetForegroundColor(pages.GetForegroundColor());
    header.SetBackgroundColor(pages.GetBackgroundColor());
    pages.ApplyThemeColors();
}
