#pragma once
// KVNavigationKeyHandlerFactory: the factory of the handlers of the navigation keys.

#include <memory>

class KVKeyEvent;
class KVKeyHandler;
class KVTextPane;

// Picks the handler of one navigation key; what each key and modifier does is the concern of
// the implementation (KMNavigationKeyHandlerFactory holds the tables).
class KVNavigationKeyHandlerFactory {
public:
    KVNavigationKeyHandlerFactory() = default;
    KVNavigationKeyHandlerFactory(const KVNavigationKeyHandlerFactory&) = delete;
    KVNavigationKeyHandlerFactory& operator=(const KVNavigationKeyHandlerFactory&) = delete;
    virtual ~KVNavigationKeyHandlerFactory() = default;

    // The per-key operation of the event's key; a KVNullNavigator for any other key.
    virtual std::unique_ptr<KVKeyHandler> CreateNavigator(KVTextPane* pane, const KVKeyEvent& event);

    virtual std::unique_ptr<KVKeyHandler> CreateRightArrowHandler(const KVKeyEvent& event,
                                                                  KVTextPane* pane) = 0;
    virtual std::unique_ptr<KVKeyHandler> CreateLeftArrowHandler(const KVKeyEvent& event,
                                                                 KVTextPane* pane) = 0;
    virtual std::unique_ptr<KVKeyHandler> CreateUpArrowHandler(const KVKeyEvent& event, KVTextPane* pane) = 0;
    virtual std::unique_ptr<KVKeyHandler> CreateDownArrowHandler(const KVKeyEvent& event,
                                                                 KVTextPane* pane) = 0;
    virtual std::unique_ptr<KVKeyHandler> CreateHomeHandler(const KVKeyEvent& event, KVTextPane* pane) = 0;
    virtual std::unique_ptr<KVKeyHandler> CreateEndHandler(const KVKeyEvent& event, KVTextPane* pane) = 0;
    virtual std::unique_ptr<KVKeyHandler> CreatePageUpHandler(const KVKeyEvent& event, KVTextPane* pane) = 0;
    virtual std::unique_ptr<KVKeyHandler> CreatePageDownHandler(const KVKeyEvent& event,
                                                                KVTextPane* pane) = 0;
};
