// Save files: layout, thumbnails, the refusals of damaged files and the messages the player sees.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "data_folder.h"
#include "fake_adapter.h"
#include "qvs_writer.h"
#include "state/state_manager.h"
#include "state/thumbnail.h"
#include "util/files.h"

namespace {

using qv::Json;

// SetUp points the manager at data/saves under the temporary folder for game id "brakmor"; slot N
// is written as slot_N.qvs.
class SaveFiles : public ::testing::Test {
protected:
    void SetUp() override { states.set_location(data.path("data"), "brakmor"); }

    // Writes raw bytes straight to a slot's path, bypassing write_save, so damaged or hand-built
    // files can be placed.
    void put_file(const std::string& slot, const std::vector<uint8_t>& bytes) {
        std::ofstream(states.slot_path(slot), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Besides returning the error text, this checks that a failed load leaves the playtime output
    // untouched at -1.
    std::string load_error(const std::string& slot) {
        std::string error;
        double playtime = -1;
        EXPECT_FALSE(states.read_save(game, slot, &playtime, error));
        EXPECT_EQ(playtime, -1);
        return error;
    }

    DataFolder data;
    qv::StateManager states;
    FakeAdapter game;
    // A 320 × 224 picture in one colour with a zero top byte; its thumbnail is 160 × 112.
    const std::vector<uint32_t> picture = std::vector<uint32_t>(320 * 224, 0x00336699);
};

// Little-endian bytes of a 32-bit value, used below to start a blob with a forged size claim.
std::vector<uint8_t> le32(uint32_t value) {
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

}  // namespace

TEST(Playtime, Texts) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0, "00:00"},      {75.9, "01:15"}, {3599.99, "59:59"},      {3600, "1:00:00"},
                 {3725, "1:02:05"}, {-5, "00:00"},   {1e300, "277777:46:39"}, {std::nan(""), "00:00"}};
    // Times are truncated and switch from mm:ss to h:mm:ss at 3600. Negative values and NaN read
    // 00:00. 1e300 is held to 999999999 s: 277777 × 3600 + 46 × 60 + 39.
    for (const auto& c : cases) EXPECT_EQ(qv::format_playtime(c.seconds), c.text) << c.seconds;
}

TEST(Thumbnail, SizesByTheSmallestWholeFactor) {
    const struct {
        int w, h, tw, th;
    } cases[] = {{320, 224, 160, 112}, {224, 320, 112, 160}, {384, 384, 192, 192}, {100, 50, 100, 50},
                 {385, 100, 192, 50},  {192, 193, 96, 96},   {1000, 1, 166, 0}};
    for (const auto& c : cases) {
        int tw = -1, th = -1;
        const std::vector<uint32_t> thumbnail =
            qv::make_thumbnail(std::vector<uint32_t>(size_t(c.w) * size_t(c.h)), c.w, c.h, tw, th);
        EXPECT_EQ(tw, c.tw) << c.w << "x" << c.h;
        EXPECT_EQ(th, c.th) << c.w << "x" << c.h;
        EXPECT_EQ(thumbnail.size(), size_t(tw) * size_t(th));
    }
    int tw = -1, th = -1;
    // Ten pixels cannot fill a 4 × 4 picture, so the result is empty and tw is set to 0.
    EXPECT_TRUE(qv::make_thumbnail(std::vector<uint32_t>(10), 4, 4, tw, th).empty());  // too few pixels
    EXPECT_EQ(tw, 0);
}

TEST(Thumbnail, EachPixelIsTheTruncatedMeanOfItsBlockWithOpaqueAlpha) {
    // 3 x 2 at factor 1 is a copy; 400 x 400 at factor 3 averages 3 x 3 blocks.
    int tw = 0, th = 0;
    const std::vector<uint32_t> copy =
        qv::make_thumbnail({0x00010203, 0xAB040506, 0x12, 0, 0, 0}, 3, 2, tw, th);
    EXPECT_EQ(copy[0], 0xFF010203u);
    EXPECT_EQ(copy[1], 0xFF040506u);

    std::vector<uint32_t> big(400 * 400, 0);
    big[0] = 0xEE900000;  // block (0,0): columns 0-2, rows 0-2; the top byte is ignored
    big[1] = 0x00004800;
    // Indices 400 and 402 are row 1, columns 0 and 2, both inside block (0, 0). They add red 1,
    // green 2 and blue 0x12 + 3 to the sums.
    big[400] = 0x00000012;
    big[402] = 0x00010203;
    big[399] = 0x00FFFFFF;  // column 399 is beyond 133 x 3 and is not used
    const std::vector<uint32_t> reduced = qv::make_thumbnail(big, 400, 400, tw, th);
    ASSERT_EQ(tw, 133);
    EXPECT_EQ(reduced[0], 0xFF100802u);  // 145 / 9, 74 / 9, 21 / 9
    // The last thumbnail column averages columns 396 to 398, so the white pixel in column 399
    // never reaches it and the block stays black.
    EXPECT_EQ(reduced[132], 0xFF000000u);
}

TEST_F(SaveFiles, LayoutHeaderAndThumbnailPixels) {
    std::string error;
    ASSERT_TRUE(states.write_save(game, "3", picture, 320, 224, 12.5, error)) << error;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(qv::read_file(data.path("data/saves/slot_3.qvs"), bytes));
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<uint8_t>{'Q', 'V', 'S', '1'}));
    // The header length is read from bytes 4 and 5 only, and the JSON header starts at byte 8.
    const uint32_t a = uint32_t(bytes[4]) | uint32_t(bytes[5]) << 8;
    const std::string header(bytes.begin() + 8, bytes.begin() + 8 + a);
    EXPECT_EQ(header.substr(0, 9), "{\"date\":\"");
    // The keys come out sorted. The date fills the 16 characters after byte 9, so everything from
    // offset 25 on is fixed.
    EXPECT_EQ(header.substr(25),
              "\",\"format\":1,\"game\":\"brakmor\",\"playtime\":12.5,\"th\":112,\"tw\":160}");

    Json parsed;
    std::vector<uint8_t> thumbnail, state;
    ASSERT_TRUE(qv::StateManager::parse_save(bytes, parsed, &thumbnail, &state));
    EXPECT_EQ(state, game.state);
    ASSERT_EQ(thumbnail.size(), 160u * 112u * 4u);
    // The stored thumbnail pixel 0xFF336699 is written low byte first, giving 0x99, 0x66, 0x33 and
    // an opaque 0xFF.
    EXPECT_EQ(std::vector<uint8_t>(thumbnail.begin(), thumbnail.begin() + 4),
              (std::vector<uint8_t>{0x99, 0x66, 0x33, 0xFF}));

    const qv::SlotInfo info = states.read_slot_info("3");
    EXPECT_TRUE(info.exists);
    EXPECT_EQ(info.date, header.substr(9, 16));
    EXPECT_EQ(info.playtime, 12.5);
    EXPECT_EQ(info.tw, 160);
    EXPECT_EQ(info.thumbnail.size(), 160u * 112u);
    EXPECT_EQ(info.thumbnail[0], 0xFF336699u);
}

TEST_F(SaveFiles, MessagesOfSavingAndLoading) {
    std::string error;
    game.can_save = false;
    // Failing snapshot creation must not leave a file behind.
    EXPECT_FALSE(states.write_save(game, "1", picture, 320, 224, 0, error));
    EXPECT_EQ(error, "The game could not create a snapshot.");
    EXPECT_FALSE(std::filesystem::exists(states.slot_path("1")));
    game.can_save = true;

    EXPECT_EQ(load_error("1"), "No save in this slot.");
    ASSERT_TRUE(states.write_save(game, "1", picture, 320, 224, 30, error));
    game.accepts = false;
    EXPECT_EQ(load_error("1"), "The game rejected this save (different version?).");
    game.accepts = true;

    states.game_id = "other";
    EXPECT_EQ(load_error("1"), "Save belongs to a different game.");
    states.game_id = "brakmor";

    qv::StateManager nowhere;
    // A saves folder that does not exist makes the write fail, and the message names the full
    // target path.
    nowhere.saves_dir = data.path("missing");
    EXPECT_FALSE(nowhere.write_save(game, "quick", picture, 320, 224, 0, error));
    EXPECT_EQ(error, "Could not write " + data.path("missing") + "/slot_quick.qvs");

    const std::vector<uint8_t> saved = game.state;
    // Running a frame moves the fake away from the saved state, so the equality below shows the
    // load replaced it.
    game.run_frame({});
    double playtime = 0;
    ASSERT_TRUE(states.read_save(game, "1", &playtime, error));
    EXPECT_EQ(playtime, 30);
    EXPECT_EQ(game.state, saved);
}

// A refused second save must leave the earlier file byte-for-byte as it was.
TEST_F(SaveFiles, AFailedSaveLeavesThePreviousFile) {
    std::string error;
    ASSERT_TRUE(states.write_save(game, "2", picture, 320, 224, 1, error));
    std::vector<uint8_t> before, after;
    ASSERT_TRUE(qv::read_file(states.slot_path("2"), before));
    game.can_save = false;
    EXPECT_FALSE(states.write_save(game, "2", picture, 320, 224, 2, error));
    ASSERT_TRUE(qv::read_file(states.slot_path("2"), after));
    EXPECT_EQ(before, after);
}

TEST_F(SaveFiles, DamagedFilesAreRefusedAndListedAsDamaged) {
    const QvsParts good;
    std::vector<uint8_t> short_file = good.bytes();
    short_file.resize(15);
    std::vector<uint8_t> cut = good.bytes();
    cut.pop_back();
    QvsParts header_past_end;
    std::vector<uint8_t> header_past = header_past_end.bytes();
    // A header length of 0xFFFF points beyond the end of this small file.
    header_past[4] = 0xFF, header_past[5] = 0xFF;
    QvsParts damaged_state;
    damaged_state.state[damaged_state.state.size() / 2] ^= 0x5A;
    QvsParts huge_state;
    // The state section claims an inflated size of 0xFFFFFFF0 bytes, followed by only four more
    // bytes.
    huge_state.state = le32(0xFFFFFFF0);
    huge_state.state.insert(huge_state.state.end(), {0x78, 0x9C, 0x03, 0x00});
    QvsParts oversized_state;  // 9 MiB of zeros: more than any real state
    oversized_state.state = qv::compress_blob(std::vector<uint8_t>(9u << 20), 1);

    const auto with_header = [](const char* header) {
        QvsParts parts;
        parts.header = header;
        return parts.bytes();
    };
    // Every case that loading calls damaged is listed as damaged, neither empty nor a save.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"15 bytes", short_file},
        {"wrong magic",
         [] {
             QvsParts p;
             p.magic = 0x32535651;
             return p.bytes();
         }()},
        {"state section cut short", cut},
        {"header length past the end", header_past},
        {"header not JSON", with_header("{\"game\":")},
        {"header not an object", with_header("[1,2]")},
        {"game not a string", with_header(R"({"game":7})")},
        {"date not a string", with_header(R"({"game":"brakmor","date":20240501})")},
        {"playtime a string", with_header(R"({"game":"brakmor","playtime":"75"})")},
        {"playtime negative", with_header(R"({"game":"brakmor","playtime":-1})")},
        {"playtime 1e9", with_header(R"({"game":"brakmor","playtime":1e9})")},
        {"playtime 1e308", with_header(R"({"game":"brakmor","playtime":1e308})")},
        {"tw a float", with_header(R"({"game":"brakmor","tw":3.0,"th":2})")},
        {"th a string", with_header(R"({"game":"brakmor","tw":3,"th":"2"})")},
        {"header nested too deep", with_header((std::string(200, '[') + std::string(200, ']')).c_str())},
        {"state does not inflate", damaged_state.bytes()},
        {"state claims 4 GiB", huge_state.bytes()},
        {"state claims 9 MiB", oversized_state.bytes()},
    };
    // Each case must fail before the adapter is touched, since game.loads stays 0. Each must also
    // be listed as damaged rather than empty or present.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put_file("4", c.bytes);
        EXPECT_EQ(load_error("4"), "Save file is damaged.");
        EXPECT_EQ(game.loads, 0);
        const qv::SlotInfo slot = states.read_slot_info("4");
        EXPECT_FALSE(slot.exists);
        EXPECT_TRUE(slot.damaged);
    }
}

TEST_F(SaveFiles, AFileFarLargerThanAnySaveIsRefusedUnread) {
    QvsParts parts;
    // SAVE_FILE_MAX_BYTES of trailing bytes push the file over the limit even though the sections
    // themselves are valid.
    parts.tail.assign(qv::SAVE_FILE_MAX_BYTES, 0);  // ignored bytes, but too many of them
    put_file("5", parts.bytes());
    EXPECT_EQ(load_error("5"), "Save file is damaged.");
    EXPECT_FALSE(states.read_slot_info("5").exists);
    EXPECT_TRUE(states.read_slot_info("5").damaged);

    parts.tail.assign(1000, 0xEE);  // a few extra bytes are ignored
    put_file("5", parts.bytes());
    std::string error;
    // A null playtime pointer is accepted when the caller does not need the time.
    EXPECT_TRUE(states.read_save(game, "5", nullptr, error)) << error;
}

TEST_F(SaveFiles, ADamagedThumbnailHidesNeitherTheSaveNorTheSlot) {
    QvsParts damaged;
    damaged.thumbnail[damaged.thumbnail.size() - 3] ^= 0x77;
    QvsParts wrong_size;
    wrong_size.thumbnail = qv::compress_blob(std::vector<uint8_t>(5 * 4, 1), 6);
    QvsParts none;
    none.thumbnail.clear();
    QvsParts claims_more;  // 3 x 2 in the header, 4 GiB in the blob
    claims_more.thumbnail = le32(0xFFFFFFFF);
    // Builds the header text directly, so out-of-range literals such as 18446744073709551615 reach
    // the parser verbatim.
    const auto sized = [](const char* tw, const char* th) {
        QvsParts parts;
        parts.header =
            std::string(R"({"date":"d","game":"brakmor","playtime":1,"th":)") + th + ",\"tw\":" + tw + "}";
        return parts;
    };
    const struct {
        const char* what;
        QvsParts parts;
    } cases[] = {
        {"damaged stream", damaged},
        {"size not tw x th", wrong_size},
        {"empty section", none},
        {"blob claims 4 GiB", claims_more},
        {"tw 0", sized("0", "2")},
        {"tw 193", sized("193", "2")},
        {"th negative", sized("3", "-2")},
        {"sides whose product overflows int", sized("65536", "65536")},
        {"side beyond int64", sized("18446744073709551615", "2")},
        {"no tw or th",
         [] {
             QvsParts p;
             p.header = R"({"game":"brakmor"})";
             return p;
         }()},
    };
    // A thumbnail failure of any kind only empties the thumbnail: the slot still exists, is not
    // damaged, and the state still loads.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put_file("6", c.parts.bytes());
        const qv::SlotInfo info = states.read_slot_info("6");
        EXPECT_TRUE(info.exists);
        EXPECT_FALSE(info.damaged);
        EXPECT_TRUE(info.thumbnail.empty());
        std::string error;
        EXPECT_TRUE(states.read_save(game, "6", nullptr, error)) << error;
    }
}

TEST_F(SaveFiles, HeaderDefaults) {
    QvsParts parts;
    parts.header = R"({"game":"brakmor","extra":[1,{"x":null}]})";
    put_file("7", parts.bytes());
    const qv::SlotInfo info = states.read_slot_info("7");
    EXPECT_TRUE(info.exists);
    // Absent keys default to date "?", playtime 0 and tw 0; unknown keys such as "extra" are
    // ignored.
    EXPECT_EQ(info.date, "?");
    EXPECT_EQ(info.playtime, 0);
    EXPECT_EQ(info.tw, 0);
    double playtime = -1;
    std::string error;
    ASSERT_TRUE(states.read_save(game, "7", &playtime, error));
    EXPECT_EQ(playtime, 0);

    parts.header = R"({"date":"d"})";  // no game: the empty id never matches
    put_file("7", parts.bytes());
    EXPECT_EQ(load_error("7"), "Save belongs to a different game.");
    // A slot with no file has an empty date, unlike the "?" of a file that lacks one.
    EXPECT_EQ(states.read_slot_info("8").date, "");
}

TEST_F(SaveFiles, TheSlotListWithTexturesAndDeletingASlot) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("slots", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
    // A software renderer on a hidden window is enough to create the thumbnail textures.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    std::string error;
    ASSERT_TRUE(states.write_save(game, "quick", picture, 320, 224, 5, error));
    ASSERT_TRUE(states.write_save(game, "8", picture, 100, 50, 5, error));
    put_file("2", {1, 2, 3});

    states.refresh_slots(renderer);
    std::vector<std::string> names;
    for (const qv::SlotInfo& slot : states.slots) names.push_back(slot.name);
    // The list always holds these ten names in this order, whether or not their files exist.
    EXPECT_EQ(names, (std::vector<std::string>{"auto", "quick", "1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_TRUE(states.slots[1].exists);
    EXPECT_NE(states.slots[1].texture, nullptr);
    EXPECT_FALSE(states.slots[3].exists);
    // The three-byte file in slot "2" is listed as damaged and gets no texture.
    EXPECT_TRUE(states.slots[3].damaged);
    EXPECT_EQ(states.slots[3].texture, nullptr);
    EXPECT_FALSE(states.slots[2].exists || states.slots[2].damaged);  // no file: empty
    int w = 0, h = 0;
    // Slot "8" was saved from a 100 × 50 picture, which its thumbnail keeps at factor 1.
    SDL_QueryTexture(states.slots[9].texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);

    states.refresh_slots(renderer);  // destroys the old textures first
    states.free_thumbnails();
    for (const qv::SlotInfo& slot : states.slots) EXPECT_EQ(slot.texture, nullptr);

    // Deleting reports true only when a file was removed, so a second delete of the same slot
    // gives false.
    EXPECT_TRUE(states.delete_slot("quick"));
    EXPECT_FALSE(states.delete_slot("quick"));
    EXPECT_FALSE(states.read_slot_info("quick").exists);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
