#pragma once

#include <QLineF>
#include <QList>
#include <QString>
#include <QStringList>

// What the creator's steps change, so that each can be taken back as it was
// taken: the outline list, the segments shown on the canvas for it (canvas
// twips) and the last traced point. The creator window hands over its list,
// its canvas and its fields; tests hand over plain containers.
class TracingTarget
{
public:
    virtual ~TracingTarget() = default;

    virtual QStringList lines() const = 0;
    virtual int lineCount() const = 0;
    virtual void appendLine(const QString &line) = 0;
    virtual void insertLineAtTop(const QString &line) = 0;
    virtual void removeLastLine() = 0;
    virtual void removeTopLine() = 0;
    virtual void setLines(const QStringList &lines) = 0;

    virtual QList<QLineF> segments() const = 0;
    virtual void addSegment(const QLineF &twips) = 0;
    // Does nothing when no segment is shown: a new picture has wiped them.
    virtual void removeLastSegment() = 0;
    virtual void setSegments(const QList<QLineF> &twips) = 0;

    // The last traced point, canvas twips; 0 means none.
    virtual float &lastX() = 0;
    virtual float &lastY() = 0;
};
