#include "openedfile.h"

#include "runtime/failure.h"

#include <cerrno>
#include <unistd.h>

namespace OpenedFile {

int open(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), ReadFlags);
}

void adopt(QFile &file, int fd, const QString &path)
{
    if (fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return;
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    throw Failure::fromErrno(error, path, Failure::Kind::ReadFailed);
}

} // namespace OpenedFile
