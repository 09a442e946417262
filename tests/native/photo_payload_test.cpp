// Photo payloads in memory: base64, the PNG structure rule on a tiny valid
// image and damaged copies of it, photo names and the name selection.
#include "storage/base64.h"
#include "storage/photo_names.h"
#include "storage/png_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace glimmora {
namespace {

// A 1 x 1 grey-alpha PNG of 68 bytes: IHDR at 8, IDAT at 33 (11 data bytes),
// IEND at 56.
constexpr const char* kTinyPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNk+A8AAQUBAScY42YAAAAASUVORK5CYII=";

// Dereferences the decoded result unchecked, so every test here relies on kTinyPng staying valid
// base64.
std::string tiny_png() { return *decode_base64(kTinyPng); }

// PNG stores its numbers with the most significant byte first: 16385 is 0x4001 and becomes 00 00
// 40 01.
std::string be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The length field counts the data alone, so a chunk takes 12 bytes more than its data: length,
// type and checksum at 4 bytes each. The checksum is a fixed text, and images holding such chunks
// are still expected to pass, so acceptance does not depend on it.
std::string chunk(const std::string& type, const std::string& data) {
  return be32(static_cast<std::uint32_t>(data.size())) + type + data + "CRC!";
}

// The tiny image with `bytes` written over it at `at`.
std::string patched(std::size_t at, const std::string& bytes) {
  // Replaces as many bytes as it writes, so the image stays 68 bytes long and the chunk offsets
  // still hold.
  std::string png = tiny_png();
  png.replace(at, bytes.size(), bytes);
  return png;
}

// The tiny image with `extra` chunks inserted at `at` (33: before IDAT, 56:
// between IDAT and IEND).
std::string inserted(std::size_t at, const std::string& extra) { return tiny_png().insert(at, extra); }

TEST(Base64, DecodesStrictlyAndEncodesWithPadding) {
  EXPECT_EQ(tiny_png().size(), 68u);
  EXPECT_EQ(encode_base64(tiny_png()), kTinyPng);
  // The last pair needs an explicit length because its final byte is zero. ff fe 00 splits into
  // the six-bit values 63, 63, 56 and 0, which covers '/' at the top of the alphabet and 'A' at
  // the bottom.
  const std::pair<std::string, std::string> pairs[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
                                                       {std::string("\xff\xfe\x00", 3), "//4A"}};
  for (const auto& [bytes, text] : pairs) {
    EXPECT_EQ(encode_base64(bytes), text);
    EXPECT_EQ(decode_base64(text), bytes) << text;
  }
  // 'Z' is 25 and 'h' is 33, in bits 011001 100001. The first eight bits make 0x66, 'f', and the
  // remaining 0001 is dropped; "Zg==" differs only in those dropped bits.
  EXPECT_EQ(decode_base64("Zh=="), "f") << "bits left over in the last character are ignored";
  // In order: a length that is no multiple of four, too much padding, data after padding, a line
  // break, a trailing space, a character of the URL alphabet, and padding in front.
  for (const char* bad : {"Zg=", "Z===", "Zg=A", "Z\nA=", "Zm9v ", "Zm-v", "=Zm9"}) {
    EXPECT_FALSE(decode_base64(bad).has_value()) << bad;
  }
}

TEST(PngPayload, LengthAndAlphabetAreCheckedBeforeTheStructure) {
  struct Case {
    std::string text;
    const char* error;  // "" when accepted
  };
  // Overwrites a character instead of inserting one, so the length remains a multiple of four and
  // the refusal must come from the alphabet check.
  std::string line_break = kTinyPng;
  line_break[20] = '\n';
  // Each text passes the checks before the one it is meant to fail. The cap is 67,108,864
  // characters, which is what 48 MiB of bytes encode to, so four more characters must be refused
  // by length.
  const std::vector<Case> cases = {
      {kTinyPng, ""},
      {"", "invalid png payload size"},
      {"iVBORw0KGgo", "invalid png payload size"},                      // 11 characters
      {std::string(67'108'868, 'A'), "invalid png payload size"},       // one group over the cap
      {"iVBORw0KGg!=", "invalid png base64"},
      {"iVBORw0K====", "invalid png base64"},
      {"iVBO=w0KGgoA", "invalid png base64"},
      {line_break, "invalid png base64"},
      {"dGV4dA==", "invalid png structure"},                            // "text"
  };
  for (const Case& c : cases) {
    TextResult<std::string> decoded = decode_png_payload(c.text);
    // The message shows at most 40 characters, which keeps the 64 MiB case out of a failure
    // report.
    EXPECT_EQ(decoded ? "" : decoded.error(), c.error) << c.text.substr(0, 40);
  }
  EXPECT_EQ(decode_png_payload(kTinyPng).value(), tiny_png());
}

TEST(PngStructure, AcceptsTheTinyImageAndRefusesEachDamagedCopy) {
  struct Case {
    const char* why;
    std::string bytes;
    bool accepted;
  };
  const std::string ihdr_tail = std::string("\x08\x04\x00\x00\x00", 5);
  // Offsets used below: width at 16, height at 20, depth at 24, colour type at 25, compression at
  // 26, filter at 27, interlace at 28, IDAT length at 33 and IDAT type at 37. Two size limits
  // apply together: a side of at most 16384, and at most 8192 * 8192 = 67,108,864 pixels. A
  // palette holds 3 bytes per colour, so 768 bytes are 256 colours and 771 are one too many.
  const std::vector<Case> cases = {
      {"the reference image", tiny_png(), true},
      {"wrong signature", patched(1, "Q"), false},
      {"width 0", patched(16, be32(0)), false},
      {"height 16385", patched(20, be32(16'385)), false},
      {"width 16384 is the limit", patched(16, be32(16'384)), true},
      {"8193 x 8192 pixels", patched(16, be32(8'193) + be32(8'192)), false},
      {"8192 x 8192 pixels exactly", patched(16, be32(8'192) + be32(8'192)), true},
      {"colour type 1", patched(25, "\x01"), false},
      {"colour type 2 at depth 4", patched(24, std::string("\x04\x02", 2)), false},
      {"colour type 3 at depth 16", patched(24, std::string("\x10\x03", 2)), false},
      {"grey at depth 2", patched(24, std::string("\x02\x00", 2)), true},
      {"compression 1", patched(26, "\x01"), false},
      {"filter 1", patched(27, "\x01"), false},
      {"interlace 1", patched(28, "\x01"), true},
      {"interlace 2", patched(28, "\x02"), false},
      {"IHDR length 12", patched(8, be32(12)), false},
      {"IDAT turned ancillary: no image data", patched(37, "tEXt"), false},
      {"unknown critical chunk", patched(37, "ABCD"), false},
      {"a digit in a chunk type", patched(37, "ID1T"), false},
      {"a second IHDR", patched(37, "IHDR"), false},
      {"IDAT length beyond the file", patched(33, be32(0xFFFF'FFFF)), false},
      {"truncated before IEND", tiny_png().substr(0, 56), false},
      {"truncated inside IEND", tiny_png().substr(0, 62), false},
      {"one byte after IEND", tiny_png() + std::string(1, '\0'), false},
      {"IEND with data", inserted(56, chunk("IEND", "x")), false},
      {"only empty IDAT chunks", tiny_png().substr(0, 33) + chunk("IDAT", "") + chunk("IEND", ""), false},
      {"an empty IDAT before the data", inserted(33, chunk("IDAT", "")), true},
      {"PLTE of 3 bytes", inserted(33, chunk("PLTE", "abc")), true},
      {"PLTE of 768 bytes", inserted(33, chunk("PLTE", std::string(768, 'p'))), true},
      {"PLTE of 771 bytes", inserted(33, chunk("PLTE", std::string(771, 'p'))), false},
      {"PLTE of 4 bytes", inserted(33, chunk("PLTE", "abcd")), false},
      {"PLTE after image data", inserted(56, chunk("PLTE", "abc")), false},
      {"ancillary before and after the data", inserted(56, chunk("tIME", "1234567")).insert(33, chunk("gAMA", "1234")),
       true},
      {"image data split by an ancillary chunk", inserted(56, chunk("tEXt", "a") + chunk("IDAT", "more")), false},
      {"44 bytes", tiny_png().substr(0, 33) + std::string(11, 'x'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(png_structure_ok(c.bytes), c.accepted) << c.why;
}

TEST(PngStructure, ChunkCountAndFileSizeLimitsAreInclusive) {
  // Empty chunks take 12 bytes each, so over 8000 of them stay near 100 KB and only the count
  // limit can refuse the image.
  const auto with_ancillary = [](std::size_t n) {
    std::string extra;
    for (std::size_t i = 0; i < n; ++i) extra += chunk("tEXt", "");
    return inserted(56, extra);
  };
  EXPECT_TRUE(png_structure_ok(with_ancillary(8'192 - 3))) << "8192 chunks with IHDR, IDAT and IEND";
  EXPECT_FALSE(png_structure_ok(with_ancillary(8'192 - 2)));

  // One ancillary chunk filling the file to exactly 48 MiB, then one byte more.
  const std::size_t fill = kPngMaxBytes - tiny_png().size() - 12;
  // The 12 taken off in `fill` are the new chunk's own length, type and checksum, so 68 + 12 +
  // fill equals kPngMaxBytes. With four chunks in total, the count limit plays no part.
  EXPECT_TRUE(png_structure_ok(inserted(56, chunk("zZzz", std::string(fill, '\0')))));
  EXPECT_FALSE(png_structure_ok(inserted(56, chunk("zZzz", std::string(fill + 1, '\0')))));
}

TEST(PhotoNames, StemsAndFileNames) {
  const std::string stem80(80, 'a');
  const std::string stem81(81, 'a');
  struct Case {
    std::string name;
    bool stem;
    bool file;
  };
  // No name is both a stem and a file name, since a stem has no dot and a file name must end in a
  // lower-case ".png". The limit of 80 characters applies to the stem alone, so a file name may
  // have 84. The last case gives its length explicitly to keep the zero byte inside the name.
  const std::vector<Case> cases = {
      {"a", true, false},
      {"Selfie_2024-01-02", true, false},
      {stem80, true, false},
      {stem81, false, false},
      {"", false, false},
      {"../x", false, false},
      {"a/b", false, false},
      {"a b", false, false},
      {"caf\xc3\xa9", false, false},
      {"a.png", false, true},
      {stem80 + ".png", false, true},
      {stem81 + ".png", false, false},
      {".png", false, false},
      {"a.PNG", false, false},
      {"a b.png", false, false},
      {"../a.png", false, false},
      {"a.png.png", false, false},
      {std::string("a\0.png", 6), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_valid_photo_stem(c.name), c.stem) << c.name;
    EXPECT_EQ(is_valid_photo_file_name(c.name), c.file) << c.name;
  }
}

TEST(PhotoNames, SelectionKeepsTheGreatestNamesOfTheEntriesExamined) {
  using Entries = std::vector<std::optional<std::string>>;
  const std::size_t all = SIZE_MAX;
  // The second argument limits how many entries are looked at, the third how many names are kept.
  // The greatest three are chosen but come back in ascending order.
  EXPECT_EQ(select_greatest_names(Entries{"001", "005", "003", "004", "002"}, all, 3),
            (std::vector<std::string>{"003", "004", "005"}));
  EXPECT_EQ(select_greatest_names(Entries{"b", "ab", "a", "abc"}, all, all),
            (std::vector<std::string>{"a", "ab", "abc", "b"}))
      << "bytewise, a prefix first";
  // The limit of 2 is used up by "001" and the nameless entry, so "999" is never considered
  // although it is the greatest.
  EXPECT_EQ(select_greatest_names(Entries{"001", std::nullopt, "999"}, 2, all), (std::vector<std::string>{"001"}))
      << "an entry without a name counts toward the limit";
  EXPECT_TRUE(select_greatest_names(Entries{"a"}, all, 0).empty());

  Entries many;
  // Makes ten entries more than the 16,384 examined below. The zero padding makes bytewise order
  // equal to numeric order.
  for (int i = 0; i < 16'394; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "%05d", i);
    many.emplace_back(name);
  }
  const std::vector<std::string> kept = select_greatest_names(many, 16'384, 4'096);
  ASSERT_EQ(kept.size(), 4'096u);
  // The names examined run from 00000 to 16383, and the greatest 4,096 of them start at 16384 -
  // 4096 = 12288. A result ending in 16393 would mean that the examination limit was ignored.
  EXPECT_EQ(kept.front(), "12288");
  EXPECT_EQ(kept.back(), "16383");
}

}  // namespace
}  // namespace glimmora
