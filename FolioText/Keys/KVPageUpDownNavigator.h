#pragma once
// The page moves of PageUp and PageDown: the view scrolls by a page and the caret (or the moving
// end) follows, keeping its horizontal position.

#include "FolioText/Keys/KVTextNavigatorImp.h"

// A page step: at the top (bottom) of the scroll range the move goes to the text's start (end);
// otherwise the view scrolls a page, and the moving end's point moves by one visible height when
// its offset would fall outside the visible text. Needs a text object with a layout.
class KVPageUpDownNavigator : public KVTextNavigatorImp {
public:
    using KVTextNavigatorImp::KVTextNavigatorImp;

protected:
    enum class Direction { kUp, kDown };

    virtual Direction GetDirection() const = 0;
    // Scrolls the pane by one page in the direction.
    virtual void ScrollPage();
    // Puts the caret, or the moving end, at the offset.
    virtual void MoveToOffset(int offset) = 0;

    bool Navigate() override;
};

// PageUp: the caret moves a page up.
class KVPreviousPageNavigator : public KVPageUpDownNavigator {
public:
    using KVPageUpDownNavigator::KVPageUpDownNavigator;

protected:
    Direction GetDirection() const override { return Direction::kUp; }
    void MoveToOffset(int offset) override;
};

// PageDown: the caret moves a page down.
class KVNextPageNavigator : public KVPageUpDownNavigator {
public:
    using KVPageUpDownNavigator::KVPageUpDownNavigator;

protected:
    Direction GetDirection() const override { return Direction::kDown; }
    void MoveToOffset(int offset) override;
};

// Shift+PageUp: the moving end moves a page up.
class KVPreviousPageSelectionExtender : public KVPageUpDownNavigator {
public:
    using KVPageUpDownNavigator::KVPageUpDownNavigator;

protected:
    Direction GetDirection() const override { return Direction::kUp; }
    void MoveToOffset(int offset) override { ExtendTo(offset); }
};

// Shift+PageDown: the moving end moves a page down.
class KVNextPageSelectionExtender : public KVPageUpDownNavigator {
public:
    using KVPageUpDownNavigator::KVPageUpDownNavigator;

protected:
    Direction GetDirection() const override { return Direction::kDown; }
    void MoveToOffset(int offset) override { ExtendTo(offset); }
};
