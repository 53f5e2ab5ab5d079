/*
 * Moves the text into the base controller, with a null second argument.
 */
#include "app/platform/Views/KMRTViewController.h"

#include <utility>

KMRTViewController::KMRTViewController(std::weak_ptr<KVFolioText> text, QWidget* parent)
    : KMFolioTextViewController(std::move(text), nullptr, parent) {}
