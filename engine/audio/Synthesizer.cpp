/*
 * Renders notes to interleaved stereo through a single FluidSynth instance, made on first use and
 * shared by all renders. Render and RenderNote both turn their input into timed note-on and
 * note-off events, clamped to MIDI ranges, and hand them to Play. Play resets the synth, sets up
 * the channels, then alternates between rendering up to an event and applying it. Because the
 * synth keeps its state between calls, renders must not overlap.
 */
#include "engine/audio/Synthesizer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/audio/NoteSequence.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// Debian's General MIDI soundfonts, the small one first.
const char* const kSoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3"};

struct Engine {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    std::string font;
    // The synth was built on the settings, so it goes first.
    ~Engine() {
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

void QuietLog(int level, const char* message, void*) {
    // FluidSynth numbers its levels from the worst up, so this passes panics and errors and drops
    // warnings, info and debug text.
    if (level <= FLUID_ERR) Log::Warning("synthesizer: {}", message);
}

Engine& Instance() {
    // Built once and kept even when setup fails, so the search and its warning are not repeated,
    // and a soundfont installed during the run goes unnoticed.
    static std::unique_ptr<Engine> e = [] {
        auto made = std::make_unique<Engine>();
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, QuietLog, nullptr);
        for (const char* f : kSoundFonts)
            if (std::filesystem::exists(f)) {
                made->font = f;
                break;
            }
        if (made->font.empty()) {
            Log::Warning("no General MIDI soundfont (timgm6mb-soundfont); music and instruments are silent");
            // The synth stays null here, which Play answers with silence.
            return made;
        }
        made->settings = new_fluid_settings();
        fluid_settings_setnum(made->settings, "synth.sample-rate", Synthesizer::kFrequency);
        fluid_settings_setint(made->settings, "synth.chorus.active", 0);
        fluid_settings_setnum(made->settings, "synth.gain", 0.5);
        made->synth = new_fluid_synth(made->settings);
        if (!made->synth || fluid_synth_sfload(made->synth, made->font.c_str(), 1) == FLUID_FAILED) {
            Log::Warning("the soundfont {} could not be loaded; music and instruments are silent",
                         made->font);
            made->font.clear();
        }
        return made;
    }();
    return *e;
}

struct Event {
    double seconds;
    bool on;
    int channel, key, velocity;
};

void RenderInto(fluid_synth_t* synth, std::vector<float>& out, size_t from, size_t to) {
    if (to <= from) return;
    // Left and right share one buffer, each stepping by two: frame 100 goes to indices 200 and
    // 201. The call also moves the synth's own time on by that many frames.
    fluid_synth_write_float(synth, static_cast<int>(to - from), out.data(), static_cast<int>(from * 2), 2,
                            out.data(), static_cast<int>(from * 2 + 1), 2);
}

std::vector<float> Play(std::vector<Event> events, const std::vector<std::pair<int, int>>& programs,
                        const std::vector<std::pair<int, int>>& volumes, float seconds) {
    const auto frames = static_cast<size_t>(std::max(seconds, 0.f) * Synthesizer::kFrequency);
    // Zeroed at full length, so a caller gets the expected number of samples even without a synth.
    std::vector<float> out(frames * 2, 0.f);
    Engine& e = Instance();
    if (!e.synth) return out;
    // Drops the notes, programs and controllers of the previous render; the channel setup below
    // must therefore follow it.
    fluid_synth_system_reset(e.synth);
    for (auto [channel, program] : programs)
        fluid_synth_program_change(e.synth, channel, program);
    // Controller 7 is MIDI channel volume.
    for (auto [channel, volume] : volumes)
        fluid_synth_cc(e.synth, channel, 7, volume);
    // Note-offs before note-ons at the same moment, so a repeated key strikes again.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.seconds != b.seconds ? a.seconds < b.seconds : (!a.on && b.on);
    });
    size_t at = 0;
    for (const Event& ev : events) {
        // Events past the end are pulled to the last frame, so they render nothing more and the
        // buffer is never overrun.
        auto frame = std::min(frames, static_cast<size_t>(ev.seconds * Synthesizer::kFrequency));
        // Sound up to the event comes first, so the note starts or stops at its own frame.
        RenderInto(e.synth, out, at, frame);
        at = std::max(at, frame);
        if (ev.on)
            fluid_synth_noteon(e.synth, ev.channel, ev.key, ev.velocity);
        else
            fluid_synth_noteoff(e.synth, ev.channel, ev.key);
    }
    // The rest after the last event, where released notes ring out.
    RenderInto(e.synth, out, at, frames);
    // Channel -1 means all of them; voices still sounding must not leak into the next render.
    fluid_synth_all_sounds_off(e.synth, -1);
    return out;
}

}  // namespace

bool Synthesizer::Available() {
    return Instance().synth != nullptr;
}

const std::string& Synthesizer::soundFont() {
    return Instance().font;
}

std::vector<float> Synthesizer::Render(const NoteSequence& sequence, float seconds) {
    std::vector<Event> events;
    std::vector<std::pair<int, int>> programs, volumes;
    const double beat = sequence.SecondsPerBeat();
    for (const NoteTrack& t : sequence.tracks) {
        int channel = std::clamp(t.channel, 0, 15);
        // Programs and volumes are all set before the first note, so when tracks share a channel
        // the last track's settings hold for the whole piece.
        programs.push_back({channel, std::clamp(t.program, 0, 127)});
        volumes.push_back({channel, std::clamp(t.volume, 0, 127)});
        for (const auto& n : t.notes) {
            // A note needs start, length and key; only velocity may be left out.
            if (n.size() < 3) continue;
            int key = std::clamp(static_cast<int>(std::lround(n[2])), 0, 127);
            // At least 1, because MIDI treats a note-on with velocity 0 as a note-off.
            int velocity = n.size() > 3 ? std::clamp(static_cast<int>(std::lround(n[3])), 1, 127) : 90;
            // At tempo 120 a beat is 0.5 s, so [2, 1, 60] goes on at 1.0 s and off at 1.5 s,
            // frames 44100 and 66150.
            events.push_back({n[0] * beat, true, channel, key, velocity});
            events.push_back({(n[0] + n[1]) * beat, false, channel, key, 0});
        }
    }
    return Play(std::move(events), programs, volumes, seconds);
}

std::vector<float> Synthesizer::RenderNote(int program, int key, int velocity, float held, float seconds) {
    int k = std::clamp(key, 0, 127), v = std::clamp(velocity, 1, 127);
    // No volume is given, so channel 0 keeps the level the reset leaves. The key is released at
    // `held`, and the time left up to `seconds` is its ring-out.
    return Play({{0.0, true, 0, k, v}, {held, false, 0, k, 0}}, {{0, std::clamp(program, 0, 127)}}, {},
                seconds);
}

}  // namespace eng
