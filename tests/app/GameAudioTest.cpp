#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/Synthesizer.h"
#include "engine/backend/desktop/SdlAudioBackend.h"
#include "tests/support/TestWorld.h"

namespace app::test {
namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979;

/// The game's own clips played through the window build's mixer into SDL's disk audio driver, read back
/// as the samples a speaker would have been given.
class GameAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::RegisterAudioTypes();
        eng::AudioClip::SetFolder(std::filesystem::path(HOMEDAY_ASSETS_DIR) / "audio");
        if (!eng::Synthesizer::Available()) GTEST_SKIP() << "no General MIDI soundfont installed";
    }
    void TearDown() override { eng::AudioClip::ClearCache(); }

    /// Mono samples of `clip` as mixed, from its first sound, `seconds` long.
    std::vector<float> Record(const std::string& clip, float seconds) {
        auto file = tw.dataDir() / ("disk-" + clip + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        // A millisecond per buffer instead of the buffer's own length: many times faster than real time.
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        const auto wanted = static_cast<size_t>(seconds * kRate);
        std::vector<float> mono;
        if (!eng::desktop::SdlAudioBackend::Open()) {
            ADD_FAILURE() << "the disk audio driver did not open";
            return mono;
        }
        auto backend = std::make_unique<eng::desktop::SdlAudioBackend>();
        auto c = eng::AudioClip::Load(clip);
        // The first play renders and converts the clip while the device runs on; the second is instant.
        backend->Play(1, *c, 0.f, false, 0.f, 1.f);
        backend->Stop(1);
        const size_t start = std::filesystem::file_size(file) / 4;
        backend->Play(1, *c, 0.f, false, 1.f, 1.f);
        // The device writes megabytes a second: read on from where the last look ended, never the
        // whole file again, or the reads grow with the file and the test with them.
        std::ifstream in(file, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(start * 4));
        std::vector<int16_t> frames;
        size_t first = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ReadOn(in, file, start, frames);
            first = FirstSound(frames, first);
            if (first < frames.size() / 2 && frames.size() / 2 - first >= wanted + kRate / 10) {
                backend.reset();
                for (size_t i = first; i < first + wanted; ++i)
                    mono.push_back((frames[i * 2] + frames[i * 2 + 1]) / 65536.f);
                return mono;
            }
        }
        ADD_FAILURE() << clip << " was not heard";
        return mono;
    }
    /// Appends to `samples` the whole stereo frames written to `file` since they last were read from it.
    static void ReadOn(std::ifstream& in, const std::filesystem::path& file, size_t start,
                       std::vector<int16_t>& samples) {
        const size_t written = std::filesystem::file_size(file) / 4;
        const size_t have = start + samples.size() / 2;
        if (written <= have) return;
        const size_t old = samples.size();
        samples.resize(old + (written - have) * 2);
        in.read(reinterpret_cast<char*>(samples.data() + old),
                static_cast<std::streamsize>((written - have) * 4));
        samples.resize(old + static_cast<size_t>(in.gcount()) / 4 * 2);
        in.clear();
        in.seekg(static_cast<std::streamoff>((start + samples.size() / 2) * 4));
    }
    /// The first stereo frame from `from` on that is not silence.
    static size_t FirstSound(const std::vector<int16_t>& s, size_t from) {
        size_t f = from;
        while (f * 2 + 1 < s.size() && std::abs(s[f * 2]) < 64 && std::abs(s[f * 2 + 1]) < 64)
            ++f;
        return f;
    }

    /// Power at log-spaced frequencies 80 Hz to 5 kHz over `count` samples from `from`, scaled to unit
    /// length.
    static std::vector<double> Spectrum(const std::vector<float>& s, size_t from, size_t count) {
        std::vector<double> bands;
        double norm = 0.0;
        for (int b = 0; b < 48; ++b) {
            double hz = 80.0 * std::pow(5000.0 / 80.0, b / 47.0);
            double w = 2.0 * kPi * hz / kRate, c = 2.0 * std::cos(w), s1 = 0.0, s2 = 0.0;
            for (size_t i = from; i < std::min(s.size(), from + count); ++i) {
                double s0 = s[i] + c * s1 - s2;
                s2 = s1;
                s1 = s0;
            }
            double power = s1 * s1 + s2 * s2 - c * s1 * s2;
            bands.push_back(power);
            norm += power * power;
        }
        for (double& v : bands)
            v /= std::sqrt(std::max(norm, 1e-30));
        return bands;
    }
    static double Similarity(const std::vector<double>& a, const std::vector<double>& b) {
        double dot = 0.0;
        for (size_t i = 0; i < a.size(); ++i)
            dot += a[i] * b[i];
        return dot;
    }
    /// The fundamental, from the strongest autocorrelation between 60 Hz and 2 kHz, refined between lags.
    static double PitchHz(const std::vector<float>& s, size_t from, size_t count) {
        auto correlation = [&](int lag) {
            double sum = 0.0, energy = 0.0;
            for (size_t i = from; i < from + count && i + lag < s.size(); ++i) {
                sum += s[i] * s[i + lag];
                energy += s[i] * s[i];
            }
            return energy > 0.0 ? sum / energy : 0.0;
        };
        int best = 0;
        double bestValue = -1.0;
        for (int lag = kRate / 2000; lag <= kRate / 60; ++lag) {
            // The first near-best lag is the period; later ones are its multiples.
            if (double v = correlation(lag); v > bestValue * 1.02) {
                bestValue = v;
                best = lag;
            }
        }
        if (best <= 1) return 0.0;
        double a = correlation(best - 1), b = bestValue, c = correlation(best + 1);
        double shift = (a - c) / (2.0 * (a - 2.0 * b + c));
        return static_cast<double>(kRate) / (best + (std::isfinite(shift) ? shift : 0.0));
    }

    eng::test::TestWorld tw;
};

TEST_F(GameAudioTest, GameplayMusic_IsPlayedNotesWhoseSpectrumChangesOverTenSeconds) {
    std::vector<float> music = Record("GameplayMusic", 10.f);
    ASSERT_GE(music.size(), static_cast<size_t>(9.5f * kRate)) << "the music stopped or never started";
    const size_t window = kRate / 2;
    std::vector<double> first = Spectrum(music, 0, window);
    double leastAlike = 1.0;
    std::set<int> loudestBands;
    for (size_t at = 0; at + window <= music.size(); at += window) {
        std::vector<double> spectrum = Spectrum(music, at, window);
        leastAlike = std::min(leastAlike, Similarity(first, spectrum));
        loudestBands.insert(
            static_cast<int>(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin()));
    }
    EXPECT_LT(leastAlike, 0.6) << "a steady tone keeps one spectrum";
    EXPECT_GE(loudestBands.size(), 3u) << "the loudest pitch hardly moves";
}

TEST_F(GameAudioTest, TwoEffects_SoundDifferent) {
    std::vector<float> click = Record("sfx_UI_Click", 0.03f), swoosh = Record("sfx_Swoosh", 0.03f);
    ASSERT_FALSE(click.empty());
    ASSERT_FALSE(swoosh.empty());
    const size_t n = std::min(click.size(), swoosh.size());
    EXPECT_LT(Similarity(Spectrum(click, 0, n), Spectrum(swoosh, 0, n)), 0.7);
}

TEST_F(GameAudioTest, PianoNote_HasThePitchOfItsMidiNumber) {
    for (int key : {57, 60, 69}) {
        SCOPED_TRACE(key);
        std::vector<float> note = Record("piano_" + std::to_string(key), 0.6f);
        ASSERT_GE(note.size(), static_cast<size_t>(0.5f * kRate));
        double expected = 440.0 * std::pow(2.0, (key - 69) / 12.0);
        // A tenth of a semitone, well inside the step to the next key.
        EXPECT_NEAR(PitchHz(note, kRate / 10, kRate / 5), expected, expected * 0.006);
    }
}

}  // namespace
}  // namespace app::test
