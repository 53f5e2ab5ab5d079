#pragma once
// KVKeyHandlerFactory: turns the key events of a text pane into key handlers.

#include <memory>

#include "FolioText/Keys/KVKeyHandler.h"

class KVKeyEvent;
class KVTextPane;

// The general factory that text panes install. Its own form passes every key to the pane's text
// (PassKeyToText); the navigation keys get their handlers from the navigation factory.
class KVKeyHandlerFactory {
public:
    KVKeyHandlerFactory() = default;
    KVKeyHandlerFactory(const KVKeyHandlerFactory&) = delete;
    KVKeyHandlerFactory& operator=(const KVKeyHandlerFactory&) = delete;
    virtual ~KVKeyHandlerFactory() = default;

    // A new handler for the event, owned by the caller; the event and the pane outlive it.
    virtual std::unique_ptr<KVKeyHandler> CreateKeyHandler(KVTextPane& pane, const KVKeyEvent& event);
};
