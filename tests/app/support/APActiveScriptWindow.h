#pragma once
// A new script in a shown, active window with the keyboard focus in its text, as a test of the
// real window needs it.

#include <QApplication>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMScriptWindowController.h"

namespace apptest {

// `beforeShowing` (may be empty) is run on the controller before its window is shown.
inline KMScriptWindowController& OpenActiveScriptWindow(
    const std::function<void(KMScriptWindowController&)>& beforeShowing = {}) {
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    auto& controller = static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
    if (beforeShowing) beforeShowing(controller);
    controller.ShowWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(controller.GetWindow()));
    controller.GetTextView()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    return controller;
}

}  // namespace apptest
