/*
 * Gives the panel a plain widget that paints its own background.
 */
#include "app/platform/SplitView/KMPlaceholderView.h"

KMPlaceholderView::KMPlaceholderView(int kind, std::int32_t mode)
    : KMView(new QWidget), mKind(kind), mMode(mode) {
    GetWidget()->setAutoFillBackground(true);
}
