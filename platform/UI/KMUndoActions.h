#pragma once
// KMUndoActions: the Undo and Redo actions of a window's Edit menu, driven by one KVUndoMgr.

#include <QObject>

#include "Common/Notify/KVObserver.h"

class QAction;
class KVUndoMgr;

// The actions read the undo manager directly: enabled when it can undo (redo), titled with its
// undo (redo) title, or with the localized fallback title when it cannot; triggering them undoes
// (redoes). Their data is the command id (11, 28) and they carry the standard shortcuts. The
// titles follow "Undo Redo Chnaged" and every undo and redo made through the actions; call
// Update after other changes (a menu's aboutToShow is a good place). Main thread only.
class KMUndoActions : public QObject, public KVObserver {
    Q_OBJECT
public:
    explicit KMUndoActions(QObject* parent = nullptr);
    ~KMUndoActions() override;

    // The manager the actions drive (not owned; null disables both). Set null before the manager
    // is destroyed.
    void SetUndoMgr(KVUndoMgr* manager);
    KVUndoMgr* GetUndoMgr() const { return mManager; }

    QAction* GetUndoAction() const { return mUndo; }
    QAction* GetRedoAction() const { return mRedo; }

    void Notify(const KVNotification& notification) override;

public slots:
    // Reads the enabled states and titles from the manager again.
    void Update();

private:
    void Undo();
    void Redo();

    KVUndoMgr* mManager = nullptr;
    QAction* mUndo;
    QAction* mRedo;
};
