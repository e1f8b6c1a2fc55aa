/*
 * Runs the Base64 and PNG helpers in both directions, then hands them malformed input and expects
 * a plain refusal. Base64 decoding refuses with an empty optional, PNG encoding with an empty
 * vector, and PNG decoding with false. The damaged PNG files start as tiny images from the encoder
 * and are patched at fixed offsets. Those tests therefore rely on the standard layout: signature
 * and header chunk in the first 33 bytes, end chunk in the last 12.
 */
#include <gtest/gtest.h>

#include "engine/platform/Base64.h"
#include "engine/platform/Png.h"

namespace eng {
namespace {

TEST(CodecTest, Base64_RoundTripsAndMatchesKnownText) {
    // The plain texts leave one, two or no bytes over after groups of three, which covers the
    // three padding forms. "f" is 0x66, so its bits split into 011001 and 100000, which are 25 and
    // 32, "Z" and "g", followed by "==".
    struct Case {
        std::string plain, encoded;
    } cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                 {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(base64::Encode(c.plain), c.encoded);
        auto back = base64::Decode(c.encoded);
        ASSERT_TRUE(back) << c.encoded;
        EXPECT_EQ(std::string(back->begin(), back->end()), c.plain);
    }
    // Includes zero and bytes above 127, which the text cases lack. 256 is 85 groups of three plus
    // one byte, so the round trip also ends in padding.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    EXPECT_EQ(base64::Decode(base64::Encode(all)), all);
}

TEST(CodecTest, Base64_MalformedTextDecodesToNothing) {
    // In turn: a character outside the alphabet, data after padding, and two texts whose last
    // group is a single character. One character carries 6 bits, too few for a byte.
    for (const char* bad : {"Zm9v!", "Zg=a", "Z", "Zm9vY"})
        EXPECT_EQ(base64::Decode(bad), std::nullopt) << bad;
}

TEST(CodecTest, Png_RoundTripsPixelsAndRejectsOtherBytes) {
    const int w = 3, h = 2;
    std::vector<uint8_t> rgba;
    // With i at most 5 the largest values are 200 and 250, so no cast wraps. Alpha differs from
    // pixel to pixel and is 0 for the first one, whose green is 255, so a codec that dropped or
    // premultiplied alpha would fail.
    for (int i = 0; i < w * h; ++i)
        rgba.insert(rgba.end(), {static_cast<uint8_t>(i * 40), static_cast<uint8_t>(255 - i), 7,
                                 static_cast<uint8_t>(i * 50)});
    auto bytes = png::Encode(w, h, rgba);
    ASSERT_FALSE(bytes.empty());
    int dw = 0, dh = 0;
    std::vector<uint8_t> back;
    ASSERT_TRUE(png::Decode(bytes, dw, dh, back));
    EXPECT_EQ(dw, w);
    EXPECT_EQ(dh, h);
    EXPECT_EQ(back, rgba);

    std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(png::Decode(garbage, dw, dh, back));
    // A 2x2 image needs 2 * 2 * 4 = 16 bytes.
    EXPECT_TRUE(png::Encode(2, 2, std::vector<uint8_t>(4)).empty()) << "too few pixels";
}

TEST(CodecTest, Png_AnEmptyFirstDataChunkIsRefused) {
    // The decoder copied from a null buffer on such a file (found by fuzz_png).
    auto bytes = png::Encode(1, 1, std::vector<uint8_t>(4, 255));
    const uint8_t empty[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xaf, 0x06, 0x1e};
    // Offset 33 is the 8-byte signature plus the 25-byte header chunk (length 4, type 4, data 13,
    // checksum 4), so the zero-length chunk comes ahead of the real image data.
    bytes.insert(bytes.begin() + 33, std::begin(empty), std::end(empty));
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(png::Decode(bytes, w, h, rgba));
}

TEST(CodecTest, Png_AChunkLongerThanTheFileIsRefusedBeforeTheDecoderSizesItsBuffer) {
    // The decoder grew its buffer to the stated length first: 2 GB for a 2x2 image (found by fuzz_png).
    auto bytes = png::Encode(2, 2, std::vector<uint8_t>(16, 255));
    const uint8_t huge[] = {0x7f, 0xff, 0xff, 0xf0, 'I', 'D', 'A', 'T', 0, 0, 0, 0};
    // The end chunk has no data and takes 12 bytes, so this goes just before it. The big-endian
    // length 0x7ffffff0 claims 2,147,483,632 bytes where only 16 follow the type.
    bytes.insert(bytes.end() - 12, std::begin(huge), std::end(huge));
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(png::Decode(bytes, w, h, rgba));
    bytes.resize(bytes.size() - 24);  // a file cut inside its chunks
    EXPECT_FALSE(png::Decode(bytes, w, h, rgba));
}

TEST(CodecTest, Jpeg_AHuffmanTableOfMoreThan256CodesIsRefused) {
    // The decoder wrote past its code-length list on such a table (found by fuzz_png).
    // Fill bytes may come before the start-of-image marker.
    const std::vector<uint8_t> bytes = {0xff, 0xff, 0xd8, 0xff, 0xc4, 0xfd, 0x04, 0x00,
                                        0x80, 0x60, 0x00, 0x00, 0xff, 0xff, 0xff};
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(png::ReadSize(bytes, w, h));
    EXPECT_FALSE(png::Decode(bytes, w, h, rgba));
}

TEST(CodecTest, Png_AHugeStatedSizeIsRefusedBeforeAnyPixelIsDecoded) {
    auto bytes = png::Encode(1, 1, std::vector<uint8_t>(4, 255));
    // Width and height sit at bytes 16 to 23, after the signature and the header chunk's length
    // and type. The patching below needs them to exist.
    ASSERT_GE(bytes.size(), 24u);
    // The header's width and height, as a hostile file would state them.
    auto setSize = [&](uint32_t w, uint32_t h) {
        for (int i = 0; i < 4; ++i) {
            // PNG stores numbers with the high byte first: 100000 is 0x000186a0 and becomes 00 01
            // 86 a0.
            bytes[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
            bytes[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
        }
    };
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // The middle case passes the side limit by one while its area stays small, so the side check
    // has to work apart from any check on area. 5000x5000 would need 100 MB of RGBA.
    for (auto [sw, sh] :
         {std::pair<uint32_t, uint32_t>{100000, 100000}, {png::kMaxSide + 1, 1}, {5000, 5000}}) {
        SCOPED_TRACE(std::to_string(sw) + "x" + std::to_string(sh));
        setSize(sw, sh);
        EXPECT_FALSE(png::Decode(bytes, w, h, rgba));
        EXPECT_TRUE(rgba.empty());
    }
}

}  // namespace
}  // namespace eng
