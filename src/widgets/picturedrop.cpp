#include "picturedrop.h"

#include "figure/picturefile.h"
#include "runtime/excerpt.h"
#include "runtime/failure.h"

#include <QImageReader>
#include <QMimeData>
#include <QUrl>

namespace {

// The offered picture type to ask for: PNG where it is offered, as it loses
// nothing, else the first type offered that a reader is installed for.
QString pictureFormat(const QMimeData &data)
{
    const QStringList offered = data.formats();
    const QString png = QStringLiteral("image/png");
    if (offered.contains(png))
        return png;
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    for (const QString &format : offered) {
        if (readable.contains(format.toLatin1()))
            return format;
    }
    return {};
}

} // namespace

PictureDrop PictureDrop::fromMimeData(const QMimeData &data)
{
    PictureDrop drop;
    const QList<QUrl> urls = data.urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile()) {
            drop.m_file = url.toLocalFile();
            return drop;
        }
    }
    // Named in a failure by a short excerpt: an address can hold a whole picture.
    if (!urls.isEmpty())
        drop.m_webAddress = Excerpt::of(urls.first().toString());
    // Fetched now: the dragging program offers its data only until the drop ends.
    const QString format = pictureFormat(data);
    if (!format.isEmpty())
        drop.m_pictureBytes = data.data(format);
    return drop;
}

QImage PictureDrop::load(QSize reducedTo) const
{
    checkHoldsAPicture();
    if (!m_file.isEmpty())
        return PictureFile::load(m_file, reducedTo);
    return PictureFile::fromData(m_pictureBytes, m_webAddress, reducedTo);
}

QSize PictureDrop::uprightSize() const
{
    checkHoldsAPicture();
    if (!m_file.isEmpty())
        return PictureFile::uprightSize(m_file);
    return PictureFile::uprightSizeOfData(m_pictureBytes, m_webAddress);
}

void PictureDrop::checkHoldsAPicture() const
{
    if (!m_file.isEmpty() || !m_pictureBytes.isEmpty())
        return;
    if (!m_webAddress.isEmpty())
        throw Failure(Failure::Kind::NoFileDropped, m_webAddress,
                      QStringLiteral("Es una dirección web sin la imagen. Guarde la imagen en su equipo y "
                                     "arrastre el archivo guardado."));
    throw Failure(Failure::Kind::NoFileDropped, {});
}
