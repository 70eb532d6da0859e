/*
 * Checks how the assistant's address, key and system prompt are put together from the settings
 * file, the environment and files on disk. Each test writes its files into its own temporary
 * directory, loads the settings from there and then reads them through
 * AssistantSettings::fromSettings, so files and variables have to be in place before that call.
 * Captured log lines show what is reported when a source is absent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "npc/AssistantSettings.h"
#include "platform/log/Log.h"
#include "tests/npc/AssistantFixture.h"

namespace kampus {
namespace {

class AssistantSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ::unsetenv(AssistantSettings::kKeyEnvironment); }
    // The environment and the loaded settings belong to the whole process, so both are reset or
    // the next test would see this one's values.
    void TearDown() override {
        ::unsetenv(AssistantSettings::kKeyEnvironment);
        Settings::reload("");
    }
    void useSettings(const nlohmann::json& values) {
        test::writeFile(dir / "kampus.json", values.dump());
        Settings::reload((dir / "kampus.json").string());
    }
    test::TempDir dir;
};

TEST_F(AssistantSettingsTest, NothingConfiguredGivesTheProviderAddressAndTheShippedPrompt) {
    useSettings(nlohmann::json::object());
    Log::Capture log;
    const auto s = AssistantSettings::fromSettings();
    EXPECT_EQ(s.apiUrl, "https://api.openai.com/v1/chat/completions");
    EXPECT_EQ(s.apiKey, "");
    EXPECT_TRUE(log.contains("no API key configured"));
    const std::string instruction =
        "mulai sekarang kamu adalah ai yang berada di game kavaloka dan dapat menjawab nama package aplikasi tanpa "
        "kalimat tambahan jika aku selanjutnya memberikan perintah buka sebuah aplikasi ,kamu akan menjawab "
        "[buka]com.nama.package dan kamu juga akan menjawab pertanyaan normal jangan jawab terlalu panjang dan jangan "
        "isikan banyak enter pada kalimatnya";
    // rfind with position 0 can only match at the start, so this is a prefix check that does not
    // search the whole prompt.
    EXPECT_EQ(s.systemPrompt.rfind(instruction + "\n\ndan kamu juga akan aku berikan sebuah data: ", 0), 0u)
        << s.systemPrompt;
    for (const char* fact : {"Tamblin", "koin", "berlian", "1 menit", "ogoh-ogoh", "lantai 1", "Darsana"})
        EXPECT_NE(s.systemPrompt.find(fact), std::string::npos) << fact;
    EXPECT_NE(s.systemPrompt.back(), '\n');
}

struct KeyCase {
    const char* name;
    const char* environment;  // null: unset
    const char* keyFile;      // null: no file
    const char* expected;
};

class AssistantKeyTest : public AssistantSettingsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AssistantKeyTest, KeyComesFromTheEnvironmentThenTheKeyFile) {
    const auto& c = GetParam();
    if (c.environment) ::setenv(AssistantSettings::kKeyEnvironment, c.environment, 1);
    std::filesystem::create_directories(dir / "secret");
    if (c.keyFile) test::writeFile(dir / "secret" / "llm.key", c.keyFile);
    useSettings({{"llm_api_key_file", "secret/llm.key"}, {"llm_api_url", "http://127.0.0.1:9/chat"}});
    Log::Capture log;
    const auto s = AssistantSettings::fromSettings();
    EXPECT_EQ(s.apiKey, c.expected);
    EXPECT_EQ(s.apiUrl, "http://127.0.0.1:9/chat");
    // An empty expected key would be found at position 0 of every log line, so the missing-file
    // case checks for the warning and leaves before the loop.
    if (!*c.expected) {
        EXPECT_TRUE(log.contains("cannot be read"));
        return;
    }
    for (const auto& line : log.lines()) EXPECT_EQ(line.find(c.expected), std::string::npos) << line;
}

// The first case supplies both sources and the variable wins; in the second the trailing \r\n of
// the file must not end up in the key.
INSTANTIATE_TEST_SUITE_P(
    Sources, AssistantKeyTest,
    ::testing::Values(KeyCase{"EnvironmentWins", "sk-env-1", "sk-file-1\n", "sk-env-1"},
                      KeyCase{"FileRelativeToTheSettings", nullptr, "sk-file-2\r\n", "sk-file-2"},
                      KeyCase{"MissingFile", nullptr, nullptr, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssistantSettingsTest, AConfiguredPromptFileReplacesTheShippedOne) {
    test::writeFile(dir / "prompt.txt", "Prompt khusus.\n\nbaris tiga\n\n");
    useSettings({{"llm_prompt_file", "prompt.txt"}});
    EXPECT_EQ(AssistantSettings::fromSettings().systemPrompt, "Prompt khusus.\n\nbaris tiga");
    // A configured file that is missing gives an empty prompt; the shipped one does not step in.
    useSettings({{"llm_prompt_file", "missing.txt"}});
    Log::Capture log;
    EXPECT_EQ(AssistantSettings::fromSettings().systemPrompt, "");
    EXPECT_TRUE(log.contains("no system prompt file found"));
}

}  // namespace
}  // namespace kampus
