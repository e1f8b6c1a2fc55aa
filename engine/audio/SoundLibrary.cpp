/*
 * Makes a clip for a name by trying sources in turn: a note file, an instrument prefix followed by
 * a key number, then an entry in the sound table, which may use a desktop sound before falling
 * back to synthesis. Music and instrument clips get their length now and a renderer for later,
 * while effects are filled with samples at once. The sound table is read on first need and shared
 * until Clear drops it.
 */
#include "engine/audio/SoundLibrary.h"

#include <sndfile.h>

#include <charconv>
#include <fstream>
#include <functional>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NoteSequence.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace eng {

namespace {

constexpr int kEffectFrequency = 44100;

std::optional<SoundTable>& Table() {
    static std::optional<SoundTable> table;
    return table;
}

/// Reads a reflected type from a JSON file; errors are logged with the file and skipped.
template <class T>
std::optional<T> ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Silent on purpose: Make probes for a notes file for each name, and most sources are
    // optional.
    if (!in) return std::nullopt;
    // With exceptions turned off, a syntax error gives a discarded value, which the next test
    // catches.
    Json json = Json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("{}: not a JSON object", file.string());
        return std::nullopt;
    }
    const TypeInfo* info = TypeRegistry::Instance().Find<T>();
    if (!info) {
        Log::Error("{}: audio types are not registered", file.string());
        return std::nullopt;
    }
    T value;
    LoadContext ctx;
    ctx.file = file.string();
    // Problems with single fields only add to ctx.errors; the value is still returned after they
    // are logged.
    info->Read(&value, json, ctx, "");
    for (const std::string& e : ctx.errors)
        Log::Warning("{}: {}", file.string(), e);
    return value;
}

const SoundTable& LoadTable(const std::filesystem::path& folder) {
    auto& table = Table();
    if (!table) {
        // The folder matters only while no table is held; later calls return the same one until
        // Clear.
        table = ReadJsonFile<SoundTable>(folder / "Sounds.json");
        // An empty table stands in for a missing or broken file, so it is not read again for each
        // clip.
        if (!table) table.emplace();
    }
    return *table;
}

// Decoded with libsndfile (Ogg Vorbis here); empty when missing or unreadable.
std::shared_ptr<AudioClip> SystemSound(const std::string& clipName, const std::string& sound) {
    auto file = SoundLibrary::systemSoundFolder() / (sound + ".oga");
    SF_INFO info{};
    SNDFILE* f = sf_open(file.string().c_str(), SFM_READ, &info);
    if (!f) return nullptr;
    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    sf_count_t read = sf_readf_float(f, samples.data(), info.frames);
    sf_close(f);
    if (read <= 0 || info.channels <= 0) return nullptr;
    // The read counts frames, so a short read is cut to frames times channels.
    samples.resize(static_cast<size_t>(read * info.channels));
    auto clip = AudioClip::Create(clipName, read, info.channels, info.samplerate);
    clip->samples = std::move(samples);
    return clip;
}

std::optional<int> KeyAfter(const std::string& name, const std::string& prefix) {
    // An empty prefix is refused, or any name that is just a number would match it.
    if (prefix.empty() || name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    int key = -1;
    const char* begin = name.data() + prefix.size();
    auto [end, ec] = std::from_chars(begin, name.data() + name.size(), key);
    // The whole rest must be a key: with prefix "piano_", "piano_60" gives 60, while "piano_60b"
    // and "piano_128" give nothing.
    if (ec != std::errc{} || end != name.data() + name.size() || key < 0 || key > 127) return std::nullopt;
    return key;
}

}  // namespace

void InstrumentNotes::Reflect(FieldTable<InstrumentNotes>& f) {
    f.Add("prefix", &InstrumentNotes::prefix, std::string{})
        .Add("program", &InstrumentNotes::program, 0)
        .Add("velocity", &InstrumentNotes::velocity, 96)
        .Add("held", &InstrumentNotes::held, 0.6f)
        .Add("seconds", &InstrumentNotes::seconds, 1.5f);
}

void SoundTable::Reflect(FieldTable<SoundTable>& f) {
    f.Add("instruments", &SoundTable::instruments).Add("sounds", &SoundTable::sounds);
}

const std::filesystem::path& SoundLibrary::systemSoundFolder() {
    static const std::filesystem::path folder = "/usr/share/sounds/freedesktop/stereo";
    return folder;
}

void SoundLibrary::Clear() {
    Table().reset();
}

std::shared_ptr<AudioClip> SoundLibrary::Make(const std::string& name, const std::filesystem::path& folder) {
    // ReadJsonFile looks the types up in the registry and gives up without them, so this comes
    // first.
    RegisterAudioTypes();
    if (auto notes = ReadJsonFile<NoteSequence>(folder / (name + ".notes.json"))) {
        // Measured before the sequence moves into the renderer; one figure sets both the clip's
        // length and the render's.
        float seconds = notes->Seconds();
        auto clip = AudioClip::Create(name, static_cast<int64_t>(seconds * Synthesizer::kFrequency), 2,
                                      Synthesizer::kFrequency);
        clip->SetRenderer(
            [sequence = std::move(*notes), seconds] { return Synthesizer::Render(sequence, seconds); });
        return clip;
    }
    const SoundTable& table = LoadTable(folder);
    // The first entry whose prefix fits wins, so table order matters.
    for (const InstrumentNotes& in : table.instruments) {
        auto key = KeyAfter(name, in.prefix);
        if (!key) continue;
        auto clip = AudioClip::Create(name, static_cast<int64_t>(in.seconds * Synthesizer::kFrequency), 2,
                                      Synthesizer::kFrequency);
        // Copies the entry, since the render may run after Clear has dropped the table.
        clip->SetRenderer([in, k = *key] {
            return Synthesizer::RenderNote(in.program, k, in.velocity, in.held, in.seconds);
        });
        return clip;
    }
    auto it = table.sounds.find(name);
    if (it == table.sounds.end()) return nullptr;
    const SoundRecipe& recipe = it->second;
    if (!recipe.systemSound.empty())
        if (auto clip = SystemSound(name, recipe.systemSound)) return clip;
    // The seed comes from the name, so a clip's noise repeats within a run and differs between
    // names.
    std::vector<float> samples =
        SynthesizeEffect(recipe, kEffectFrequency, static_cast<uint32_t>(std::hash<std::string>{}(name)));
    auto clip = AudioClip::Create(name, static_cast<int64_t>(samples.size()), 1, kEffectFrequency);
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace eng
