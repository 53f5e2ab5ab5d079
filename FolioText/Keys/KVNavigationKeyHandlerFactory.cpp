/*
 * Maps a key code to the matching Create method by a linear search of a constant table, then calls
 * it on this factory. The table holds pointers to member functions, and calls through them
 * dispatch virtually, so a subclass's overrides run.
 */
#include "FolioText/Keys/KVNavigationKeyHandlerFactory.h"

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "FolioText/Keys/KVTextNavigatorImp.h"

std::unique_ptr<KVKeyHandler> KVNavigationKeyHandlerFactory::CreateNavigator(KVTextPane* pane,
                                                                             const KVKeyEvent& event) {
    using Create =
        std::unique_ptr<KVKeyHandler> (KVNavigationKeyHandlerFactory::*)(const KVKeyEvent&, KVTextPane*);
    // In the order the keys are compared.
    static constexpr struct {
        // A new key needs a row here as well as a Create method.
        std::int32_t keyCode;
        Create create;
    } kKeys[] = {
        {KVKey::kRightArrow, &KVNavigationKeyHandlerFactory::CreateRightArrowHandler},
        {KVKey::kLeftArrow, &KVNavigationKeyHandlerFactory::CreateLeftArrowHandler},
        {KVKey::kUpArrow, &KVNavigationKeyHandlerFactory::CreateUpArrowHandler},
        {KVKey::kDownArrow, &KVNavigationKeyHandlerFactory::CreateDownArrowHandler},
        {KVKey::kPageUp, &KVNavigationKeyHandlerFactory::CreatePageUpHandler},
        {KVKey::kPageDown, &KVNavigationKeyHandlerFactory::CreatePageDownHandler},
        {KVKey::kHome, &KVNavigationKeyHandlerFactory::CreateHomeHandler},
        {KVKey::kEnd, &KVNavigationKeyHandlerFactory::CreateEndHandler},
    };
    const std::int32_t code = event.GetKey().GetKeyCode();
    for (const auto& key : kKeys) {
        if (key.keyCode == code) return (this->*key.create)(event, pane);
    }
    // Unlisted keys get a null navigator for the pane, so the caller has a handler object to run
    // for them too.
    return std::make_unique<KVNullNavigator>(pane);
}
