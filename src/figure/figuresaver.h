#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

// Saves a figure into its folder as a pair: the picture as "image.bmp" and the
// outline list as "area.dat". Both are written to hidden side files in the
// folder and flushed to the disk first; then a journal naming them is written,
// the previous pair is moved aside, the new pair renamed in, the folder flushed,
// and the previous pair and the journal removed. All of it goes through one
// FolderHandle; before this save starts, FolderRecovery puts right what an
// earlier one left undone there.
//
// A save that fails midway stops as if it had been cut off there and is put
// right at once by the same FolderRecovery that the folder's next use would run:
// finished when its new pair is whole and can go in, else undone, the journal
// and side files gone either way. It then throws a Failure naming the error and
// the path. A save cut off where it cannot see it (a crash, a power cut) is put
// right the next time the folder is used.
namespace FigureSaver {

// The steps of a save, each complete once reached, in this order.
enum class Step {
    PictureWritten, // the new picture is in its side file, flushed
    OutlineWritten,
    JournalWritten, // and flushed, with the folder
    PictureAside,   // the previous picture moved aside, if there was one
    OutlineAside,
    PictureIn,      // the new picture renamed to "image.bmp"
    OutlineIn,
    FolderFlushed,  // the renames are on the disk
    PreviousRemoved,
};

struct Options
{
    // Off only to measure what flushing costs: a save without it may be lost
    // to a power cut even after it returned.
    bool flush = true;
    // Called after each step; a test stops the save there as a crash would, or
    // makes it fail there by throwing.
    std::function<void(Step)> afterStep;
};

void save(const QString &folder, const QImage &picture, const QStringList &lines, const Options &options = {});

} // namespace FigureSaver
