#include <gtest/gtest.h>

#include <memory>

#include "game_adapter.h"

namespace {

// Overrides only what a game must supply.
class MinimalAdapter : public qv::GameAdapter {
public:
    qv::GameInfo info() const override { return {}; }
    qv::GameFeatures features() const override { return {}; }
    qv::ContentSpec content_spec() const override { return {}; }
    const std::vector<qv::InputDescriptor>& inputs() const override { return inputs_; }
    bool load_content(const std::string&, std::string&) override { return true; }
    void reset() override {}
    void run_frame(const std::vector<uint8_t>&) override {}
    qv::VideoFrame video_frame() const override { return {}; }
    int64_t audio_samples(int16_t*, int) override { return 0; }

private:
    std::vector<qv::InputDescriptor> inputs_;
};

}  // namespace

TEST(GameAdapter, RecordDefaults) {
    const qv::GameInfo info;
    EXPECT_EQ(info.fps, 60.0);
    EXPECT_EQ(info.sample_rate, 48000);
    EXPECT_EQ(info.rotation, 0);
    EXPECT_TRUE(info.id.empty() && info.title.empty() && info.platform.empty());

    const qv::GameFeatures features;
    EXPECT_TRUE(features.pause_menu);
    EXPECT_TRUE(features.unused_flag_2);
    EXPECT_FALSE(features.save_states);
    EXPECT_FALSE(features.unused_flag_4);
    EXPECT_FALSE(features.attract_preview);
    EXPECT_TRUE(features.fast_forward);
    EXPECT_TRUE(features.gadgets.empty());

    const qv::GadgetValue value;
    EXPECT_TRUE(value.text.empty());
    EXPECT_EQ(value.value, 0.0);
    EXPECT_FALSE(value.valid);

    const qv::VideoFrame frame;
    EXPECT_EQ(frame.pixels, nullptr);
    EXPECT_EQ(frame.width, 0);
    EXPECT_EQ(frame.reserved, 0u);

    const qv::CommandInfo command;
    EXPECT_FALSE(command.in_game);
    EXPECT_FALSE(command.confirm);

    EXPECT_EQ(static_cast<int>(qv::InputKind::Button), 0);
    EXPECT_EQ(static_cast<int>(qv::InputKind::Coin), 6);
    EXPECT_EQ(static_cast<int>(qv::InputKind::Test), 8);
}

TEST(GameAdapter, OptionalOperationsDefaultToNotSupported) {
    std::unique_ptr<qv::GameAdapter> adapter = std::make_unique<MinimalAdapter>();

    std::vector<uint8_t> blob = {1, 2, 3};
    EXPECT_FALSE(adapter->save_state(blob));
    const uint8_t data[4] = {};
    EXPECT_FALSE(adapter->load_state(data, sizeof data));

    qv::GadgetValue value;
    EXPECT_FALSE(adapter->gadget_value("score.p1", value));
    EXPECT_FALSE(value.valid);

    EXPECT_TRUE(adapter->commands().empty());
    std::string message;
    EXPECT_FALSE(adapter->run_command("reset", message));

    std::vector<qv::InfoRow> rows = {{"Version", "0.1.0"}};
    adapter->system_info(rows);
    EXPECT_EQ(rows.size(), 1u);  // nothing appended

    adapter->load_nvram("/nonexistent/");  // no effect, no crash
    adapter->save_nvram("/nonexistent/");
}
