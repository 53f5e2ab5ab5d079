#pragma once
// KMLazyMimeData: drag data whose formats are made only when a drop asks for them.

#include <QByteArray>
#include <QMap>
#include <QMimeData>
#include <QString>

// A subclass lists its formats (formats()) and makes each one's bytes (Make); each format is
// made on the first request and kept, and the two names of plain text are one text. Main thread
// only.
class KMLazyMimeData : public QMimeData {
    Q_OBJECT
public:
    bool hasFormat(const QString& mimeType) const override;
    // The formats made so far, for checking that nothing is made before it is asked for.
    int GetMadeCount() const { return static_cast<int>(mMade.size()); }
    // Whether the name is one of plain text's two names.
    static bool IsPlainTextFormat(const QString& mimeType);

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;
    // The bytes of the format (plain text asked under its first name).
    virtual QByteArray Make(const QString& mimeType) const = 0;

private:
    mutable QMap<QString, QByteArray> mMade;
};
