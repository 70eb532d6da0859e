// The sampling kept with a picture is what its GL texture is set to, at the first upload and after a
// later change.
#include <gtest/gtest.h>

#include "platform/render/Gl.h"
#include "platform/render/TextureCache.h"
#include "tests/render/WindowFixture.h"

namespace kampus::render::test {
namespace {

class TextureSamplingScreenshot : public WindowFixture {
protected:
    // Bound while the fixture is constructed, before any window exists; asking it for a GL texture
    // has to wait until openWindow().
    TextureCache& cache = engine.service<TextureCache>();

    // The field order matters: the expected values in the table below are filled in by position.
    struct Params {
        GLint wrapS = 0, wrapT = 0, minFilter = 0, magFilter = 0;
    };
    // Reads the settings back from GL itself, not from the cache's record. It needs a current GL
    // context, and its glTexture() call is the use at which a pending sampling change must take
    // effect.
    Params uploaded(const std::string& key) {
        Params p;
        glBindTexture(GL_TEXTURE_2D, cache.glTexture(key));
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &p.wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &p.wrapT);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &p.minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &p.magFilter);
        glBindTexture(GL_TEXTURE_2D, 0);
        return p;
    }
};

TEST_F(TextureSamplingScreenshot, UploadedTexturesTakeTheSamplingOfTheirPicture) {
    using S = TextureSampling;
    struct Case {
        const char* name;
        S sampling;
        Params expected;
    };
    // Only the minifying filter has mipmap variants, so the default and bilinear rows differ there
    // and share GL_LINEAR for magnifying.
    const Case cases[] = {
        {"default", S{}, {GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR}},
        {"page viewer", S{S::Wrap::Clamp, S::Filter::Bilinear, 0}, {GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR}},
        {"tiled pixels", S{S::Wrap::Repeat, S::Filter::Point, 0}, {GL_REPEAT, GL_REPEAT, GL_NEAREST, GL_NEAREST}},
    };
    openWindow(320, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = std::string("sampling/") + c.name;
        cache.registerImage(key, std::vector<std::uint8_t>(4 * 4 * 4, 200), 4, 4);
        // Set before the texture is first asked for, so this checks the first upload rather than a
        // later change.
        ASSERT_TRUE(cache.setSampling(key, c.sampling));
        const Params p = uploaded(key);
        EXPECT_EQ(p.wrapS, c.expected.wrapS);
        EXPECT_EQ(p.wrapT, c.expected.wrapT);
        EXPECT_EQ(p.minFilter, c.expected.minFilter);
        EXPECT_EQ(p.magFilter, c.expected.magFilter);
    }

    // Changed after the upload: the same texture is set again at its next use.
    const std::string key = "sampling/page viewer";
    // The key must match a row name above, as that loop registered the picture. The texture name
    // is kept to show that the change reuses the texture instead of making a new one.
    const GLuint before = cache.glTexture(key);
    ASSERT_TRUE(cache.setSampling(key, {S::Wrap::Repeat, S::Filter::Point, 0}));
    const Params p = uploaded(key);
    EXPECT_EQ(cache.glTexture(key), before);
    EXPECT_EQ(p.wrapS, GL_REPEAT);
    EXPECT_EQ(p.minFilter, GL_NEAREST);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureSamplingScreenshot, AnisotropicLevelIsSetWhereTheGpuOffersIt) {
    openWindow(320, 200);
    // The query needs a current GL context, so it follows openWindow().
    if (!SDL_GL_ExtensionSupported("GL_EXT_texture_filter_anisotropic")) GTEST_SKIP() << "no anisotropic filtering here";
    // Level 0 means off, which GL reports as 1; 4 passes through; 64 is capped at 16. The first
    // element spells out std::pair so the type of the list can be deduced.
    for (auto [level, expected] : {std::pair{0, 1.f}, {4, 4.f}, {64, 16.f}}) {
        const std::string key = "aniso/" + std::to_string(level);
        cache.registerImage(key, std::vector<std::uint8_t>(4, 1), 1, 1);
        cache.setSampling(key, {TextureSampling::Wrap::Clamp, TextureSampling::Filter::Trilinear, level});
        glBindTexture(GL_TEXTURE_2D, cache.glTexture(key));
        // Zero is not a valid anisotropy, so a query that writes nothing cannot match an expected
        // value.
        GLfloat set = 0;
        glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &set);
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(set, expected) << "level " << level;
    }
}

}  // namespace
}  // namespace kampus::render::test
