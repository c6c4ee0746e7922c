#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The note a save leaves in its folder while it renames files: the hidden side
// files that hold the new pair, with their sizes, and the names the previous
// pair is moved aside to. Whoever uses the folder next reads it to finish or undo
// a save that was cut off. The folder is anyone's, so the note is outside input:
// it names nothing but side files as a save names them (no path, no other file).
class SaveJournal
{
public:
    static constexpr char FileName[] = ".quelvarino-guardando";
    // A journal is under 200 bytes; anything longer is not one of ours.
    static constexpr qint64 MaxBytes = 1024;

    // One file of the pair while the save runs.
    struct Entry
    {
        QString newSide;  // the new file, until it is renamed in
        qint64 newSize = 0;
        QString oldSide;  // where the previous file goes aside; empty if there was none
    };
    Entry picture;
    Entry outline;

    QByteArray bytes() const;
    // The journal in text, or nothing if it is not exactly one that bytes() writes.
    static std::optional<SaveJournal> parse(QByteArrayView text);

    // A side file's name: "." and its purpose ("new" or "old"), "-", a tag of
    // base-36 digits, "-" and the name of the file it stands for.
    static QString sideFileName(const char *purpose, quint32 tag, const char *target);
    static bool isSideFileName(const QString &name);
};
