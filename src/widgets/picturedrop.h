#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QMimeData;

// What a drop on the canvas offers as its picture, taken while the drop lasts:
// the first local file among the dropped URLs, or else the picture's own bytes,
// which web browsers offer beside the picture's web address.
class PictureDrop
{
public:
    static PictureDrop fromMimeData(const QMimeData &data);

    // The picture, read by the same loader as a figure's, reduced to reducedTo
    // when that is given. Throws Failure when the drop holds neither a file nor
    // a picture, or when what it holds is unreadable.
    QImage load(QSize reducedTo = {}) const;

    // The picture's size, turned upright, from its header; throws as load() does.
    QSize uprightSize() const;

private:
    void checkHoldsAPicture() const;

    QString m_file;
    QByteArray m_pictureBytes;
    QString m_webAddress;
};
