#pragma once
// KMNavigationKeyHandlerFactory: which handler answers which navigation key and modifiers.

#include "FolioText/Keys/KVNavigationKeyHandlerFactory.h"

// The navigation tables of the text panes, one per key, in two forms chosen by the preference
// "Navigation Keys Mimic Word" (read afresh for every key): on (the default), Command and Option
// move by words and paragraphs and Home and End go to line ends; off, Command goes to line and
// text ends, Option moves by words and paragraphs, and Home, End, PageUp and PageDown only
// scroll. Rows without a navigator let the text engine move the caret (KVFolioKeyHandler).
class KMNavigationKeyHandlerFactory : public KVNavigationKeyHandlerFactory {
public:
    static constexpr const char* kNavigationKeysMimicWord = "Navigation Keys Mimic Word";

    std::unique_ptr<KVKeyHandler> CreateRightArrowHandler(const KVKeyEvent& event, KVTextPane* pane) override;
    std::unique_ptr<KVKeyHandler> CreateLeftArrowHandler(const KVKeyEvent& event, KVTextPane* pane) override;
    std::unique_ptr<KVKeyHandler> CreateUpArrowHandler(const KVKeyEvent& event, KVTextPane* pane) override;
    std::unique_ptr<KVKeyHandler> CreateDownArrowHandler(const KVKeyEvent& event, KVTextPane* pane) override;
    std::unique_ptr<KVKeyHandler> CreateHomeHandler(const KVKeyEvent& event, KVTextPane* pane) override;
    std::unique_ptr<KVKeyHandler> CreateEndHandler(const KVKeyEvent& event, KVTextPane* pane) override;
    std::unique_ptr<KVKeyHandler> CreatePageUpHandler(const KVKeyEvent& event, KVTextPane* pane) override;
    std::unique_ptr<KVKeyHandler> CreatePageDownHandler(const KVKeyEvent& event, KVTextPane* pane) override;

    // The preference; true when it is unset or there are no preferences.
    virtual bool NavigationKeysMimicWord() const;
    static bool ReadNavigationKeysMimicWord();
};
