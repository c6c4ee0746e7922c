#pragma once

#include "runtime/lineoptions.h"

#include <QPointer>

class QObject;

// A drawing surface reached only through its member names, so that any QObject
// offering them can be painted on:
//   AutoRedraw   property, bool: persistent drawing on or off
//   ScaleHeight  property, a number: inner height in the surface's own units
//   ScaleWidth   property, a number: inner width in the same units
//   Line         Q_INVOKABLE void Line(int Options, double X1, double Y1,
//                                      double X2, double Y2, int Color)
// Only members the meta-object declares count: a dynamic property of the same
// name is not one. Each access that the object cannot answer throws a Failure
// (NoSuchMember), so a missing member costs only the step that uses it.
class GradientTarget
{
public:
    explicit GradientTarget(QObject *object);

    void setAutoRedraw(bool on);
    double scaleHeight() const;
    double scaleWidth() const;
    // Passed on as the options word of Line. Color is &H00BBGGRR.
    void line(LineOptions options, double x1, double y1, double x2, double y2, int color);

    static constexpr const char *LineSignature = "Line(int,double,double,double,double,int)";

private:
    double number(const char *name) const;

    QPointer<QObject> m_object;
    // Looked up by name on the first call and kept for the rest of one painting.
    int m_lineIndex = -1;
    bool m_lineLookedUp = false;
};
