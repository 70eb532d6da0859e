// The short sounds: the synthesised pick-up chirp, and the audio output on SDL's silent driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/media/AudioOutput.h"
#include "tests/support/TempDir.h"

namespace kampus::test {
namespace {

int zeroCrossings(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

TEST(Chirp, RisesInPitchAndStartsAndEndsQuietly) {
    const SoundClip clip = Chirp(880, 1760, 0.2f, 0.5f);
    // 0.2 seconds at 22050 samples per second gives 4410 samples.
    ASSERT_EQ(clip.samples.size(), 4410u);
    EXPECT_NEAR(clip.seconds(), 0.2, 1e-9);
    const auto& s = clip.samples;
    const auto louder = [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); };
    const auto loudest = *std::max_element(s.begin(), s.end(), louder);
    EXPECT_GT(std::abs(loudest), 10000);
    EXPECT_LE(std::abs(loudest), 16384) << "half volume";
    EXPECT_LT(std::abs(s.front()), 500);
    EXPECT_LT(std::abs(s.back()), 500);
    const std::size_t q = s.size() / 4;
    // With 4410 samples q is 1102, so the last stretch (1104 samples) is nearly as long as the
    // first and their counts compare fairly. The end must have over one and a half times the
    // crossings of the start.
    EXPECT_GT(zeroCrossings(s, 3 * q, s.size()), zeroCrossings(s, 0, q) * 3 / 2) << "the pitch rises";
}

TEST(AudioOutput, PlaysOnTheSilentDriverAndStaysClosedWhenHeadless) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir;
    Engine engine{testConfig(dir)};
    AudioOutput& out = engine.service<AudioOutput>();
    out.play(Chirp(880, 1760, 0.1f));
    EXPECT_FALSE(out.isOpen()) << "a headless engine opens no device by itself";
    EXPECT_EQ(out.played(), 0);
    ASSERT_TRUE(out.open());
    out.play(Chirp(880, 1760, 0.1f));
    out.play(SoundClip{});  // nothing to play
    out.play(Chirp(880, 1760, 0.1f, 0.5f, 44100));  // a rate the device does not take
    // Only the first clip after open() counts: the one before it, the empty one and the 44100 one
    // leave the counter alone.
    EXPECT_EQ(out.played(), 1);
}

}  // namespace
}  // namespace kampus::test
