#include "engine/audio/SoundLibrary.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

std::string Format(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

/// Walks a document and writes down what is wrong, with the key path of each problem.
class Checker {
public:
    Checker(std::string_view file, std::vector<std::string>& problems) : m_File(file), m_Problems(problems) {}

    void Problem(const std::string& path, const std::string& what) {
        m_Problems.push_back(m_File + ": " + (path.empty() ? what : path + " " + what));
    }

    static std::string Key(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
    static std::string Index(const std::string& path, std::size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

    bool IsObject(const Json& value, const std::string& path) {
        if (value.is_object()) {
            return true;
        }
        Problem(path, "must be an object");
        return false;
    }

    void OnlyKeys(const Json& object, const std::string& path, std::vector<std::string_view> known,
                  bool allowLoop = false) {
        if (allowLoop) {
            known.push_back("loop");
        }
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
                std::string list;
                for (const std::string_view key : known) {
                    list += (list.empty() ? "" : ", ") + std::string(key);
                }
                Problem(Key(path, it.key()), "is not a known key (known: " + list + ")");
            }
        }
    }

    /// A number in [min, max]: `fallback` when absent and not required.
    float Number(const Json& object, const std::string& path, std::string_view key, float fallback, float min,
                 float max, bool required = false) {
        const std::string at = Key(path, key);
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) {
                Problem(at, "is missing");
            }
            return fallback;
        }
        if (!it->is_number()) {
            Problem(at, "must be a number");
            return fallback;
        }
        const double value = it->get<double>();
        if (!(value >= min && value <= max)) {
            Problem(at, "must be between " + Format(min) + " and " + Format(max) + " (is " +
                            Format(static_cast<float>(value)) + ")");
            return fallback;
        }
        return static_cast<float>(value);
    }

    /// One of `choices`, as its index; `fallback` when absent.
    int Choice(const Json& object, const std::string& path, std::string_view key,
               std::initializer_list<std::string_view> choices, int fallback, bool required = false) {
        const std::string at = Key(path, key);
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) {
                Problem(at, "is missing");
            }
            return fallback;
        }
        if (it->is_string()) {
            const auto& text = it->get_ref<const std::string&>();
            const auto found = std::find(choices.begin(), choices.end(), text);
            if (found != choices.end()) {
                return static_cast<int>(std::distance(choices.begin(), found));
            }
        }
        std::string list;
        for (const std::string_view choice : choices) {
            list += (list.empty() ? "\"" : ", \"") + std::string(choice) + "\"";
        }
        Problem(at, "must be one of " + list);
        return fallback;
    }

private:
    std::string m_File;
    std::vector<std::string>& m_Problems;
};

/// `topLevel`: the tone is the whole sound, so it may carry the sound's "loop" key.
ToneParams ParseTone(Checker& check, const Json& object, const std::string& path, bool instrument,
                     bool topLevel = false) {
    ToneParams tone;
    if (!check.IsObject(object, path)) {
        return tone;
    }
    std::vector<std::string_view> known = {"wave",    "frequency", "sweep", "envelope", "noise", "vibrato",
                                           "tremolo", "duty",      "lowpass", "volume", "seed"};
    if (!instrument) {
        known.push_back("delay");
    }
    check.OnlyKeys(object, path, known, topLevel);
    tone.wave = static_cast<Wave>(
        check.Choice(object, path, "wave", {"sine", "square", "triangle", "saw", "noise"}, 0, true));
    tone.exponentialSweep = check.Choice(object, path, "sweep", {"exponential", "linear"}, 0) == 0;

    const std::string frequencyPath = Checker::Key(path, "frequency");
    const auto frequency = object.find("frequency");
    if (frequency == object.end()) {
        if (!instrument) {
            check.Problem(frequencyPath, "is missing");
        }
    } else if (frequency->is_number()) {
        tone.startFrequency = tone.endFrequency = check.Number(object, path, "frequency", 440.0f, 1.0f, 20000.0f);
    } else if (check.IsObject(*frequency, frequencyPath)) {
        check.OnlyKeys(*frequency, frequencyPath, {"start", "end"});
        tone.startFrequency = check.Number(*frequency, frequencyPath, "start", 440.0f, 1.0f, 20000.0f, true);
        tone.endFrequency = check.Number(*frequency, frequencyPath, "end", tone.startFrequency, 1.0f, 20000.0f);
    }

    const std::string envelopePath = Checker::Key(path, "envelope");
    const auto envelope = object.find("envelope");
    if (envelope == object.end()) {
        check.Problem(envelopePath, "is missing");
    } else if (check.IsObject(*envelope, envelopePath)) {
        Envelope& e = tone.envelope;
        if (instrument) {
            check.OnlyKeys(*envelope, envelopePath, {"attack", "decay", "sustain", "release"});
        } else {
            check.OnlyKeys(*envelope, envelopePath, {"attack", "decay", "sustain", "release", "duration"});
        }
        e.attack = check.Number(*envelope, envelopePath, "attack", e.attack, 0.0f, 10.0f);
        e.decay = check.Number(*envelope, envelopePath, "decay", e.decay, 0.0f, 10.0f);
        e.sustain = check.Number(*envelope, envelopePath, "sustain", e.sustain, 0.0f, 1.0f);
        e.release = check.Number(*envelope, envelopePath, "release", e.release, 0.0f, 10.0f);
        if (!instrument) {
            e.duration = check.Number(*envelope, envelopePath, "duration", e.duration, 0.001f, 30.0f, true);
            if (e.release > e.duration) {
                check.Problem(Checker::Key(envelopePath, "release"),
                              "is longer than the duration (" + Format(e.release) + " s > " + Format(e.duration) +
                                  " s)");
            }
        }
    }

    tone.noise = check.Number(object, path, "noise", 0.0f, 0.0f, 1.0f);
    const std::string vibratoPath = Checker::Key(path, "vibrato");
    const auto vibrato = object.find("vibrato");
    if (vibrato != object.end() && check.IsObject(*vibrato, vibratoPath)) {
        check.OnlyKeys(*vibrato, vibratoPath, {"depth", "rate"});
        tone.vibratoDepth = check.Number(*vibrato, vibratoPath, "depth", 0.0f, 0.0f, 12.0f, true);
        tone.vibratoRate = check.Number(*vibrato, vibratoPath, "rate", 0.0f, 0.0f, 50.0f, true);
    }
    const std::string tremoloPath = Checker::Key(path, "tremolo");
    const auto tremolo = object.find("tremolo");
    if (tremolo != object.end() && check.IsObject(*tremolo, tremoloPath)) {
        check.OnlyKeys(*tremolo, tremoloPath, {"depth", "rate"});
        tone.tremoloDepth = check.Number(*tremolo, tremoloPath, "depth", 0.0f, 0.0f, 1.0f, true);
        tone.tremoloRate = check.Number(*tremolo, tremoloPath, "rate", 0.0f, 0.0f, 50.0f, true);
    }
    tone.duty = check.Number(object, path, "duty", 0.5f, 0.05f, 0.95f);
    tone.lowpass = check.Number(object, path, "lowpass", 0.0f, 0.0f, 20000.0f);
    tone.volume = check.Number(object, path, "volume", 1.0f, 0.0f, 1.0f);
    if (!instrument) {
        tone.delay = check.Number(object, path, "delay", 0.0f, 0.0f, 10.0f);
    }
    tone.seed = static_cast<std::uint32_t>(check.Number(object, path, "seed", 1.0f, 0.0f, 16777215.0f));
    return tone;
}

/// A patch is a tone or a list of layers.
std::vector<ToneParams> ParsePatch(Checker& check, const Json& object, const std::string& path,
                                   bool topLevel = false) {
    std::vector<ToneParams> layers;
    if (!check.IsObject(object, path)) {
        return layers;
    }
    const auto list = object.find("layers");
    if (list == object.end()) {
        layers.push_back(ParseTone(check, object, path, false, topLevel));
        return layers;
    }
    check.OnlyKeys(object, path, {"layers"}, topLevel);
    const std::string layersPath = Checker::Key(path, "layers");
    if (!list->is_array() || list->empty()) {
        check.Problem(layersPath, "must be a non-empty list of tones");
        return layers;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        layers.push_back(ParseTone(check, (*list)[i], Checker::Index(layersPath, i), false));
    }
    return layers;
}

SoundBook::Sound ParseSound(Checker& check, const std::string& id, const Json& object, const std::string& path) {
    SoundBook::Sound sound;
    sound.id = id;
    if (!check.IsObject(object, path)) {
        return sound;
    }
    const auto loop = object.find("loop");
    if (loop != object.end()) {
        if (loop->is_boolean()) {
            sound.loop = loop->get<bool>();
        } else {
            check.Problem(Checker::Key(path, "loop"), "must be true or false");
        }
    }
    const auto variants = object.find("variants");
    if (variants == object.end()) {
        sound.variants.push_back(ParsePatch(check, object, path, true));
        return sound;
    }
    check.OnlyKeys(object, path, {"variants"}, true);
    const std::string variantsPath = Checker::Key(path, "variants");
    if (!variants->is_array() || variants->empty()) {
        check.Problem(variantsPath, "must be a non-empty list of patches");
        return sound;
    }
    for (std::size_t i = 0; i < variants->size(); ++i) {
        sound.variants.push_back(ParsePatch(check, (*variants)[i], Checker::Index(variantsPath, i)));
    }
    return sound;
}

std::vector<PatternTrack::Step> ParseNotes(Checker& check, const Json& object, const std::string& path,
                                           float ownFrequency) {
    std::vector<PatternTrack::Step> steps;
    const std::string notesPath = Checker::Key(path, "notes");
    const auto notes = object.find("notes");
    if (notes == object.end()) {
        check.Problem(notesPath, "is missing");
        return steps;
    }
    if (!notes->is_string()) {
        check.Problem(notesPath, "must be a string of steps");
        return steps;
    }
    std::istringstream tokens(notes->get<std::string>());
    std::string token;
    while (tokens >> token) {
        if (token == "|") {
            continue;
        }
        PatternTrack::Step step;
        if (token == ".") {
            step.kind = PatternTrack::Step::Kind::Rest;
        } else if (token == "-") {
            if (steps.empty()) {
                check.Problem(notesPath, "step 1 \"-\" holds no note (the first step must be a note or a rest)");
            }
            step.kind = PatternTrack::Step::Kind::Hold;
        } else if (token == "x") {
            step.kind = PatternTrack::Step::Kind::Note;
            step.frequency = ownFrequency;
        } else {
            step.kind = PatternTrack::Step::Kind::Note;
            step.frequency = Synth::NoteFrequency(token);
            if (step.frequency == 0.0f) {
                check.Problem(notesPath, "step " + std::to_string(steps.size() + 1) + " \"" + token +
                                             "\" is not a note (like C4, F#3, Bb2), \"x\", \"-\", \".\" or \"|\"");
            }
        }
        steps.push_back(step);
    }
    if (steps.empty()) {
        check.Problem(notesPath, "has no steps");
    }
    return steps;
}

SoundBook::Music ParseMusic(Checker& check, const std::string& id, const Json& object, const std::string& path) {
    SoundBook::Music music;
    music.id = id;
    if (!check.IsObject(object, path)) {
        return music;
    }
    check.OnlyKeys(object, path, {"tempo", "stepsPerBeat", "volume", "tracks"});
    PatternParams& pattern = music.pattern;
    pattern.tempo = check.Number(object, path, "tempo", 120.0f, 20.0f, 400.0f, true);
    const float stepsPerBeat = check.Number(object, path, "stepsPerBeat", 4.0f, 1.0f, 16.0f);
    pattern.stepsPerBeat = static_cast<int>(stepsPerBeat);
    if (static_cast<float>(pattern.stepsPerBeat) != stepsPerBeat) {
        check.Problem(Checker::Key(path, "stepsPerBeat"), "must be a whole number");
    }
    pattern.volume = check.Number(object, path, "volume", 1.0f, 0.0f, 1.0f);

    const std::string tracksPath = Checker::Key(path, "tracks");
    const auto tracks = object.find("tracks");
    if (tracks == object.end() || !tracks->is_array() || tracks->empty()) {
        check.Problem(tracksPath, tracks == object.end() ? "is missing" : "must be a non-empty list of tracks");
        return music;
    }
    for (std::size_t i = 0; i < tracks->size(); ++i) {
        const std::string trackPath = Checker::Index(tracksPath, i);
        const Json& track = (*tracks)[i];
        PatternTrack parsed;
        if (check.IsObject(track, trackPath)) {
            check.OnlyKeys(track, trackPath, {"instrument", "notes"});
            const auto instrument = track.find("instrument");
            if (instrument == track.end()) {
                check.Problem(Checker::Key(trackPath, "instrument"), "is missing");
            } else {
                parsed.instrument = ParseTone(check, *instrument, Checker::Key(trackPath, "instrument"), true);
            }
            parsed.steps = ParseNotes(check, track, trackPath, parsed.instrument.startFrequency);
        }
        pattern.tracks.push_back(std::move(parsed));
    }
    std::size_t longest = 0;
    for (const PatternTrack& track : pattern.tracks) {
        longest = std::max(longest, track.steps.size());
    }
    for (std::size_t i = 0; i < pattern.tracks.size(); ++i) {
        const std::size_t steps = pattern.tracks[i].steps.size();
        if (steps > 0 && longest % steps != 0) {
            check.Problem(Checker::Key(Checker::Index(tracksPath, i), "notes"),
                          "has " + std::to_string(steps) + " steps, which does not divide the longest track's " +
                              std::to_string(longest));
        }
    }
    const double seconds = static_cast<double>(longest) * 60.0 / (pattern.tempo * pattern.stepsPerBeat);
    if (seconds > 120.0) {
        check.Problem(path, "lasts " + Format(static_cast<float>(seconds)) + " s; a loop may last 120 s at most");
    }
    return music;
}

}  // namespace

SoundBook SoundLibrary::Parse(const Json& document, std::string_view file, std::vector<std::string>& problems) {
    Checker check(file, problems);
    SoundBook book;
    if (!check.IsObject(document, "")) {
        return book;
    }
    check.OnlyKeys(document, "", {"sounds", "music"});
    const auto sounds = document.find("sounds");
    if (sounds == document.end()) {
        check.Problem("sounds", "is missing");
    } else if (check.IsObject(*sounds, "sounds")) {
        for (auto it = sounds->begin(); it != sounds->end(); ++it) {
            book.sounds.push_back(ParseSound(check, it.key(), it.value(), Checker::Key("sounds", it.key())));
        }
    }
    const auto music = document.find("music");
    if (music != document.end() && check.IsObject(*music, "music")) {
        for (auto it = music->begin(); it != music->end(); ++it) {
            book.music.push_back(ParseMusic(check, it.key(), it.value(), Checker::Key("music", it.key())));
        }
    }
    return book;
}

SoundBook SoundLibrary::ParseText(std::string_view text, std::string_view file, std::vector<std::string>& problems) {
    std::string error;
    const std::optional<Json> document = ParseJsonText(text, ContentLimits{}, error);
    if (!document) {
        problems.push_back(std::string(file) + ": " + error);
        return {};
    }
    return Parse(*document, file, problems);
}

SoundBook SoundLibrary::Parse(ContentLoader& loader, std::string_view relative) {
    const Json* document = loader.Document(relative);
    if (!document) {
        return {};
    }
    return Parse(*document, loader.Shown(relative), loader.report().problems);
}

SoundLibrary SoundLibrary::Load(ContentLoader& loader, std::string_view relative) {
    const std::size_t before = loader.report().problems.size();
    const SoundBook book = Parse(loader, relative);
    return loader.report().problems.size() == before ? Build(book) : SoundLibrary{};
}

void SoundLibrary::CheckIdentifiers(const SoundBook& book, const std::vector<std::string>& ids, std::string_view file,
                                    std::vector<std::string>& problems) {
    for (const std::string& id : ids) {
        const bool found = std::any_of(book.sounds.begin(), book.sounds.end(),
                                       [&](const SoundBook::Sound& sound) { return sound.id == id; });
        if (!found) {
            problems.push_back(std::string(file) + ": sounds." + id + " is missing (the game plays it)");
        }
    }
}

SoundLibrary SoundLibrary::Build(const SoundBook& book) {
    // Nothing is rendered here: each clip knows its length at once and makes its samples when first heard
    // (or ahead of that, on the audio system's renderer once a device plays), so a start-up, and a silent
    // headless run altogether, synthesise nothing.
    SoundLibrary library;
    for (const SoundBook::Sound& sound : book.sounds) {
        SoundDefinition definition{sound.id, sound.loop, {}};
        for (std::size_t i = 0; i < sound.variants.size(); ++i) {
            const std::string name = sound.variants.size() == 1 ? sound.id : sound.id + "#" + std::to_string(i + 1);
            const std::vector<ToneParams>& layers = sound.variants[i];
            definition.clips.push_back(MakeLazyAudioClip(name, Synth::LayersFrames(layers), [layers, loop = sound.loop] {
                return Synth::LayerSamples(layers, loop);
            }));
        }
        library.m_Sounds.push_back(std::move(definition));
    }
    for (const SoundBook::Music& music : book.music) {
        const PatternParams& pattern = music.pattern;
        library.m_Music.push_back({music.id, true,
                                   {MakeLazyAudioClip(music.id, Synth::PatternFrames(pattern),
                                                      [pattern] { return Synth::PatternSamples(pattern); })}});
    }
    return library;
}

std::vector<AudioClipPtr> SoundLibrary::AllClips() const {
    std::vector<AudioClipPtr> clips;
    for (const SoundDefinition& music : m_Music) clips.insert(clips.end(), music.clips.begin(), music.clips.end());
    for (const SoundDefinition& sound : m_Sounds) clips.insert(clips.end(), sound.clips.begin(), sound.clips.end());
    return clips;
}

namespace {

/// The book of a file, or nothing (with the problems written down) when it cannot be read or is wrong.
std::optional<SoundBook> ReadBook(const std::filesystem::path& path, std::string_view file,
                                  std::vector<std::string>& problems) {
    ContentLoader loader(path.parent_path());
    const Json* document = loader.File(path, std::string(file));
    SoundBook book;
    if (document) {
        book = SoundLibrary::Parse(*document, file, loader.report().problems);
    }
    const std::vector<std::string>& found = loader.report().problems;
    problems.insert(problems.end(), found.begin(), found.end());
    if (!found.empty()) {
        return std::nullopt;
    }
    return book;
}

}  // namespace

bool SoundLibrary::Check(const std::filesystem::path& path, std::string_view file,
                         std::vector<std::string>& problems) {
    return ReadBook(path, file, problems).has_value();
}

SoundLibrary SoundLibrary::Load(const std::filesystem::path& path, std::string_view file,
                                std::vector<std::string>& problems) {
    const std::optional<SoundBook> book = ReadBook(path, file, problems);
    return book ? Build(*book) : SoundLibrary{};
}

const SoundDefinition* SoundLibrary::FindSound(std::string_view id) const {
    for (const SoundDefinition& sound : m_Sounds) {
        if (sound.id == id) {
            return &sound;
        }
    }
    return nullptr;
}

AudioClipPtr SoundLibrary::FindMusic(std::string_view id) const {
    for (const SoundDefinition& music : m_Music) {
        if (music.id == id) {
            return music.clips.front();
        }
    }
    return {};
}

}  // namespace engine
