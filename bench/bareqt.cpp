// The bare Qt Widgets program the start-up benchmark holds Quelvarino against:
// one label showing a picture, nothing else.
//   bench_bareqt            a 312 x 177 picture made in memory, as the figure
//                           window's card is 312 x 177 (no file, no decoder)
//   bench_bareqt PICTURE    the picture read from that file; once it has been
//                           painted, prints the resident memory in kB and ends

#include "memoryreport.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QImage picture;
    if (argc > 1) {
        picture = QImage(QString::fromLocal8Bit(argv[1]));
    } else {
        picture = QImage(312, 177, QImage::Format_RGB888);
        for (int y = 0; y < picture.height(); ++y) {
            uchar *pixel = picture.scanLine(y);
            for (int x = 0; x < picture.width(); ++x) {
                *pixel++ = uchar(x);
                *pixel++ = uchar(y);
                *pixel++ = uchar(x + y);
            }
        }
    }
    QLabel label;
    label.setPixmap(QPixmap::fromImage(picture));
    label.setFixedSize(picture.size());
    label.show();
    if (argc > 1)
        MemoryReport::printOnceThisPaints(&label);
    return app.exec();
}
