#include "script/Document/KVSPCommandServices.h"

#include "Common/Strings/KVStringResource.h"
#include "Common/Strings/KVStringResourceFactory.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Text/KVSPText.h"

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

bool KVSPCommandServices::CanTakeAlternate(KVSPText& text, int offset) const {
    KVSPParagraphDataMgr* runs = text.GetParagraphDataMgr();
    const KVSPParagraphRun* run = runs ? runs->GetRunAt(KVPositionSpec(offset)) : nullptr;
    return run && run->AreAltsActive(text);
}
