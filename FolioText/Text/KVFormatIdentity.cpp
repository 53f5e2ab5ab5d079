#include "FolioText/Text/KVFormatIdentity.h"

#include "FolioText/Text/KVFolioText.h"
#include "engine/format/TERecords.h"
#include "engine/format/TERunWalker.h"

KVFormatIdentity KVFormatIdentity::Of(KVFolioText& text, int offset) {
    if (offset < 0 || offset >= text.GetTextLength()) return {};
    TextEngine::RunWalker walker;
    TextEngine::OpenRunWalker(text.GetEngineRef(), offset, &walker, TextEngine::WalkerParagraphs::kWithout);
    KVFormatIdentity identity;
    // A unit inside a link takes the style the link imposes: it is given no identity.
    if (walker.style && walker.styleRun && walker.linkStyle == 0) {
        identity.style = walker.styleRun->recordIndex;
        identity.font = walker.style->fontIndex < 0 ? 0 : walker.style->fontIndex;
    }
    TextEngine::CloseRunWalker(&walker);
    return identity;
}
