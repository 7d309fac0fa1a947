/*
 * Turns a JSON sound document into sounds and music ready to be played. The parse functions in the
 * first unnamed namespace walk the document with content readers and fill a plain SoundBook; they
 * note what is wrong and carry on, so one run can report several mistakes. Build then turns a book
 * into a library of clips that synthesise their samples later. The parsers themselves do not
 * refuse a faulty book: both Load functions do, by looking at the problems before they call Build,
 * and give an empty library instead. The lookups at the end search the finished library by id.
 */
#include "engine/audio/SoundLibrary.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Stream formatting keeps messages short: 0.25 becomes "0.25" and 2 becomes "2", where
// std::to_string would write "2.000000".
std::string Format(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

using Range = ContentRange;

/// `instrument`: a music track's tone, which has neither a duration nor a delay of its own.
ToneParams ParseTone(ContentReader& tone, bool instrument) {
    // Starts from the defaults of ToneParams, and those are what the caller gets for a value that
    // is not an object; the noted problem is the only sign of it.
    ToneParams params;
    if (!tone.IsObject()) {
        tone.Problem("is not an object");
        return params;
    }
    // The position of the name in this list is cast straight to Wave, so the list has to follow
    // the order of the enumerators. The sweep below likewise compares with position 0.
    params.wave = static_cast<Wave>(tone.Enum("wave", {"sine", "square", "triangle", "saw", "noise"}, 0));
    params.exponentialSweep = tone.Enum("sweep", {"exponential", "linear"}, 0, true) == 0;

    const Range audible = Range::Between(1.0, 20000.0);
    // A frequency comes in three shapes: left out, one number, or an object with a start and an
    // end. Leaving it out is an error for a sound, but not for an instrument, whose pitch comes
    // from the notes; its startFrequency then stays at the default, and that is what an "x" step
    // plays.
    if (!tone.Has("frequency")) {
        tone.Accept("frequency");
        if (!instrument) tone.ProblemAt("frequency", "is missing (expected Hz or { \"start\", \"end\" })");
    } else if (tone.json()["frequency"].is_number()) {
        // One number sets both ends, so 440 gives a sweep from 440 to 440, a steady pitch.
        params.startFrequency = params.endFrequency = tone.Float("frequency", 440.0f, audible);
    } else {
        ContentReader sweep = tone.Object("frequency");
        if (sweep.IsObject()) {
            params.startFrequency = sweep.Float("start", 440.0f, audible);
            // The end falls back to the start just read, so the start must be read first: {
            // "start": 300 } stays at 300 Hz.
            params.endFrequency = sweep.OptionalFloat("end", params.startFrequency, audible);
            sweep.WarnUnknownKeys();
        }
    }

    ContentReader envelope = tone.Object("envelope");
    if (envelope.IsObject()) {
        // Each optional field passes its present value as the fallback, which leaves the defaults
        // in Envelope as the one place that defines them.
        Envelope& e = params.envelope;
        const Range seconds = Range::Between(0.0, 10.0);
        e.attack = envelope.OptionalFloat("attack", e.attack, seconds);
        e.decay = envelope.OptionalFloat("decay", e.decay, seconds);
        e.sustain = envelope.OptionalFloat("sustain", e.sustain, Range::Between(0.0, 1.0));
        e.release = envelope.OptionalFloat("release", e.release, seconds);
        if (!instrument) {
            e.duration = envelope.Float("duration", e.duration, Range::Between(0.001, 30.0));
            // The release has to fit inside the duration; equal lengths pass. A release of 0.3
            // with a duration of 0.2 is reported as "0.3 s > 0.2 s". This needs both values, so it
            // follows the two reads.
            if (e.release > e.duration)
                envelope.ProblemAt("release", "is longer than the duration (" + Format(e.release) + " s > " +
                                                  Format(e.duration) + " s)");
        }
        envelope.WarnUnknownKeys();
    }

    params.noise = tone.OptionalFloat("noise", 0.0f, Range::Between(0.0, 1.0));
    ContentReader vibrato = tone.Object("vibrato", true);
    if (vibrato.IsObject()) {
        params.vibratoDepth = vibrato.Float("depth", 0.0f, Range::Between(0.0, 12.0));
        params.vibratoRate = vibrato.Float("rate", 0.0f, Range::Between(0.0, 50.0));
        vibrato.WarnUnknownKeys();
    }
    ContentReader tremolo = tone.Object("tremolo", true);
    if (tremolo.IsObject()) {
        params.tremoloDepth = tremolo.Float("depth", 0.0f, Range::Between(0.0, 1.0));
        params.tremoloRate = tremolo.Float("rate", 0.0f, Range::Between(0.0, 50.0));
        tremolo.WarnUnknownKeys();
    }
    params.duty = tone.OptionalFloat("duty", 0.5f, Range::Between(0.05, 0.95));
    params.lowpass = tone.OptionalFloat("lowpass", 0.0f, Range::Between(0.0, 20000.0));
    params.volume = tone.OptionalFloat("volume", 1.0f, Range::Between(0.0, 1.0));
    if (!instrument) params.delay = tone.OptionalFloat("delay", 0.0f, Range::Between(0.0, 10.0));
    // The lower bound of 0 matters for the cast: a negative int would wrap round to a huge
    // unsigned seed.
    params.seed = static_cast<std::uint32_t>(tone.OptionalInt("seed", 1, Range::Between(0.0, 16777215.0)));
    tone.WarnUnknownKeys();
    return params;
}

/// A patch is a tone or a list of layers.
std::vector<ToneParams> ParsePatch(ContentReader& patch) {
    std::vector<ToneParams> layers;
    if (!patch.IsObject()) {
        patch.Problem("is not an object");
        return layers;
    }
    // Without "layers" the patch object is itself the tone, so the same reader goes on to
    // ParseTone, which also does the unknown-key check. Only the layered form has to do that check
    // here.
    if (!patch.Has("layers")) {
        layers.push_back(ParseTone(patch, false));
        return layers;
    }
    patch.Array("layers", [&](ContentReader& layer) { layers.push_back(ParseTone(layer, false)); }, 1);
    patch.WarnUnknownKeys();
    return layers;
}

SoundBook::Sound ParseSound(const std::string& id, ContentReader& sound) {
    SoundBook::Sound parsed;
    parsed.id = id;
    if (!sound.IsObject()) {
        sound.Problem("is not an object");
        return parsed;
    }
    // Read before the reader is handed on: in the short form the sound, its patch and its tone are
    // one object, and ParseTone ends by checking that object for unknown keys.
    parsed.loop = sound.OptionalBool("loop", false);
    if (!sound.Has("variants")) {
        parsed.variants.push_back(ParsePatch(sound));
        return parsed;
    }
    // An element that is not an object still adds a variant, one with an empty list of layers,
    // besides its noted problem.
    sound.Array("variants", [&](ContentReader& variant) { parsed.variants.push_back(ParsePatch(variant)); }, 1);
    sound.WarnUnknownKeys();
    return parsed;
}

// Splits the text at white space and makes one step of each token except "|". "C4 - | . x" gives
// four steps: a note, a hold, a rest and a note at ownFrequency.
std::vector<PatternTrack::Step> ParseNotes(ContentReader& track, float ownFrequency) {
    std::vector<PatternTrack::Step> steps;
    if (!track.Has("notes")) {
        track.Accept("notes");
        track.ProblemAt("notes", "is missing (expected a text of steps)");
        return steps;
    }
    std::istringstream tokens(track.String("notes", "", true));
    std::string token;
    while (tokens >> token) {
        // Bar lines are for the reader's eye and take no step, but they need white space around
        // them: "C4|E4" is a single token and would be looked up as a note name.
        if (token == "|") continue;
        PatternTrack::Step step;
        if (token == ".") {
            step.kind = PatternTrack::Step::Kind::Rest;
        } else if (token == "-") {
            // Tests the steps so far, not the tokens, so a leading "|" does not excuse a hold. A
            // rest before it does: ". -" is accepted.
            if (steps.empty())
                track.ProblemAt("notes", "step 1 \"-\" holds no note (the first step must be a note or a rest)");
            step.kind = PatternTrack::Step::Kind::Hold;
        } else if (token == "x") {
            step.kind = PatternTrack::Step::Kind::Note;
            step.frequency = ownFrequency;
        } else {
            step.kind = PatternTrack::Step::Kind::Note;
            step.frequency = Synth::NoteFrequency(token);
            // A frequency of 0 marks a name that is no note. Step numbers start at 1 and skip bar
            // lines, so a bad name after "C4 |" is step 2.
            if (step.frequency == 0.0f)
                track.ProblemAt("notes", "step " + std::to_string(steps.size() + 1) + " \"" + token +
                                             "\" is not a note (like C4, F#3, Bb2), \"x\", \"-\", \".\" or \"|\"");
        }
        // Faulty steps are added too, which keeps the numbers in later messages and the track's
        // length right.
        steps.push_back(step);
    }
    // Limited to real text, so that a value of another type is not also told that it has no steps.
    if (steps.empty() && track.json()["notes"].is_string()) track.ProblemAt("notes", "has no steps");
    return steps;
}

SoundBook::Music ParseMusic(const std::string& id, ContentReader& music) {
    SoundBook::Music parsed;
    parsed.id = id;
    if (!music.IsObject()) {
        music.Problem("is not an object");
        return parsed;
    }
    PatternParams& pattern = parsed.pattern;
    pattern.tempo = music.Float("tempo", 120.0f, Range::Between(20.0, 400.0));
    pattern.stepsPerBeat = music.OptionalInt("stepsPerBeat", 4, Range::Between(1.0, 16.0));
    pattern.volume = music.OptionalFloat("volume", 1.0f, Range::Between(0.0, 1.0));
    // Keeps a reader for each track, at the same index as in pattern.tracks, because the length
    // check has to wait until the longest track is known and must still report at the right track.
    std::vector<ContentReader> trackReaders;
    music.Array(
        "tracks",
        [&](ContentReader& track) {
            PatternTrack parsedTrack;
            trackReaders.push_back(track);
            if (!track.IsObject()) {
                track.Problem("is not an object");
            } else {
                ContentReader instrument = track.Object("instrument");
                if (instrument.IsObject()) parsedTrack.instrument = ParseTone(instrument, true);
                // Comes after the instrument, whose start frequency the "x" steps take over.
                parsedTrack.steps = ParseNotes(track, parsedTrack.instrument.startFrequency);
                track.WarnUnknownKeys();
            }
            // Added even when the track was not an object; otherwise the indices of trackReaders
            // and pattern.tracks would no longer match.
            pattern.tracks.push_back(std::move(parsedTrack));
        },
        1);
    music.WarnUnknownKeys();
    std::size_t longest = 0;
    for (const PatternTrack& track : pattern.tracks) longest = std::max(longest, track.steps.size());
    for (std::size_t i = 0; i < pattern.tracks.size(); ++i) {
        const std::size_t steps = pattern.tracks[i].steps.size();
        // A shorter track has to fit into the longest a whole number of times. With 16 steps as
        // the longest, 8 or 4 pass, while 6 is reported, since 16 % 6 leaves 4. Tracks without
        // steps are skipped, which also avoids a division by zero.
        if (steps > 0 && longest % steps != 0)
            trackReaders[i].ProblemAt("notes", "has " + std::to_string(steps) + " steps, which does not divide the longest track's " +
                                        std::to_string(longest));
    }
    // Steps divided by steps per minute, times 60: 64 steps at tempo 120 with 4 steps per beat
    // last 64 * 60 / 480 = 8 s. At that speed 960 steps reach exactly 120 s, which is still
    // allowed.
    const double seconds = static_cast<double>(longest) * 60.0 / (pattern.tempo * pattern.stepsPerBeat);
    if (seconds > 120.0) music.Problem("lasts " + Format(static_cast<float>(seconds)) + " s; a loop may last 120 s at most");
    return parsed;
}

SoundBook ParseDocument(ContentReader& root) {
    SoundBook book;
    if (!root.IsObject()) {
        root.Problem("is not an object");
        return book;
    }
    ContentReader sounds = root.Object("sounds");
    if (sounds.IsObject())
        sounds.Members([&](const std::string& id, ContentReader& sound) { book.sounds.push_back(ParseSound(id, sound)); });
    ContentReader music = root.Object("music", true);
    if (music.IsObject())
        music.Members([&](const std::string& id, ContentReader& piece) { book.music.push_back(ParseMusic(id, piece)); });
    root.WarnUnknownKeys();
    return book;
}

}  // namespace

SoundBook SoundLibrary::Parse(const Json& document, std::string_view file, ContentReport& report) {
    ContentReader root(&document, std::string(file), "", &report);
    return ParseDocument(root);
}

// Collects into a report of its own and appends only its problems, so entries already in the
// caller's list stay in place.
SoundBook SoundLibrary::Parse(const Json& document, std::string_view file, std::vector<std::string>& problems) {
    ContentReport report;
    SoundBook book = Parse(document, file, report);
    problems.insert(problems.end(), report.problems.begin(), report.problems.end());
    return book;
}

// Text that is not valid JSON ends here with a single problem and an empty book; the content
// checks run only on a document that parsed.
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
    return Parse(*document, loader.Shown(relative), loader.report());
}

SoundLibrary SoundLibrary::Load(ContentLoader& loader, std::string_view relative) {
    // The loader's report may already hold problems from other content, so only growth counts: 3
    // before and 3 after builds the library, 3 before and 4 after gives an empty one.
    const std::size_t before = loader.report().problems.size();
    const SoundBook book = Parse(loader, relative);
    return loader.report().problems.size() == before ? Build(book) : SoundLibrary{};
}

// Looks at the sounds only, not at the music, and adds one problem for each id in the list that
// the book lacks.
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

// Does not check the book again; callers pass one that was read without problems.
SoundLibrary SoundLibrary::Build(const SoundBook& book) {
    // Nothing is rendered here: each clip knows its length at once and makes its samples when first heard
    // (or ahead of that, on the audio system's renderer once a device plays), so a start-up, and a silent
    // headless run altogether, synthesise nothing.
    SoundLibrary library;
    for (const SoundBook::Sound& sound : book.sounds) {
        SoundDefinition definition{sound.id, sound.loop, {}};
        for (std::size_t i = 0; i < sound.variants.size(); ++i) {
            // A single variant keeps the plain id; several are numbered from 1, such as "step#1"
            // and "step#2".
            const std::string name = sound.variants.size() == 1 ? sound.id : sound.id + "#" + std::to_string(i + 1);
            const std::vector<ToneParams>& layers = sound.variants[i];
            // The layers are captured by copy, since the maker may run long after the book is
            // gone: in both Load functions the book is a local.
            definition.clips.push_back(MakeLazyAudioClip(name, Synth::LayersFrames(layers), [layers, loop = sound.loop] {
                return Synth::LayerSamples(layers, loop);
            }));
        }
        library.m_Sounds.push_back(std::move(definition));
    }
    for (const SoundBook::Music& music : book.music) {
        const PatternParams& pattern = music.pattern;
        // Music is stored as a sound that loops and has exactly one clip, which FindMusic relies
        // on.
        library.m_Music.push_back({music.id, true,
                                   {MakeLazyAudioClip(music.id, Synth::PatternFrames(pattern),
                                                      [pattern] { return Synth::PatternSamples(pattern); })}});
    }
    return library;
}

// Lists the music clips before those of the sounds, with the variants of a sound next to each
// other.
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
    // A loader of its own starts with an empty report, so any problem found below belongs to this
    // read.
    ContentLoader loader(path.parent_path());
    const Json* document = loader.File(path, std::string(file));
    SoundBook book;
    if (document) {
        book = SoundLibrary::Parse(*document, file, loader.report());
    }
    // Warnings are logged even if the book is then refused; they do not cause the refusal, only
    // problems do.
    loader.LogWarnings();
    const std::vector<std::string>& found = loader.report().problems;
    problems.insert(problems.end(), found.begin(), found.end());
    if (!found.empty()) {
        return std::nullopt;
    }
    return book;
}

}  // namespace

// Runs the same reading as Load but stops before Build, so a file can be checked without making
// clips.
bool SoundLibrary::Check(const std::filesystem::path& path, std::string_view file,
                         std::vector<std::string>& problems) {
    return ReadBook(path, file, problems).has_value();
}

SoundLibrary SoundLibrary::Load(const std::filesystem::path& path, std::string_view file,
                                std::vector<std::string>& problems) {
    const std::optional<SoundBook> book = ReadBook(path, file, problems);
    return book ? Build(*book) : SoundLibrary{};
}

// The pointer leads into the library's own list, so it must not outlive the library. Ids are
// compared exactly, the first match wins, and an unknown id gives null.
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
            // front() needs at least one clip, which Build provides for every piece of music. An
            // unknown id falls through to an empty AudioClipPtr.
            return music.clips.front();
        }
    }
    return {};
}

}  // namespace engine
