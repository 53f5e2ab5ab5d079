#include "script/Document/KVSPCommandServices.h"

#include "Common/Core/KVSeams.h"
#include "Common/Strings/KVStringResource.h"
#include "Common/Strings/KVStringResourceFactory.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Text/KVSPTextParts.h"

std::unique_ptr<KVSPCommandServices> KVSPCommandServices::Create() {
    return std::make_unique<KVSPCommandServices>();
}

std::optional<std::string> KVSPCommandServices::AskForString(const KVStringRequest& request) {
    KVStringQuestion question;
    question.prompt = request.prompt;
    // A title resource is read where the platform has string resources.
    question.title = request.titleResource >= 0 && KVStringResourceFactory::TryGetInstance()
                         ? KVStringResource(request.titleResource).GetString()
                         : request.title;
    question.initialValue = request.initialValue;
    question.buttonTitle = request.defaultButtonTitle;
    return KVDialogUtils::AskForString(question);
}

// A paragraph without a run of its own takes alternates as a run with none would: a Dialogue
// paragraph gets its run when the first version is stored.
bool KVSPCommandServices::CanTakeAlternate(KVSPText& text, int offset) const {
    KVSPParagraphDataMgr* runs = KVSPTextParts::Of(text).GetParagraphDataMgr();
    if (!runs) return false;
    if (const KVSPParagraphRun* run = runs->GetRunAt(KVPositionSpec(offset))) return run->AreAltsActive(text);
    KVSPParagraphRun none;
    runs->SnapRunToParagraph(none, KVAbstractParagraphDataMgr::SnapAt::kPosition, 0, offset);
    return none.AreAltsActive(text);
}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kSPCommandServicesSeam("script.KVSPCommandServices", &KVSPCommandServices::IsFilled);

}  // namespace
