/*
 * Gives the audio tests a shared fixture with a test world and a sound output that records
 * requests instead of playing them. The fixture installs the recorder before each test and removes
 * it afterwards, and its call and gain lists are what the tests inspect. It can also build WAV
 * files as bytes and write them to the clip folder, which lies inside the world's data directory.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioTypes.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

// Records what sources ask of the sound output.
class RecordingBackend : public NullAudioBackend {
public:
    // These refer to the fixture's vectors, because the recorder itself is handed over to
    // AudioBackend. The vectors must outlive it.
    std::vector<std::string>& calls;
    std::vector<float>& gains;
    RecordingBackend(std::vector<std::string>& c, std::vector<float>& g) : calls(c), gains(g) {}
    void Play(uint64_t, const AudioClip& clip, float, bool, float gain, float) override {
        calls.push_back("play " + clip.name);
        gains.push_back(gain);
    }
    void PlayOneShot(uint64_t, const AudioClip& clip, float gain, float) override {
        calls.push_back("oneshot " + clip.name);
        gains.push_back(gain);
    }
    // Pause, resume and stop record no gain, so gains.back() remains the last level sent by a
    // play, a one-shot or a gain change.
    void Pause(uint64_t) override { calls.push_back("pause"); }
    void Resume(uint64_t) override { calls.push_back("resume"); }
    void Stop(uint64_t) override { calls.push_back("stop"); }
    void SetGain(uint64_t, float gain) override {
        calls.push_back("gain");
        gains.push_back(gain);
    }
};

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        RegisterAudioTypes();
        AudioClip::SetFolder(tw.dataDir() / "audio");
        AudioListener::SetVolume(1.f);
        AudioBackend::Set(std::make_unique<RecordingBackend>(calls, gains));
    }
    ~AudioTest() override {
        // Time scale, back end and clip cache are reached through static calls and would carry
        // over into the next test. The recorder has to go in this body, since the vectors it
        // writes to are destroyed right after it.
        Time::SetTimeScale(1.f);
        AudioBackend::Set(nullptr);
        AudioClip::ClearCache();
    }

    // A PCM WAV file of `seconds` at `rate` with `channels` of 16-bit samples, plus optional extra chunk.
    static std::vector<uint8_t> Wav(float seconds, int rate, int channels, bool listChunk = false) {
        std::vector<uint8_t> b;
        b.reserve(64);
        // WAV numbers are little-endian, low byte first: 44100 (0xAC44) is written as 44 AC 00 00.
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        auto u16 = [&](uint16_t v) {
            b.push_back(static_cast<uint8_t>(v));
            b.push_back(static_cast<uint8_t>(v >> 8));
        };
        auto tag = [&](const char* t) {
            for (int i = 0; i < 4; ++i)
                b.push_back(static_cast<uint8_t>(t[i]));
        };
        // A frame is one 16-bit sample per channel, so one second of 44100 Hz stereo takes 44100 *
        // 2 * 2 = 176400 bytes.
        uint32_t frames = static_cast<uint32_t>(seconds * rate), data = frames * channels * 2;
        tag("RIFF");
        u32(0);
        tag("WAVE");
        if (listChunk) {
            tag("LIST");
            // The size field leaves out the pad byte. A reader that advances by 3 instead of 4
            // would miss the "fmt " tag that follows.
            u32(3);
            b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size, padded
        }
        tag("fmt ");
        u32(16);
        u16(1);
        u16(static_cast<uint16_t>(channels));
        u32(static_cast<uint32_t>(rate));
        u32(static_cast<uint32_t>(rate * channels * 2));
        u16(static_cast<uint16_t>(channels * 2));
        u16(16);
        tag("data");
        u32(data);
        // The added bytes are zero, so the samples are silence.
        b.resize(b.size() + data);
        return b;
    }

    void WriteClip(const std::string& name, const std::vector<uint8_t>& bytes) {
        // The name may contain subfolders; they are created first. The temporary stream closes at
        // the end of its statement, so the file is complete on return.
        auto path = AudioClip::folder() / (name + ".wav");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Members are destroyed in reverse order, so the world goes last, after both vectors.
    TestWorld tw;
    std::vector<std::string> calls;
    std::vector<float> gains;
};

}  // namespace eng::test
