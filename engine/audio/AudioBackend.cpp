/*
 * Holds the process-wide sound output, created as the null back end on first use. Set destroys the
 * previous one, so a reference from Current must not be kept across it.
 */
#include "engine/audio/AudioBackend.h"

namespace eng {

namespace {
std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}
}  // namespace

AudioBackend& AudioBackend::Current() {
    return *Slot();
}

void AudioBackend::Set(std::unique_ptr<AudioBackend> backend) {
    Slot() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

}  // namespace eng
