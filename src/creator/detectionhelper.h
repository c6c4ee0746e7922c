#pragma once

#include "creator/detectionprotocol.h"

#include <QObject>
#include <QProcess>
#include <QTimer>

#include <chrono>

// The creator's side of detection: the helper program (quelvarino-detectar,
// with OpenCV and the model) started on the first request and kept until this
// object goes, so that the model is read once. One request at a time; ending
// the helper is how a request is dropped, and the next request starts a new
// one. Whatever the helper does (missing, crashing, talking nonsense, saying
// nothing) comes back as failed(), never as a fault of the window's process.
class DetectionHelper : public QObject
{
    Q_OBJECT

public:
    enum class Failure {
        Missing,  // the program could not be started
        Crashed,  // it ended before answering: a signal, memory exhausted
        Nonsense, // it answered something that is not an answer
        NoAnswer, // it said nothing within the answer time
    };

    // A pass of the network takes seconds on a slow machine; this is long past it.
    static constexpr std::chrono::milliseconds AnswerTime{60000};

    explicit DetectionHelper(QObject *parent = nullptr);
    // Ends the helper, at work or not.
    ~DetectionHelper() override;

    // Sends request, starting the helper first where it is not running.
    void ask(const OutlineDetection::Request &request);
    // Drops the request at work, if any: the helper is ended.
    void drop();
    bool isAsking() const { return m_asking; }
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }

    // The helper program: beside the build for a program run in the build
    // tree, in the package's private library folder once installed.
    static QString program();
    // Another program, or the installed one again with an empty path.
    static void setProgram(const QString &path);
    // Another time to wait for an answer, or AnswerTime again with zero.
    static void setAnswerTime(std::chrono::milliseconds time);

signals:
    void answered(const DetectionProtocol::Answer &answer);
    void failed(DetectionHelper::Failure failure);

private:
    void readAnswer();
    void processEnded();
    void processError(QProcess::ProcessError error);
    void fail(Failure failure, const QString &details);
    void end();

    QProcess m_process;
    QTimer m_answerTimer;
    DetectionProtocol::FrameReader m_reader{DetectionProtocol::MostAnswerBytes};
    bool m_asking = false;
};
