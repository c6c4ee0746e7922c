#include "gradienttarget.h"

#include "runtime/failure.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QVariant>

namespace {

[[noreturn]] void noSuchMember(const char *name)
{
    throw Failure(Failure::Kind::NoSuchMember, QString::fromLatin1(name));
}

} // namespace

GradientTarget::GradientTarget(QObject *object)
    : m_object(object)
{
}

void GradientTarget::setAutoRedraw(bool on)
{
    static constexpr const char *name = "AutoRedraw";
    // setProperty() with an undeclared name would quietly add a dynamic property.
    if (!m_object || m_object->metaObject()->indexOfProperty(name) < 0)
        noSuchMember(name);
    if (!m_object->setProperty(name, on))
        throw Failure(Failure::Kind::InvalidArgument, QString::fromLatin1(name));
}

double GradientTarget::scaleHeight() const
{
    return number("ScaleHeight");
}

double GradientTarget::scaleWidth() const
{
    return number("ScaleWidth");
}

double GradientTarget::number(const char *name) const
{
    if (!m_object)
        noSuchMember(name);
    const int index = m_object->metaObject()->indexOfProperty(name);
    if (index < 0 || !m_object->metaObject()->property(index).isReadable())
        noSuchMember(name);
    bool ok = false;
    const double value = m_object->property(name).toDouble(&ok);
    if (!ok)
        throw Failure(Failure::Kind::NotANumber, QString::fromLatin1(name));
    return value;
}

void GradientTarget::line(LineOptions options, double x1, double y1, double x2, double y2, int color)
{
    if (!m_lineLookedUp && m_object) {
        m_lineIndex = m_object->metaObject()->indexOfMethod(LineSignature);
        m_lineLookedUp = true;
    }
    if (!m_object || m_lineIndex < 0)
        noSuchMember("Line");
    // The signature was matched exactly when the index was looked up, so the
    // arguments go straight to the meta-call, without QMetaMethod::invoke's
    // checks by type name on every band.
    int optionsWord = options.toInt();
    void *arguments[] = {nullptr, &optionsWord, &x1, &y1, &x2, &y2, &color};
    QMetaObject::metacall(m_object.data(), QMetaObject::InvokeMetaMethod, m_lineIndex, arguments);
}
