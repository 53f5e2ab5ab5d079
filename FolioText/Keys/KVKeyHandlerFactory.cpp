#include "FolioText/Keys/KVKeyHandlerFactory.h"

#include "Common/Events/KVKeyEvent.h"
#include "FolioText/Display/KVTextPane.h"

namespace {

// Gives a copy of the event to the pane's text and answers whether the text used it.
class PassToTextHandler : public KVKeyHandler {
public:
    PassToTextHandler(KVTextPane& pane, const KVKeyEvent& event) : mPane(pane), mEvent(event) {}

    bool HandleKey() override {
        mPane.PassKeyToText(mEvent);
        return mEvent.IsHandled();
    }

private:
    KVTextPane& mPane;
    KVKeyEvent mEvent;
};

}  // namespace

std::unique_ptr<KVKeyHandler> KVKeyHandlerFactory::CreateKeyHandler(KVTextPane& pane,
                                                                    const KVKeyEvent& event) {
    return std::make_unique<PassToTextHandler>(pane, event);
}
