#include "FolioText/Keys/KVKeyHandlerFactory.h"

#include "Common/Core/KVException.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "FolioText/Keys/KVNavigationKeyHandlerFactory.h"
#include "FolioText/Keys/KVTextCharacterKeyHandler.h"

KVKeyHandlerFactory::KVKeyHandlerFactory(std::unique_ptr<KVNavigationKeyHandlerFactory> navigation)
    : mNavigation(std::move(navigation)) {
    KV_ASSERT(mNavigation != nullptr);
}

KVKeyHandlerFactory::~KVKeyHandlerFactory() = default;

bool KVKeyHandlerFactory::IsNavigationKey(const KVKey& key) {
    return key.IsArrowKey() || key.IsPageNavigationKey();
}

std::unique_ptr<KVKeyHandler> KVKeyHandlerFactory::CreateKeyHandler(KVTextPane* pane,
                                                                    const KVKeyEvent& event) {
    if (IsNavigationKey(event.GetKey())) return mNavigation->CreateNavigator(pane, event);
    return std::make_unique<KVTextCharacterKeyHandler>(event, pane);
}
