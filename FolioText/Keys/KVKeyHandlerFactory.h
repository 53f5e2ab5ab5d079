#pragma once
// KVKeyHandlerFactory: the general key-handler factory of the text panes.

#include <memory>

class KVKey;
class KVKeyEvent;
class KVKeyHandler;
class KVNavigationKeyHandlerFactory;
class KVTextPane;

// Turns each key event of a pane into one handler: the navigation keys (the four arrows, Home,
// End, PageUp, PageDown) through the navigation factory, every other key into a handler that
// passes it to the text's own key handling.
class KVKeyHandlerFactory {
public:
    // The navigation factory must not be null (the platform layer gives every factory one).
    explicit KVKeyHandlerFactory(std::unique_ptr<KVNavigationKeyHandlerFactory> navigation);
    KVKeyHandlerFactory(const KVKeyHandlerFactory&) = delete;
    KVKeyHandlerFactory& operator=(const KVKeyHandlerFactory&) = delete;
    virtual ~KVKeyHandlerFactory();

    // A new handler for the key; `pane` may be null (its handlers then do nothing).
    virtual std::unique_ptr<KVKeyHandler> CreateKeyHandler(KVTextPane* pane, const KVKeyEvent& event);

    KVNavigationKeyHandlerFactory& GetNavigationFactory() const { return *mNavigation; }

    // The arrows, Home, End, PageUp and PageDown.
    static bool IsNavigationKey(const KVKey& key);

private:
    std::unique_ptr<KVNavigationKeyHandlerFactory> mNavigation;
};
