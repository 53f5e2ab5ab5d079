#pragma once
// KMFolioTextDragData: the data of a text view's dragged selection, made only when a drop asks.

#include <QByteArray>
#include <QPointer>
#include <QStringList>

#include <memory>

#include "Common/Text/KVGenericRange.h"

#include "app/platform/Views/KMLazyMimeData.h"

class KMFolioTextView;
class KVFolioText;

// Offers the styled-text scrap ("com.korvel.scrap.folio"), plain UTF-8 text (text/plain and
// text/plain;charset=utf-8) and the range's production tags ("com.korvel.scrap.folio.tags") of a
// range of a text. Each format's bytes are made on the first request and kept, so that every
// request of one drag answers the same bytes whatever happens to the text meanwhile; once the
// text has gone, unmade formats are empty (as is the tags format of a range without tags). The
// text is held weakly, the source view by a guarded pointer. Main thread only.
class KMFolioTextDragData : public KMLazyMimeData {
    Q_OBJECT

public:
    KMFolioTextDragData(KMFolioTextView* source, std::weak_ptr<KVFolioText> text, KVGenericRange<int> range);

    QStringList formats() const override;

    // The view the drag started in; null once it has gone.
    KMFolioTextView* GetSource() const { return mSource.data(); }
    // The text and range the data is made of; null once the text has gone.
    KVFolioText* GetText() const;
    KVGenericRange<int> GetRange() const { return mRange; }

private:
    QByteArray Make(const QString& mimeType) const override;

    QPointer<KMFolioTextView> mSource;
    std::weak_ptr<KVFolioText> mText;
    KVGenericRange<int> mRange;
};
