#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>

// How a file the program reads is opened, by its path or in a figure folder
// (FolderHandle): a link is followed, but opening a pipe never blocks and a
// terminal never becomes the program's. The readers then check what they
// opened, through the descriptor, before they read a byte.
namespace OpenedFile {

inline constexpr int ReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// A descriptor for reading the file at path; -1 with errno set on failure.
int open(const QString &path);

// Takes fd over into file, which closes it. Given -1, or a descriptor Qt does
// not take, throws the Failure that errno tells, naming path.
void adopt(QFile &file, int fd, const QString &path);

} // namespace OpenedFile
