// quelvarino-detectar: the creator's detection helper. It reads framed
// requests (DetectionProtocol) on its standard input and writes one framed
// answer for each on its standard output, until its input ends. The creator
// ends it at will: nothing here needs to be stopped gently.
#include "creator/detectionprotocol.h"
#include "detect/detectionservice.h"

#include <QDebug>

#include <cerrno>
#include <csignal>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

bool writeAll(const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

} // namespace

int main()
{
#ifdef __linux__
    // Ended with the creator's process, even where that one could not end it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    DetectionProtocol::FrameReader reader(DetectionProtocol::MostRequestBytes);
    DetectionService service;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, chunk.data(), size_t(chunk.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 0;
        reader.append(chunk.left(n));
        while (const std::optional<QByteArray> message = reader.next()) {
            const std::optional<OutlineDetection::Request> request = DetectionProtocol::readRequest(*message);
            if (!request) {
                qWarning("quelvarino-detectar: a request of %lld bytes that is none", qlonglong(message->size()));
                return 2;
            }
            if (!writeAll(DetectionProtocol::framed(DetectionProtocol::answerMessage(service.answer(*request)))))
                return 0;
        }
        if (reader.failed()) {
            qWarning("quelvarino-detectar: a request longer than %lld bytes", qlonglong(DetectionProtocol::MostRequestBytes));
            return 2;
        }
    }
}
