#include "detectionhelper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace {

QString &programOverride()
{
    static QString path;
    return path;
}

std::chrono::milliseconds &answerTimeOverride()
{
    static std::chrono::milliseconds time{0};
    return time;
}

// The helper's environment: the program's, with glibc's allocator asked to
// back large blocks with transparent huge pages (where the system grants them
// on request). Reading the model fills a few hundred megabytes of fresh memory,
// and in small pages faulting it in took almost half of the reading.
QProcessEnvironment helperEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString hugePages = QStringLiteral("glibc.malloc.hugetlb=1");
    const QString tunables = environment.value(QStringLiteral("GLIBC_TUNABLES"));
    environment.insert(QStringLiteral("GLIBC_TUNABLES"),
                       tunables.isEmpty() ? hugePages : tunables + QLatin1Char(':') + hugePages);
    return environment;
}

bool runsFromBuildTree()
{
    const QString build = QFileInfo(QStringLiteral(QUELVARINO_BUILD_DIR)).canonicalFilePath();
    return !build.isEmpty() && QCoreApplication::applicationDirPath().startsWith(build + QLatin1Char('/'));
}

} // namespace

DetectionHelper::DetectionHelper(QObject *parent)
    : QObject(parent)
{
    // Its warnings (why a model could not be read) go where the program's go.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setProcessEnvironment(helperEnvironment());
    m_answerTimer.setSingleShot(true);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &DetectionHelper::readAnswer);
    connect(&m_process, &QProcess::finished, this, &DetectionHelper::processEnded);
    connect(&m_process, &QProcess::errorOccurred, this, &DetectionHelper::processError);
    connect(&m_answerTimer, &QTimer::timeout, this, [this] {
        fail(Failure::NoAnswer, QStringLiteral("no answer within %1 ms").arg(m_answerTimer.interval()));
    });
}

DetectionHelper::~DetectionHelper()
{
    m_asking = false;
    end();
}

void DetectionHelper::ask(const OutlineDetection::Request &request)
{
    drop();
    m_asking = true;
    if (m_process.state() == QProcess::NotRunning) {
        m_reader = DetectionProtocol::FrameReader(DetectionProtocol::MostAnswerBytes);
        m_process.start(program(), {});
        if (!m_asking) // it could not be started, and failed() has said so
            return;
    }
    const std::chrono::milliseconds time = answerTimeOverride();
    m_answerTimer.start(time.count() > 0 ? time : AnswerTime);
    // Written once the helper has started; dropped unsent if it is ended first.
    m_process.write(DetectionProtocol::framed(DetectionProtocol::requestMessage(request)));
}

void DetectionHelper::drop()
{
    if (!m_asking)
        return;
    m_asking = false;
    m_answerTimer.stop();
    end();
}

void DetectionHelper::readAnswer()
{
    m_reader.append(m_process.readAllStandardOutput());
    if (!m_asking)
        return;
    if (const std::optional<QByteArray> message = m_reader.next()) {
        const std::optional<DetectionProtocol::Answer> answer = DetectionProtocol::readAnswer(*message);
        if (!answer || m_reader.holdsPart()) {
            fail(Failure::Nonsense, QStringLiteral("an answer of %1 bytes that is none").arg(message->size()));
            return;
        }
        m_asking = false;
        m_answerTimer.stop();
        emit answered(*answer);
    } else if (m_reader.failed()) {
        fail(Failure::Nonsense, QStringLiteral("an answer longer than %1 bytes").arg(DetectionProtocol::MostAnswerBytes));
    }
}

void DetectionHelper::processEnded()
{
    if (!m_asking)
        return;
    const QString how = m_process.exitStatus() == QProcess::CrashExit
                            ? QStringLiteral("crashed")
                            : QStringLiteral("ended with status %1").arg(m_process.exitCode());
    fail(Failure::Crashed, how);
}

void DetectionHelper::processError(QProcess::ProcessError error)
{
    if (error == QProcess::FailedToStart && m_asking)
        fail(Failure::Missing, m_process.errorString());
}

void DetectionHelper::fail(Failure failure, const QString &details)
{
    m_asking = false;
    m_answerTimer.stop();
    qWarning().noquote() << "Detectar:" << m_process.program() << details;
    end();
    emit failed(failure);
}

void DetectionHelper::end()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Killed at once: a pass of the network cannot be told to stop, and its
    // memory goes back with the process. Waited for, so that no child is left.
    m_process.kill();
    m_process.waitForFinished(5000);
}

QString DetectionHelper::program()
{
    if (!programOverride().isEmpty())
        return programOverride();
    const QString folder = runsFromBuildTree() ? QStringLiteral(QUELVARINO_BUILD_HELPER_DIR)
                                               : QStringLiteral(QUELVARINO_HELPER_DIR);
    return QDir(folder).filePath(QStringLiteral(QUELVARINO_HELPER_FILE));
}

void DetectionHelper::setProgram(const QString &path)
{
    programOverride() = path;
}

void DetectionHelper::setAnswerTime(std::chrono::milliseconds time)
{
    answerTimeOverride() = time;
}
