/*
 * Turns five JSON documents into one GameContent and refuses the whole result if anything in them
 * is wrong. Load runs the readers in dependency order: waves store addresses of patterns and
 * progression pools store addresses of waves, so each document must be read after the one it
 * refers to. Readers record a problem and carry on with a fallback, so one pass can report many
 * faults; Load then compares the loader's problem count with the count at its start. The flags
 * passed between readers keep a damaged document from causing follow-on reports in the next ones.
 */
#include "game/model/GameContent.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/tween/Ease.h"
#include "game/model/DifficultyScale.h"
#include "game/model/ModelSettings.h"

namespace {

using engine::ContentReader;
using Range = engine::ContentRange;

// ReadSprite casts the position of a name straight to engine::ShapeKind, so the order here must
// follow that enum. Inserting or moving a name without the same change there would silently read
// one shape as another.
const std::vector<std::string_view> SHAPE_NAMES = {"None",      "Rectangle", "RoundedRectangle", "Circle",
                                                   "Ring",      "RingSector", "Polygon",         "Triangle",
                                                   "Star",      "Heart",     "Diamond",          "Cross"};
// ReadWaves adds 1 to the position before casting to ColorGroup, so "Group_A" at position 0
// becomes value 1 and "Group_F" becomes 6.
const std::vector<std::string_view> GROUP_NAMES = {"Group_A", "Group_B", "Group_C", "Group_D", "Group_E", "Group_F"};
// Positions are cast to DifficultyScale unchanged, both for the pools and for the level shares, so
// the order must match that enum.
const std::vector<std::string_view> SCALE_NAMES = {"VERY_EASY", "EASY", "MEDIUM", "HARD", "VERY_HARD"};
// Positions are cast to TarvelFramework::Conditional unchanged; keep the order in step with that
// enum.
const std::vector<std::string_view> CONDITIONAL_NAMES = {"GREATER_THAN", "GREATER_THAN_OR_EQUAL", "LESS_THAN",
                                                         "LESS_THAN_OR_EQUAL", "EQUAL"};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

/// A document that could not be read was reported by the loader already; one that is not an object is
/// reported here.
bool RootIsObject(engine::ContentLoader& loader, const ContentReader& root, std::string_view file) {
    if (!loader.Document(file)) return false;
    if (!root.IsObject()) {
        root.Problem("is not an object");
        return false;
    }
    return true;
}

// Reads a size whose two components must both be above 0. An absent key yields `fallback` quietly,
// while a malformed or non-positive pair such as [2, 0] yields `fallback` and a problem, which
// makes Load return null.
engine::Vector2 ReadVector2(ContentReader& r, std::string_view key, engine::Vector2 fallback) {
    if (!r.Has(key)) return fallback;
    // The value is taken from the raw JSON below instead of through a typed read, so the key is
    // accepted by hand for the later WarnUnknownKeys. The Has test above keeps the lookup from
    // meeting an absent key.
    r.Accept(key);
    const auto& v = r.json()[std::string(key)];
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        engine::Vector2 out{v[0].get<float>(), v[1].get<float>()};
        if (out.x > 0 && out.y > 0) return out;
        r.ProblemAt(key, "must be two numbers above 0");
        return fallback;
    }
    r.ProblemAt(key, "is not a pair of numbers [x, y]");
    return fallback;
}

/// A shape as content writes it: {"kind": "Star", "sides": 5, "innerRatio": 0.45}. `required` refuses a
/// missing object and the empty shape "None" (a look that draws nothing).
engine::Sprite ReadSprite(ContentReader& parent, std::string_view key, bool required) {
    // The sprite's own defaults serve as fallbacks for most of the fields below, so changing them
    // in engine::Sprite changes what content with omitted keys looks like.
    engine::Sprite sprite;
    if (!parent.Has(key)) {
        if (required) parent.ProblemAt(key, "is missing (expected a shape)");
        // Set explicitly so that an absent optional look draws nothing, whatever kind a default
        // sprite has.
        sprite.kind = engine::ShapeKind::None;
        return sprite;
    }
    ContentReader r = parent.Object(key);
    if (!r.IsObject()) return sprite;
    sprite.kind = static_cast<engine::ShapeKind>(r.Enum("kind", SHAPE_NAMES, static_cast<int>(engine::ShapeKind::Circle)));
    if (required && sprite.kind == engine::ShapeKind::None) r.ProblemAt("kind", "is None; this look must draw a shape");
    sprite.size = ReadVector2(r, "size", sprite.size);
    // The centre is the pivot for authored shapes. It is set before the key is looked at, so it
    // also stands when the pair is malformed.
    sprite.pivot = engine::Vector2{0.5f, 0.5f};
    // Not read with ReadVector2, which refuses components of 0 or less: a pivot of [0, 1] is
    // accepted here.
    if (r.Has("pivot")) {
        r.Accept("pivot");
        const auto& p = r.json()["pivot"];
        if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
            sprite.pivot = {p[0].get<float>(), p[1].get<float>()};
        else
            r.ProblemAt("pivot", "is not a pair of numbers [x, y]");
    }
    sprite.innerRatio = r.OptionalFloat("innerRatio", sprite.innerRatio, Range::Between(0.0, 1.0));
    sprite.startAngle = r.OptionalFloat("startAngle", sprite.startAngle);
    sprite.sweepAngle = r.OptionalFloat("sweepAngle", sprite.sweepAngle, Range{0.0, 360.0, true});
    sprite.sides = r.OptionalInt("sides", sprite.sides, Range::Between(3, 64));
    sprite.cornerRadius = r.OptionalFloat("cornerRadius", sprite.cornerRadius, Range::AtLeast(0.0));
    // Comes after the last read, because a key counts as known only once it has been asked for or
    // accepted. A new field must be read above this call.
    r.WarnUnknownKeys();
    return sprite;
}

// White stands in whenever no colour can be parsed. Empty text skips the parser, so it does not
// get the "expected a colour" problem.
engine::Color ReadColor(ContentReader& r, std::string_view key) {
    engine::Color color = engine::Color::White();
    std::string text = r.String(key, "#FFFFFF");
    if (!text.empty() && !engine::Color::FromHex(text.c_str(), color))
        r.ProblemAt(key, "is " + Quoted(text) + ", expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return color;
}

// Shared by the palette entries and the blocked piece's look in the slot info. The icon is
// required in both; uniqueness of the name is left to the caller, since only the palette is a
// list.
GameSettings::ShieldType ReadShieldType(ContentReader& r) {
    GameSettings::ShieldType type;
    type.m_Name = r.String("m_Name");
    type.color = ReadColor(r, "color");
    type.icon = ReadSprite(r, "icon", true);
    r.WarnUnknownKeys();
    return type;
}

/// Names must be unique within a list so that waves and pools can refer to them.
void CheckUniqueName(ContentReader& r, const std::string& name, std::set<std::string, std::less<>>& seen) {
    // Unnamed entries are left out of the set; otherwise the second of them would be reported as a
    // duplicate of an empty name.
    if (name.empty()) return;
    // `insert` reports false in `second` when the name is already there, so the later of two equal
    // entries is the one that gets the problem.
    if (!seen.insert(name).second) r.ProblemAt("m_Name", "is " + Quoted(name) + ", which an earlier entry already uses");
}

// --- settings.json -----------------------------------------------------------------------------------------

void ReadFeedback(engine::ContentLoader& loader, ContentReader root, TarvelFramework::FeedbackDescriptors& out) {
    if (!root.Has("m_FeedbackDescriptors")) return;
    // The congratulation sounds are looked up by name when they play; a typo would only be silence.
    const auto* soundsDoc = loader.Document("sounds.json", true);
    // Null when the sounds document is unavailable, is not an object or has no "sounds" key. The
    // name check below is then skipped, so one missing document does not fault every entry that
    // names a sound.
    const nlohmann::ordered_json* sounds =
        soundsDoc && soundsDoc->is_object() && soundsDoc->contains("sounds") ? &(*soundsDoc)["sounds"] : nullptr;
    ContentReader table = root.Object("m_FeedbackDescriptors");
    table.Array("m_CongratsInfo", [&](ContentReader& info) {
        TarvelFramework::CongratsInfo entry;
        entry.m_Text = info.String("m_Text");
        entry.m_AudioID = info.OptionalString("m_AudioID", "");
        // An entry without a sound is allowed; only a name that is given has to exist in the sound
        // table.
        if (!entry.m_AudioID.empty() && sounds && sounds->is_object() && !sounds->contains(entry.m_AudioID))
            info.ProblemAt("m_AudioID", "names the sound " + Quoted(entry.m_AudioID) + ", which " +
                                            loader.Shown("sounds.json") + " does not define");
        info.Array(
            "m_Condionals",
            [&](ContentReader& c) {
                TarvelFramework::ConditionalItem item;
                item.m_Conditional = static_cast<TarvelFramework::Conditional>(c.Enum("m_Conditional", CONDITIONAL_NAMES));
                item.value = c.Int("value");
                c.WarnUnknownKeys();
                entry.m_Condionals.push_back(item);
            },
            0, true);
        info.WarnUnknownKeys();
        out.m_CongratsInfo.push_back(std::move(entry));
    });
    table.WarnUnknownKeys();
}

// Fills the settings, the score values and the piece looks. The palette and the progression also
// live in m_GameSettings but come from their own documents, read later into the same object.
void ReadSettings(engine::ContentLoader& loader, GameContent& content) {
    ContentReader root = loader.Root("settings.json");
    if (!RootIsObject(loader, root, "settings.json")) return;
    // Each optional read passes the field's present value as its fallback, so the defaults in the
    // struct stand for omitted keys: without "m_RainbowAP" the value stays 2.
    GameSettings& s = content.m_GameSettings;
    // A rainbow spawns at each multiple of m_RainbowAP; 0 would divide by zero at the first hit.
    s.m_RainbowAP = root.OptionalInt("m_RainbowAP", s.m_RainbowAP, Range::AtLeast(1));
    s.m_RainbowLifeTimeInSeconds =
        root.OptionalFloat("m_RainbowLifeTimeInSeconds", s.m_RainbowLifeTimeInSeconds, Range::Above(0.0));
    s.m_SlowDownPowerupSpeed =
        root.OptionalFloat("m_SlowDownPowerupSpeed", s.m_SlowDownPowerupSpeed, Range{0.0, 1.0, true});
    s.m_RainbowSpeed = root.OptionalFloat("m_RainbowSpeed", s.m_RainbowSpeed, Range::AtLeast(0.0));
    s.m_ContinueLivesValue = root.OptionalInt("m_ContinueLivesValue", s.m_ContinueLivesValue, Range::AtLeast(1));
    ReadFeedback(loader, root, s.m_FeedbackDescriptors);

    // The whole block may be left out, in which case ScoreData keeps its defaults.
    if (root.Has("m_ScoreData")) {
        ContentReader score = root.Object("m_ScoreData");
        ScoreData& d = content.m_ScoreData;
        d.m_ColorAreaValue = score.OptionalInt("m_ColorAreaValue", d.m_ColorAreaValue, Range::AtLeast(0));
        d.m_RainbowCollectedValue = score.OptionalInt("m_RainbowCollectedValue", d.m_RainbowCollectedValue, Range::AtLeast(0));
        d.m_CircleClearedValue = score.OptionalInt("m_CircleClearedValue", d.m_CircleClearedValue, Range::AtLeast(0));
        score.WarnUnknownKeys();
    }

    // Asked for without a Has test, unlike the score block. When it is not an object the looks are
    // left untouched, which avoids separate reports for the images inside it.
    ContentReader slot = root.Object("m_SlotInfo");
    if (slot.IsObject()) {
        content.m_SlotInfo.m_NormalImage = ReadSprite(slot, "m_NormalImage", true);
        content.m_SlotInfo.m_BlockImage = ReadSprite(slot, "m_BlockImage", true);
        ContentReader block = slot.Object("m_BlockType");
        if (block.IsObject()) content.m_SlotInfo.m_BlockType = ReadShieldType(block);
        slot.WarnUnknownKeys();
    }
    root.WarnUnknownKeys();
}

// --- palette.json, patterns.json, waves.json ---------------------------------------------------------------

void ReadPalette(engine::ContentLoader& loader, GameContent& content) {
    ContentReader root = loader.Root("palette.json");
    if (!RootIsObject(loader, root, "palette.json")) return;
    std::set<std::string, std::less<>> names;
    root.Array(
        "m_ShieldTypes",
        [&](ContentReader& entry) {
            // Stored before the name check so that the check can use the stored name. A duplicate
            // stays in the list, which does no harm because its problem makes Load discard the
            // content.
            content.m_GameSettings.m_ShieldTypes.push_back(ReadShieldType(entry));
            CheckUniqueName(entry, content.m_GameSettings.m_ShieldTypes.back().m_Name, names);
        },
        2);
    root.WarnUnknownKeys();
}

// Returns whether the document was an object at all, not whether its patterns were free of
// problems. ReadWaves uses that to decide whether an unknown pattern name is worth reporting.
bool ReadPatterns(engine::ContentLoader& loader, GameContent& content) {
    ContentReader root = loader.Root("patterns.json");
    if (!RootIsObject(loader, root, "patterns.json")) return false;
    std::set<std::string, std::less<>> names;
    root.Array(
        "m_Patterns",
        [&](ContentReader& p) {
            // Allocated separately because waves keep raw pointers to patterns: the vector may
            // reallocate while it grows, but the pattern itself stays at its address.
            auto pattern = std::make_unique<SurfaceCircleAnimationPattern>();
            pattern->m_Name = p.String("m_Name");
            CheckUniqueName(p, pattern->m_Name, names);
            p.Array(
                "m_AnimationSequence",
                [&](ContentReader& s) {
                    SurfaceCircleAnimationPattern::SurfaceCircleAnimation step;
                    step.m_RotationAngle = s.Float("m_RotationAngle");
                    // A step of no time would snap the ring; a negative one has no meaning to the tween.
                    step.m_Duration = s.Float("m_Duration", 1.0f, Range::Above(0.0));
                    // The ease is read as text and translated here, so a step without one gets
                    // InOutSine and a misspelt one is reported against this step.
                    std::string ease = s.OptionalString("m_EasyType", "InOutSine", false);
                    if (!engine::Easing::Parse(ease, step.m_EasyType))
                        s.ProblemAt("m_EasyType", "is " + Quoted(ease) + ", not an easing curve (InOutSine, OutBack, Linear, ...)");
                    s.WarnUnknownKeys();
                    pattern->m_AnimationSequence.push_back(step);
                },
                1);
            // Sampling every ease 10,000 times is only needed where its greatest slope leaves room for doubt.
            const float peak = pattern->MayTurnFasterThan(ModelSettings::MAX_RING_DEGREES_PER_SECOND)
                                   ? pattern->PeakDegreesPerSecond()
                                   : 0.0f;
            // When the cheap bound has already cleared the pattern, `peak` is 0 and this test
            // cannot fire. Only a sampled peak above the limit is reported, rounded to whole
            // degrees.
            if (peak > ModelSettings::MAX_RING_DEGREES_PER_SECOND)
                p.Problem("turns the ring at up to " + std::to_string(std::lround(peak)) +
                          " degrees per second at its steepest; at most " +
                          std::to_string(static_cast<int>(ModelSettings::MAX_RING_DEGREES_PER_SECOND)) +
                          " can be aimed at (a longer step or a gentler ease)");
            p.WarnUnknownKeys();
            // Kept even if it had problems, so that a wave naming it still finds it and is not
            // blamed for a pattern that does exist.
            content.m_Patterns.push_back(std::move(pattern));
        },
        1);
    root.WarnUnknownKeys();
    return true;
}

// Words the problem for a wave with unreachable slots. The first part lists the slots and the
// ending depends on how the wave plays its patterns, so that the advice fits the case. `slots`
// must not be empty.
std::string NeverBelowLauncher(const SurfaceCircleWave& wave, const std::vector<int>& slots) {
    std::string list;
    // The separator is chosen before each number: slots 2, 5 and 7 give "2, 5 and 7", and two
    // slots give "2 and 5". Testing for the first entry before the last keeps a single slot from
    // starting with "and".
    for (std::size_t i = 0; i < slots.size(); ++i)
        list += (i == 0 ? "" : i + 1 == slots.size() ? " and " : ", ") + std::to_string(slots[i]);
    std::string text = "(" + wave.m_Name + ") never brings slot" + (slots.size() > 1 ? "s " : " ") + list +
                       " below the launcher, so the wave could never be completed; ";
    // Checked ahead of the play order, since a ring without patterns stands still in either mode.
    if (wave.m_CircleAnimations.empty()) return text + "its ring stands still (give it patterns that turn it)";
    if (wave.m_PlayAnimationsInSequence)
        return text + "within " + std::to_string(static_cast<int>(ModelSettings::MAX_SECONDS_TO_COME_ROUND)) +
               " seconds its patterns do not turn the ring far enough (let a swing drift each cycle, or one "
               "pattern turn further)";
    return text + "in whatever order they are drawn, its patterns do not turn the ring far enough";
}

// Running maximum over the slots of all waves, filled by ReadWaves and used by Load to judge the
// palette's length. `any` tells "no slot was read" apart from "the highest group is Group_A",
// which is also the starting value.
struct GroupUse {
    ColorGroup highest = ColorGroup::Group_A;
    std::string where;  // key path of the first slot using it
    bool any = false;
};

/// Returns whether waves.json was read without a problem (the progression's own checks rely on it).
bool ReadWaves(engine::ContentLoader& loader, GameContent& content, GroupUse& groups, bool patternsRead) {
    // The loader's report is shared by all readers, so only the growth from here on says something
    // about the waves.
    const std::size_t problemsBefore = loader.report().problems.size();
    ContentReader root = loader.Root("waves.json");
    if (!RootIsObject(loader, root, "waves.json")) return false;
    std::set<std::string, std::less<>> names;
    root.Array(
        "m_Waves",
        [&](ContentReader& w) {
            auto wave = std::make_unique<SurfaceCircleWave>();
            wave->m_Name = w.String("m_Name");
            CheckUniqueName(w, wave->m_Name, names);
            // The entries point at the wave's own shields, so writing through them below fills in
            // the wave.
            auto slots = wave->GetShieldData();
            int blocked = 0;
            for (std::size_t i = 0; i < slots.size(); ++i) {
                // Keys count from 1 while the array counts from 0: index 0 reads "m_Shield_1".
                const std::string key = "m_Shield_" + std::to_string(i + 1);
                ContentReader slot = w.Object(key);
                // A slot that is not an object is not counted as blocked and does not affect the
                // highest group.
                if (!slot.IsObject()) continue;
                slots[i]->m_ColorGroup = static_cast<ColorGroup>(slot.Enum("m_ColorGroup", GROUP_NAMES) + 1);
                slots[i]->m_IsBlocked = slot.OptionalBool("m_IsBlocked", false);
                slot.WarnUnknownKeys();
                if (slots[i]->m_IsBlocked) ++blocked;
                // The strict comparison keeps `where` at the first slot that reached the highest
                // group. `any` lets the very first slot in even when it is Group_A, which would
                // not exceed the starting value.
                if (!groups.any || slots[i]->m_ColorGroup > groups.highest) {
                    groups.highest = slots[i]->m_ColorGroup;
                    groups.where = w.KeyPath(key);
                    groups.any = true;
                }
            }
            // A blocked piece is released only once a neighbour is gone; with every slot blocked none ever is.
            if (blocked == 8) w.Problem("has all eight slots blocked; no piece could ever be broken");
            // Drops to false as soon as one name fails to resolve. The reach check below needs the
            // complete list: a ring judged without one of its patterns could be reported as not
            // turning far enough when it does.
            bool patternsKnown = patternsRead;
            w.Array(
                "m_CircleAnimations",
                [&](ContentReader& name) {
                    if (!name.json().is_string()) {
                        name.Problem("is not a pattern name");
                        patternsKnown = false;
                        return;
                    }
                    const auto text = name.json().get<std::string>();
                    const auto* pattern = content.FindPattern(text);
                    if (!pattern) {
                        patternsKnown = false;
                        // If the pattern document itself was unreadable, no name can resolve, and
                        // reporting each would only repeat that one failure.
                        if (patternsRead)
                            name.Problem("names the pattern " + Quoted(text) + ", which " + loader.Shown("patterns.json") +
                                         " does not define");
                        return;
                    }
                    // A name listed twice is stored twice, so a sequence can repeat a pattern. The
                    // pointer does not own the pattern; m_Patterns does.
                    wave->m_CircleAnimations.push_back(pattern);
                },
                0, true);
            // Must be read before the reach check, because NeverBelowLauncher words its problem by
            // this flag.
            wave->m_PlayAnimationsInSequence = w.OptionalBool("m_PlayAnimationsInSequence", true);
            // Bubbles fly straight up, so a piece whose slot never comes below the ring can never be broken.
            if (patternsKnown) {
                const auto never = wave->SlotsNeverBelowLauncher();
                if (!never.empty()) w.Problem(NeverBelowLauncher(*wave, never));
            }
            // Not allowed below 0, so a spike's direction depends on the sign of its own speed
            // alone.
            wave->m_OrbitalSpeedMultiplier = w.OptionalFloat("m_OrbitalSpeedMultiplier", 1.0f, Range::AtLeast(0.0));
            w.Array(
                "m_OrbitingSpikes",
                [&](ContentReader& speed) {
                    // Signed: the sign is the direction of the spike.
                    if (!speed.json().is_number()) {
                        speed.Problem("is not a number (a spike's orbital speed)");
                        return;
                    }
                    wave->m_OrbitingSpikes.push_back(speed.json().get<float>());
                },
                0, true);
            w.WarnUnknownKeys();
            content.m_Waves.push_back(std::move(wave));
        },
        1);
    root.WarnUnknownKeys();
    // Stricter than the result of ReadPatterns: true only if nothing at all was reported while
    // reading the waves.
    return loader.report().problems.size() == problemsBefore;
}

// --- progression.json --------------------------------------------------------------------------------------

void ReadProgression(engine::ContentLoader& loader, GameContent& content, bool wavesRead, bool wavesClean) {
    // Taken after the waves were read, so the invariant check at the end has to ask about them
    // separately through `wavesClean`.
    const std::size_t problemsBefore = loader.report().problems.size();
    ContentReader root = loader.Root("progression.json");
    if (!RootIsObject(loader, root, "progression.json")) return;
    LevelProgressionSettings& p = content.m_GameSettings.m_LevelProgressionSettings;
    // Later passes add this many waves; a negative value would reach a level with no waves at all.
    p.m_WaveLoopAdditionValue = root.OptionalInt("m_WaveLoopAdditionValue", p.m_WaveLoopAdditionValue, Range::AtLeast(0));
    p.m_InitialWheelSpeedMultiplier = root.OptionalFloat("m_InitialWheelSpeedMultiplier", p.m_InitialWheelSpeedMultiplier,
                                                         Range::Above(0.0));
    p.m_LevelWheelSpeedMultiplier = root.OptionalFloat("m_LevelWheelSpeedMultiplier", p.m_LevelWheelSpeedMultiplier, Range::AtLeast(0.0));

    // Names of waves that some pool refers to, gathered across all pools for the unused-wave
    // warning at the end.
    std::set<std::string, std::less<>> pooled;
    ContentReader waves = root.Object("m_WaveProgressionSettings");
    if (waves.IsObject()) {
        std::set<DifficultyScale> seen;
        waves.Array(
            "m_WaveDifficultySettings",
            [&](ContentReader& pool) {
                WaveDifficultySettings entry;
                entry.m_DifficultyScale = static_cast<DifficultyScale>(pool.Enum("m_DifficultyScale", SCALE_NAMES));
                // Only a warning, so a repeated difficulty does not stop the game; the entry is
                // still read and stored, and its wave names are checked like the others.
                if (!seen.insert(entry.m_DifficultyScale).second)
                    pool.Warning("is a second pool of " + std::string(DifficultyScaleName(entry.m_DifficultyScale)) +
                                 "; only the first one is ever drawn from");
                pool.Array(
                    "m_Waves",
                    [&](ContentReader& name) {
                        if (!name.json().is_string()) {
                            name.Problem("is not a wave name");
                            return;
                        }
                        const auto text = name.json().get<std::string>();
                        const auto* wave = content.FindWave(text);
                        if (!wave) {
                            // Stays quiet when the waves could not be read, for the same reason
                            // ReadWaves does for pattern names.
                            if (wavesRead)
                                name.Problem("names the wave " + Quoted(text) + ", which " + loader.Shown("waves.json") +
                                             " does not define");
                            return;
                        }
                        pooled.insert(text);
                        // The address stays valid because each wave is allocated on its own and
                        // m_Waves is not changed after ReadWaves.
                        entry.m_Waves.push_back(wave);
                    },
                    1);
                pool.WarnUnknownKeys();
                p.m_WaveProgressionSettings.m_WaveDifficultySettings.push_back(std::move(entry));
            },
            1);
        waves.WarnUnknownKeys();
    }

    // Levels nest three deep: a group holds variations, and each variation holds the difficulty
    // shares of one mix. All are appended in document order.
    root.Array(
        "m_Levels",
        [&](ContentReader& g) {
            LevelGroup group;
            group.m_InitialWaveCounter = g.Int("m_InitialWaveCounter", 1, Range::AtLeast(1));
            g.Array(
                "m_LevelVariations",
                [&](ContentReader& v) {
                    LevelData data;
                    v.Array("m_DifficultySettings", [&](ContentReader& d) {
                        DifficultySettings share;
                        share.m_DifficultyScale = static_cast<DifficultyScale>(d.Enum("m_DifficultyScale", SCALE_NAMES));
                        // A fraction from 0 to 1 in spite of the name, so a quarter is 0.25.
                        share.m_ProbabilityPercentage =
                            d.Float("m_ProbabilityPercentage", 1.0f, Range::Between(0.0, 1.0));
                        d.WarnUnknownKeys();
                        // Order matters, because LevelData compares a draw with the running sum:
                        // with shares 0.25 and 0.75, a draw of 0.3 passes the first entry and
                        // takes the second.
                        data.m_DifficultySettings.push_back(share);
                    });
                    v.WarnUnknownKeys();
                    group.m_LevelVariations.push_back(std::move(data));
                },
                1);
            g.WarnUnknownKeys();
            p.m_Levels.push_back(std::move(group));
        },
        1);
    root.WarnUnknownKeys();

    // The draws' own invariants, once the pools and levels read cleanly: on damaged data they would only
    // repeat the damage in other words. (An empty cycle or group was reported by the reads already.)
    if (wavesClean && loader.report().problems.size() == problemsBefore) {
        std::vector<std::string> problems, warnings;
        p.CheckInvariants(problems, warnings);
        // Each line starts with its key path.
        auto split = [](const std::string& line) {
            // "m_Levels[0] is empty" splits into the key "m_Levels[0]" and the text "is empty".
            // Only the first space counts, so a key path must not contain one. A line without a
            // space becomes the key with empty text.
            auto space = line.find(' ');
            return std::pair{line.substr(0, space), space == std::string::npos ? std::string() : line.substr(space + 1)};
        };
        for (const auto& problem : problems) {
            auto [key, what] = split(problem);
            root.ProblemAt(key, what);
        }
        for (const auto& warning : warnings) {
            auto [key, what] = split(warning);
            // Written straight to the report, so the document name and key path are put in front
            // by hand to match the form of the other messages.
            loader.report().warnings.push_back(loader.Shown("progression.json") + ": " + key + " " + what);
        }
    }

    // Needs the waves to be readable, not free of problems. A progression document that is not an
    // object has returned long before, so it does not bring this warning down on every wave.
    if (wavesRead)
        for (const auto& wave : content.m_Waves)
            if (!wave->m_Name.empty() && !pooled.count(wave->m_Name))
                root.Warning("m_WaveProgressionSettings puts the wave " + Quoted(wave->m_Name) +
                             " in no pool; it is never played");
}

}  // namespace

// Linear search by exact name, null when there is none. If two waves share a name the first wins;
// that can only matter during loading, since duplicates are refused. The content keeps ownership
// of the result.
const SurfaceCircleWave* GameContent::FindWave(std::string_view name) const {
    for (const auto& wave : m_Waves)
        if (wave->m_Name == name) return wave.get();
    return nullptr;
}

// Walks the patterns through the waves, so a pattern that no wave uses does not count. The result
// is 0 when no wave has a pattern.
float GameContent::FastestRingDegreesPerSecond() const {
    float fastest = 0.0f;
    for (const auto& wave : m_Waves)
        for (const auto* pattern : wave->m_CircleAnimations) fastest = std::max(fastest, pattern->PeakDegreesPerSecond());
    return fastest;
}

// The sign only gives the direction, hence the absolute value: speeds -1.5 and 1 with a multiplier
// of 2 give 3. Without any spikes the result is 0.
float GameContent::FastestSpikeSpeed() const {
    float fastest = 0.0f;
    for (const auto& wave : m_Waves)
        for (float speed : wave->m_OrbitingSpikes)
            fastest = std::max(fastest, std::abs(speed) * wave->m_OrbitalSpeedMultiplier);
    return fastest;
}

// Works like FindWave and already serves ReadWaves while the content is being built, which is why
// the patterns must be complete by then.
const SurfaceCircleAnimationPattern* GameContent::FindPattern(std::string_view name) const {
    for (const auto& pattern : m_Patterns)
        if (pattern->m_Name == name) return pattern.get();
    return nullptr;
}

std::unique_ptr<const GameContent> GameContent::Load(engine::ContentLoader& loader) {
    // The caller's loader may already hold problems from elsewhere; comparing with this count
    // keeps them from failing this load.
    const std::size_t problemsBefore = loader.report().problems.size();
    auto content = std::make_unique<GameContent>();
    ReadSettings(loader, *content);
    ReadPalette(loader, *content);
    const bool patternsRead = ReadPatterns(loader, *content);
    GroupUse groups;
    const bool wavesClean = ReadWaves(loader, *content, groups, patternsRead);
    // Tells "read, but with problems" from "not readable". A waves document with one wrong group
    // still has names to check pools against, so `wavesRead` is true while `wavesClean` is false
    // and the draw invariants are skipped.
    const bool wavesRead = wavesClean || (loader.Document("waves.json") && loader.Root("waves.json").IsObject());
    ReadProgression(loader, *content, wavesRead, wavesClean);

    // Both documents must have been readable; with no waves, every pattern would be listed as
    // unused.
    if (patternsRead && wavesRead)
        for (std::size_t i = 0; i < content->m_Patterns.size(); ++i) {
            const auto* pattern = content->m_Patterns[i].get();
            // Compares addresses, not names. With two patterns of the same name, waves refer to
            // the first, so the second shows up here as unused.
            bool used = std::any_of(content->m_Waves.begin(), content->m_Waves.end(), [&](const auto& wave) {
                return std::find(wave->m_CircleAnimations.begin(), wave->m_CircleAnimations.end(), pattern) !=
                       wave->m_CircleAnimations.end();
            });
            if (!used)
                loader.report().warnings.push_back(loader.Shown("patterns.json") + ": m_Patterns[" + std::to_string(i) +
                                                   "] (" + pattern->m_Name + ") is used by no wave");
        }

    // Group g shows entry g of the level's shuffled palette and entry 0 is never shown, so the palette needs
    // one entry more than the highest group a wave uses.
    const auto& palette = content->m_GameSettings.m_ShieldTypes;
    // A palette that did not read as a table of entries has said so already.
    const nlohmann::ordered_json* paletteDocument = loader.Document("palette.json");
    if (groups.any && paletteDocument && paletteDocument->is_object() && paletteDocument->contains("m_ShieldTypes") &&
        (*paletteDocument)["m_ShieldTypes"].is_array()) {
        // Entries are indexed by group number from 0, hence the extra one: if the highest group is
        // Group_C, value 3, entries 0 to 3 must exist and a palette of three is refused.
        const std::size_t needed = static_cast<std::size_t>(groups.highest) + 1;
        if (palette.size() < needed) {
            // ReadPalette's reader is gone by now, so a new one is opened to attach the problem to
            // the palette's own key.
            ContentReader root = loader.Root("palette.json");
            root.ProblemAt("m_ShieldTypes", "has " + std::to_string(palette.size()) + " entries, but " +
                                                loader.Shown("waves.json") + " uses " +
                                                std::string(ColorGroupName(groups.highest)) + " (" + groups.where +
                                                "), which needs at least " + std::to_string(needed) +
                                                " (entry 0 of a level's palette is never shown)");
        }
    }

    // Warnings are kept in a list of their own and do not count here. On failure the partly filled
    // content is destroyed on return, together with its waves and patterns.
    if (loader.report().problems.size() != problemsBefore) return nullptr;
    // Ownership passes to a pointer to const. The object itself does not move, so the addresses
    // held by waves and pools stay valid.
    return content;
}

// Can return null, in which case the reasons are in `problems`. They are added behind whatever the
// caller had there, so one list can collect several checks.
std::unique_ptr<const GameContent> GameContent::Check(const std::filesystem::path& contentRoot,
                                                      std::vector<std::string>& problems) {
    engine::ContentLoader loader(contentRoot);
    auto content = Load(loader);
    loader.LogWarnings();
    problems.insert(problems.end(), loader.report().problems.begin(), loader.report().problems.end());
    return content;
}
