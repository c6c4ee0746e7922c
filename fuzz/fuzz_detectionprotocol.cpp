// Feeds arbitrary bytes, as a stream of frames, to the readers of the messages
// the creator and its detection helper exchange: the first byte says which
// side reads. A message read must be one the writer would give back byte for
// byte (answers) or hold exactly the pixels it declares (requests); anything
// that escapes, and any allocation past the limits, is a finding.
#include "creator/detectionprotocol.h"

#include <cstddef>
#include <cstdint>

using namespace DetectionProtocol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool requests = data[0] & 1;
    FrameReader reader(requests ? MostRequestBytes : MostAnswerBytes);
    reader.append(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    while (const std::optional<QByteArray> message = reader.next()) {
        if (requests) {
            const std::optional<OutlineDetection::Request> request = readRequest(*message);
            if (request && (request->stored.width() > MostSide || request->stored.height() > MostSide
                            || request->picture.width() > MostSide || request->picture.height() > MostSide))
                __builtin_trap();
        } else if (const std::optional<Answer> answer = readAnswer(*message)) {
            if (answerMessage(*answer) != *message)
                __builtin_trap();
        }
    }
    return 0;
}
