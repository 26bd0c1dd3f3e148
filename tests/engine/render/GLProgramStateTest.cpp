/*
 * Checks the list of named uniform settings that a GLProgramState holds: one entry per name,
 * replaced in place, and handed out as snapshots that later changes leave alone. The programs come
 * from the shared GLProgramCache, and the last test compares what the cache and the state each do
 * with an unknown name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"

using namespace engine;

class GLProgramStateTest : public ::testing::Test {
protected:
    // The RefPtr in a test body is gone by the time this runs, so the drain drops the references
    // still waiting in the pool.
    void TearDown() override { AutoreleasePool::current().drain(); }
};

TEST_F(GLProgramStateTest, KeepsOneSettingPerNameInFirstSetOrder) {
    RefPtr<GLProgramState> state(GLProgramState::create(GLProgramCache::getInstance().getDefaultProgram()));
    const float rows[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    state->setUniformMat3("u_hue", rows);
    state->setUniformFloat("u_alpha", 1.f);
    state->setUniformFloat("u_alpha", 0.25f);
    state->setUniformVec2("u_offset", Vec2(3, 4));
    // Four calls leave three settings, because the second u_alpha replaces the first.
    ASSERT_EQ(state->getUniformCount(), 3u);

    const UniformValue* hue = state->getUniformValue("u_hue");
    ASSERT_NE(hue, nullptr);
    EXPECT_EQ(hue->type, UniformValue::Type::Mat3);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(hue->floats[i], rows[i]);  // kept as given, not transposed
    EXPECT_EQ(state->getUniformValue("u_alpha")->floats[0], 0.25f);
    // Setting u_alpha again kept its place between u_hue and u_offset.
    EXPECT_EQ(state->snapshot()->at(1).name, "u_alpha");

    // A callback replaces the value of the same name, kind and all.
    state->setUniformCallback("u_hue", [](GLProgram*, Uniform*) {});
    EXPECT_EQ(state->getUniformValue("u_hue")->type, UniformValue::Type::Callback);
    EXPECT_EQ(state->getUniformCount(), 3u);
    EXPECT_EQ(state->getUniformValue("u_missing"), nullptr);
}

TEST_F(GLProgramStateTest, SnapshotKeepsTheSettingsItWasTakenWith) {
    RefPtr<GLProgramState> state(GLProgramState::create(GLProgramCache::getInstance().getDefaultProgram()));
    state->setUniformFloat("u_alpha", 1.f);
    auto before = state->snapshot();
    state->setUniformFloat("u_alpha", 1.f);  // equal: nothing changes
    EXPECT_EQ(state->snapshot(), before);
    state->setUniformFloat("u_alpha", 0.5f);
    EXPECT_NE(state->snapshot(), before);
    // The old snapshot still reads 1 while the state reads 0.5, so a holder can go on reading it
    // without seeing later changes.
    EXPECT_EQ(before->at(0).floats[0], 1.f);
    EXPECT_EQ(state->getUniformValue("u_alpha")->floats[0], 0.5f);
}

TEST_F(GLProgramStateTest, DefaultProgramIsCachedAndAMissingProgramFallsBackWithALine) {
    GLProgram* standard = GLProgramCache::getInstance().getGLProgram("ShaderPositionTextureColor");
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->getVertexSource(), GLProgram::POSITION_TEXTURE_COLOR_VERTEX);
    for (const char* word : {"a_position", "a_texCoord", "a_color", "u_MVPMatrix", "v_texCoord"})
        EXPECT_NE(std::string(GLProgram::POSITION_TEXTURE_COLOR_VERTEX).find(word), std::string::npos) << word;
    // The cache itself answers an unknown name with null and leaves the fallback to its caller.
    EXPECT_EQ(GLProgramCache::getInstance().getGLProgram("hue_program_not_added"), nullptr);

    LogCapture capture;
    RefPtr<GLProgramState> fallback(GLProgramState::createWithProgramName("no_such_program"));
    // The fallback is the very program object the cache gave above, not a second one built from
    // the same source.
    EXPECT_EQ(fallback->getGLProgram(), standard);
    EXPECT_TRUE(capture.contains("no_such_program"));
}
