#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/ClipRenderer.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/content/ContentLoader.h"

namespace engine {
namespace {

// The shipped sounds are made on demand: lengths at once, samples when first read, the same samples as
// rendering them straight away.
TEST(LazyClips, TheShippedSoundsKnowTheirLengthAndRenderTheSameSamplesWhenRead) {
    ContentLoader loader(RINGSHOT_SOURCE_DIR "/content");
    const SoundBook book = SoundLibrary::Parse(loader);
    ASSERT_TRUE(loader.report().ok());
    const SoundLibrary library = SoundLibrary::Build(book);
    ASSERT_FALSE(library.AllClips().empty());
    for (const AudioClipPtr& clip : library.AllClips()) EXPECT_FALSE(clip->IsRendered()) << clip->Name();

    const SoundBook::Sound& first = book.sounds.front();
    const AudioClipPtr eager = Synth::Layers(first.id, first.variants.front(), first.loop);
    const AudioClipPtr lazy = library.FindSound(first.id)->clips.front();
    EXPECT_EQ(lazy->Frames(), eager->Frames());
    EXPECT_EQ(lazy->Length(), eager->Length());
    const auto a = eager->Samples(), b = lazy->Samples();
    EXPECT_TRUE(lazy->IsRendered());
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));

    const SoundBook::Music& theme = book.music.front();
    const AudioClipPtr music = library.FindMusic(theme.id);
    EXPECT_EQ(music->Frames(), Synth::PatternFrames(theme.pattern));
}

TEST(LazyClips, ASilentMixerPlaysThemWithoutRenderingAndARendererRendersThemAhead) {
    const AudioClipPtr clip = MakeLazyAudioClip("ramp", 4800, [] {
        std::vector<float> s(4800);
        for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i) / 4800.0f;
        return s;
    });
    Mixer mixer;  // no device, as in a headless run
    AudioChannel channel(mixer);
    channel.SetClip(clip);
    channel.Play();
    for (int i = 0; i < 5 && channel.IsPlaying(); ++i) mixer.Advance(1.0 / 60.0);
    EXPECT_FALSE(clip->IsRendered()) << "nothing heard it";

    ClipRenderer renderer;
    renderer.Start({clip});
    renderer.Stop();
    // Stopped before it began, a clip is rendered on its first read instead: either way it exists now.
    EXPECT_EQ(clip->Samples().size(), 4800u);
    EXPECT_FLOAT_EQ(clip->Samples()[2400], 0.5f);
}

}  // namespace
}  // namespace engine
