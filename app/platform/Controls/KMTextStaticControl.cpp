/*
 * Builds a label with the edit field's factory, then turns off editing and the frame and centres
 * the text.
 */
#include "app/platform/Controls/KMTextStaticControl.h"

KMTextStaticControl* KMTextStaticControl::Create(QWidget* parent, const KVGenericRect<int>& rect,
                                                 const std::string& keyName, std::weak_ptr<KVValueBase> value,
                                                 std::weak_ptr<KVItem> item) {
    KMTextStaticControl* label =
        Make<KMTextStaticControl>(parent, rect, keyName, std::move(value), std::move(item));
    if (!label) return nullptr;
    // Comes after Make, because Initialize sets this flag from the settings.
    label->setReadOnly(true);
    label->setFrame(false);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
