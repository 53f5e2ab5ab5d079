/*
 * Keeps an Undo and a Redo action in line with one undo manager. Triggering an action calls the
 * manager and then Update, and a change notification leads to Update too, which reads both states
 * and titles afresh. With no manager, both actions are disabled and show their fallback titles.
 */
#include "platform/UI/KMUndoActions.h"

#include <QAction>
#include <QKeySequence>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/UI/KVCommandID.h"
#include "Common/Undo/KVUndoMgr.h"

namespace {

QAction* MakeAction(QObject* parent, KVCommandID id, QKeySequence::StandardKey key) {
    auto* action = new QAction(parent);  // owned by the Qt parent
    action->setData(id);
    action->setShortcut(key);
    return action;
}

void Present(QAction& action, bool possible, const std::string& title, const KVStringID& fallback) {
    action.setEnabled(possible);
    action.setText(QString::fromStdString(possible ? title : fallback.GetString()));
}

}  // namespace

KMUndoActions::KMUndoActions(QObject* parent)
    : QObject(parent),
      mUndo(MakeAction(this, KVCommandIDs::kUndo, QKeySequence::Undo)),
      mRedo(MakeAction(this, KVCommandIDs::kRedo, QKeySequence::Redo)) {
    connect(mUndo, &QAction::triggered, this, &KMUndoActions::Undo);
    connect(mRedo, &QAction::triggered, this, &KMUndoActions::Redo);
    KVNotificationCenter::GetInstance().AddObserver(this, KVUndoMgr::kUndoRedoChangedNotification);
    // No manager is set yet, so this gives both actions their disabled state and fallback text.
    Update();
}

KMUndoActions::~KMUndoActions() {
    // The notification center was given a pointer to this object and must drop it before the
    // object goes. TryGetInstance allows for there being no center any more.
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}

void KMUndoActions::SetUndoMgr(KVUndoMgr* manager) {
    mManager = manager;
    Update();
}

void KMUndoActions::Notify(const KVNotification&) {
    Update();
}

void KMUndoActions::Update() {
    Present(*mUndo, mManager && mManager->CanUndo(), mManager ? mManager->GetUndoTitle() : std::string(),
            KVStrings::Korvel::kCantUndoTitle);
    Present(*mRedo, mManager && mManager->CanRedo(), mManager ? mManager->GetRedoTitle() : std::string(),
            KVStrings::Korvel::kCantRedoTitle);
}

void KMUndoActions::Undo() {
    if (mManager) mManager->Undo();
    Update();
}

void KMUndoActions::Redo() {
    if (mManager) mManager->Redo();
    Update();
}
