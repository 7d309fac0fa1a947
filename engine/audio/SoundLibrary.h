#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace engine {

class ContentLoader;
struct ContentReport;

/// One playable sound: its clip variants (one is picked per play). Loudness is baked into the samples.
struct SoundDefinition {
    std::string id;
    bool loop = false;  ///< made to repeat seamlessly (the caller still sets the source to loop)
    std::vector<AudioClipPtr> clips;
};

/// The parameters of `content/sounds.json` once checked, before anything is rendered.
struct SoundBook {
    struct Sound {
        std::string id;
        bool loop = false;
        std::vector<std::vector<ToneParams>> variants;  ///< each variant is a list of layers
    };
    struct Music {
        std::string id;
        PatternParams pattern;
    };
    std::vector<Sound> sounds;  ///< in authored order
    std::vector<Music> music;   ///< in authored order
};

/// The game's sounds and music, synthesised from `content/sounds.json`. The file's form:
///
///     { "sounds": { "<Id>": Sound, ... }, "music": { "<Id>": Pattern, ... } }
///     Sound   = { "loop": bool, "variants": [Patch, ...] } or a Patch (which may carry "loop" as well)
///     Patch   = { "layers": [Tone, ...] } or a Tone
///     Tone    = { "wave": "sine"|"square"|"triangle"|"saw"|"noise",
///                 "frequency": Hz or { "start": Hz, "end": Hz }, "sweep": "exponential"|"linear",
///                 "envelope": { "attack": s, "decay": s, "sustain": 0..1, "release": s, "duration": s },
///                 "noise": 0..1, "vibrato": { "depth": semitones, "rate": Hz },
///                 "tremolo": { "depth": 0..1, "rate": Hz }, "duty": 0..1,
///                 "lowpass": Hz, "volume": 0..1, "delay": s, "seed": n }
///     Pattern = { "tempo": bpm, "stepsPerBeat": n, "volume": 0..1,
///                 "tracks": [{ "instrument": Tone without duration or delay, "notes": "C4 - E4 . x |" }] }
///
/// In notes, a note name starts a note, "x" plays the instrument's own frequency, "-" holds the note before,
/// "." is a rest and "|" (a bar line) is ignored. A looping sound uses only the duration of its envelopes
/// (see `Synth::Layers`). The file is read with a `ContentReader`, like every content file: unknown keys are
/// warnings ("<file>: <key path> is not a known key"), and a fault is one problem, never a cascade.
class SoundLibrary {
public:
    /// Checks a parsed document; problems and warnings go to `report`. The book holds whatever was valid.
    static SoundBook Parse(const nlohmann::ordered_json& document, std::string_view file, ContentReport& report);
    /// As above, with the problems appended as "<file>: <key path> <what is wrong>" (warnings are dropped).
    static SoundBook Parse(const nlohmann::ordered_json& document, std::string_view file,
                           std::vector<std::string>& problems);
    /// As `Parse`, from JSON text (a syntax error is one problem).
    static SoundBook ParseText(std::string_view text, std::string_view file, std::vector<std::string>& problems);
    /// Reads and checks `relative` (usually "sounds.json") through the content loader: the file is parsed
    /// once, under the loader's limits, and every problem goes to the loader's report.
    static SoundBook Parse(ContentLoader& loader, std::string_view relative = "sounds.json");
    /// As `Parse(loader)`, then renders the book; empty when the file had any problem.
    static SoundLibrary Load(ContentLoader& loader, std::string_view relative = "sounds.json");
    /// One problem per identifier in `ids` that has no sound in the book ("<file>: sounds.<Id> is missing
    /// (... plays it)"), so a deleted definition cannot turn a sound the game plays into silence.
    static void CheckIdentifiers(const SoundBook& book, const std::vector<std::string>& ids, std::string_view file,
                                 std::vector<std::string>& problems);
    /// Every sound and piece of music of a book, as clips rendered on demand (see AudioClip).
    static SoundLibrary Build(const SoundBook& book);
    /// Reads and checks a sounds file without rendering anything (`--check-content`). True without problems.
    static bool Check(const std::filesystem::path& path, std::string_view file, std::vector<std::string>& problems);
    /// Reads, checks and renders a sounds file. `file` is the name problems are reported under (usually
    /// "content/sounds.json"). With any problem nothing is rendered and the library is empty. Never throws.
    static SoundLibrary Load(const std::filesystem::path& path, std::string_view file,
                             std::vector<std::string>& problems);

    const std::vector<SoundDefinition>& Sounds() const { return m_Sounds; }
    const std::vector<SoundDefinition>& Music() const { return m_Music; }
    /// The sound with this identifier, or null.
    const SoundDefinition* FindSound(std::string_view id) const;
    /// The music clip with this identifier, or empty.
    AudioClipPtr FindMusic(std::string_view id) const;
    /// Every clip, the music first (what a player hears first, and the longest to render).
    std::vector<AudioClipPtr> AllClips() const;

private:
    std::vector<SoundDefinition> m_Sounds;
    std::vector<SoundDefinition> m_Music;
};

}  // namespace engine
