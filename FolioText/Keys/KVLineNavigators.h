#pragma once
// The line and document-edge moves of the navigation keys, as caret moves and as selection
// extensions.

#include "Common/Events/KVKeyEvent.h"
#include "FolioText/Keys/KVTextNavigatorImp.h"

// The caret goes to the start of the selection's laid-out line.
class KVLineStartNavigator : public KVTextNavigatorImp {
public:
    using KVTextNavigatorImp::KVTextNavigatorImp;

protected:
    bool Navigate() override;
};

// The caret goes to the end of the selection's laid-out line (before the carriage return or the
// space where the line wraps).
class KVLineEndNavigator : public KVTextNavigatorImp {
public:
    using KVTextNavigatorImp::KVTextNavigatorImp;

protected:
    bool Navigate() override;
};

// The caret goes to the start of the text.
class KVDocStartNavigator : public KVTextNavigatorImp {
public:
    using KVTextNavigatorImp::KVTextNavigatorImp;

protected:
    bool Navigate() override;
};

// The caret goes to the end of the text.
class KVDocEndNavigator : public KVTextNavigatorImp {
public:
    using KVTextNavigatorImp::KVTextNavigatorImp;

protected:
    bool Navigate() override;
};

// The moving end goes to the start of its laid-out line.
class KVStartOfLineSelectionExtender : public KVTextNavigatorImp {
public:
    KVStartOfLineSelectionExtender(KVTextPane* pane, const KVKeyEvent& event)
        : KVTextNavigatorImp(pane), mEvent(event) {}

protected:
    bool Navigate() override;

private:
    KVKeyEvent mEvent;
};

// The moving end goes to the end of its laid-out line.
class KVEndOfLineSelectionExtender : public KVTextNavigatorImp {
public:
    KVEndOfLineSelectionExtender(KVTextPane* pane, const KVKeyEvent& event)
        : KVTextNavigatorImp(pane), mEvent(event) {}

protected:
    bool Navigate() override;

private:
    KVKeyEvent mEvent;
};

// The moving end goes to the start of the text.
class KVDocStartSelectionExtender : public KVTextNavigatorImp {
public:
    using KVTextNavigatorImp::KVTextNavigatorImp;

protected:
    bool Navigate() override;
};

// The moving end goes to the end of the text.
class KVDocEndSelectionExtender : public KVTextNavigatorImp {
public:
    using KVTextNavigatorImp::KVTextNavigatorImp;

protected:
    bool Navigate() override;
};
