// The photo suite: the base64 payload and PNG structure rules on a tiny
// valid image and damaged copies of it, the photos folder rule, the photo
// listing with its limits, and photo writing and loading. Four parts, run
// in order; the first that fails ends the suite.
#include "selftest/fixtures.h"
#include "selftest/suites.h"
#include "storage/base64.h"
#include "storage/photo_names.h"
#include "storage/photos.h"
#include "storage/png_check.h"
#include "storage/safe_files.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace glimmora {

namespace {

// Derives its test images from one small PNG: reference_image decodes it, and the with_ helpers
// return changed copies that differ in a chosen field. The payload part works in memory alone,
// while the folder, listing and writing parts each make their own fixture folder. Offsets into the
// image follow the PNG layout: IHDR starts at 8, IDAT at 33 and IEND at 56. The writing part uses
// the same image as valid content.
constexpr std::string_view kReferencePng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNk+A8AAQUBAScY42YAAAAASUVORK5CYII=";
// Passed where a listing limit should play no part in the result.
constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

// A failed decode gives an empty string, which the size check for 68 bytes then reports.
std::string reference_image() { return decode_base64(kReferencePng).value_or(""); }

// Overwrites bytes without changing the length, on a copy taken by value. A range that reaches
// past the end leaves the copy as it was.
std::string with_bytes(std::string image, std::size_t at, std::string_view bytes) {
  if (at + bytes.size() <= image.size()) image.replace(at, bytes.size(), bytes);
  return image;
}

// PNG numbers are stored with the highest byte first: 8193 becomes 00 00 20 01.
std::string with_u32(std::string image, std::size_t at, std::uint32_t value) {
  const char be[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                      static_cast<char>(value)};
  return with_bytes(std::move(image), at, std::string_view(be, 4));
}

std::string with_byte(std::string image, std::size_t at, unsigned char value) {
  const char c = static_cast<char>(value);
  return with_bytes(std::move(image), at, std::string_view(&c, 1));
}

// The exact text matters, as it tells which stage refused the payload: size, base64 or structure.
bool refused_with(std::string_view payload, std::string_view text) {
  const TextResult<std::string> decoded = decode_png_payload(payload);
  return !decoded.ok() && decoded.error() == text;
}

bool check_png_payloads() {
  CheckList checks;
  const std::string image = reference_image();
  const auto ok = [](const std::string& bytes) { return png_structure_ok(bytes); };
  // The checks below change one thing in this image, so it has to be valid to begin with.
  checks.add(image.size() == 68 && ok(image));
  const TextResult<std::string> decoded = decode_png_payload(kReferencePng);
  checks.add(decoded.ok() && decoded.value() == image);
  checks.add(refused_with("iVBORw0KGg!=", "invalid png base64"));
  // This is good base64, so the refusal has to come from the structure rule.
  checks.add(refused_with("dGV4dA==", "invalid png structure"));
  // Width is at 16 and height at 20. Edited copies keep their old IHDR checksum and some are still
  // expected to pass, so the structure rule must not depend on it.
  checks.add(!ok(with_u32(image, 16, 0)));
  checks.add(!ok(with_u32(image, 16, 16385)));
  // Both sides are within the side limit here, but the area is not: 8193 * 8192 is 67117056, while
  // the 8192 * 8192 = 67108864 of the next check passes.
  checks.add(!ok(with_u32(with_u32(image, 16, 8193), 20, 8192)));
  checks.add(ok(with_u32(with_u32(image, 16, 8192), 20, 8192)));
  // Bytes 25 to 28 are colour type, compression, filter and interlace; these values are not
  // defined by PNG.
  checks.add(!ok(with_byte(image, 25, 1)));
  checks.add(!ok(with_byte(image, 26, 1)));
  checks.add(!ok(with_byte(image, 27, 1)));
  checks.add(!ok(with_byte(image, 28, 2)));
  // An IHDR chunk is 13 bytes long, so 12 must be refused.
  checks.add(!ok(with_u32(image, 8, 12)));
  // Renaming IDAT to an optional text chunk leaves an image without image data.
  checks.add(!ok(with_bytes(image, 37, "tEXt")));
  // The first 56 bytes end exactly where IEND would start.
  checks.add(!ok(image.substr(0, 56)));
  // The capital first letter marks an unknown chunk as critical, so it may not be skipped like
  // tEXt.
  checks.add(!ok(with_bytes(image, 37, "ABCD")));
  checks.add(!ok(with_bytes(image, 37, "ID1T")));
  // The largest 32-bit length: adding it to an offset in 32 bits would wrap around instead of
  // running past the end.
  checks.add(!ok(with_u32(image, 33, 4294967295u)));
  checks.add(!ok(image + std::string(1, '\0')));

  // The base64 decoder alone.
  checks.add(decode_base64("") == std::optional<std::string>(""));
  checks.add(!decode_base64("abc"));
  // Padding may stand only at the end, and the next case has one sign too many.
  checks.add(!decode_base64("ab=c"));
  checks.add(!decode_base64("a==="));
  checks.add(encode_base64(image) == kReferencePng);
  // Payload length and alphabet come before decoding.
  checks.add(refused_with("", "invalid png payload size"));
  // 93 characters are no multiple of four, so this fails on size before the padding in the middle
  // is looked at.
  checks.add(refused_with(std::string(kReferencePng) + "A", "invalid png payload size"));
  checks.add(refused_with("iVBO=w0K", "invalid png base64"));
  // Further fields of the structure rule.
  checks.add(!ok(with_byte(image, 1, 'Q')));
  checks.add(ok(with_u32(image, 16, 16384)));
  checks.add(!ok(with_u32(image, 20, 16385)));
  checks.add(!ok(with_u32(image, 20, 0)));
  // Bit depth 16 fits the colour type of this image, and depth 4 does not.
  checks.add(ok(with_byte(image, 24, 16)));
  checks.add(!ok(with_byte(image, 24, 4)));
  checks.add(ok(with_byte(image, 28, 1)));
  checks.add(!ok(with_bytes(image, 12, "IHDX")));
  // The cut falls three bytes into the IDAT data, which starts at 41.
  checks.add(!ok(image.substr(0, 44)));
  checks.add(!ok(with_u32(image, 56, 1)));
  // An ancillary chunk before IEND is allowed.
  std::string annotated = image;
  // The chunk is a length of 0, the type and a zero checksum, 12 bytes in total. The explicit
  // length is needed because the literal starts with a zero byte.
  annotated.insert(56, std::string("\0\0\0\0tEXt\0\0\0\0", 12));
  checks.add(ok(annotated));
  return part_passed(checks, 38);
}

// The flag says whether a missing folder may be created. The first three calls depend on their
// order: refused while absent, created, then accepted without the flag. A file or a link in the
// folder's place is refused with either value.
bool check_photo_directory_policy() {
  FixtureDir fixture(fixture_prefix("photo-directory"));
  if (!fixture.ok()) return false;
  const std::string missing = fixture.at("missing");
  const bool absent_refused = !ensure_regular_dir(missing, false).ok();
  const bool created = ensure_regular_dir(missing, true).ok();
  const bool now_there = ensure_regular_dir(missing, false).ok();
  const bool file_written = write_plain_file(fixture.at("file"), "FILE");
  const bool file_refused = !ensure_regular_dir(fixture.at("file"), false).ok() && !ensure_regular_dir(fixture.at("file"), true).ok();
  const bool outside = make_fixture_dir(fixture.at("outside")) && write_keep_fixture(fixture.at("outside/keep.txt"));
  const bool linked = make_symlink(fixture.at("outside"), fixture.at("linked-photos"));
  const bool link_refused = !ensure_regular_dir(fixture.at("linked-photos"), false).ok() &&
                            !ensure_regular_dir(fixture.at("linked-photos"), true).ok() &&
                            file_reads(fixture.at("outside/keep.txt"), "KEEP");
  return absent_refused && created && now_there && file_written && file_refused && outside && linked && link_refused;
}

bool check_photo_catalog_policy() {
  FixtureDir fixture(fixture_prefix("photo-catalog"));
  if (!fixture.ok()) return false;
  CheckList checks;
  checks.add(fixture.ok());
  // 45 bytes are enough to be listed, and the 44 of tiny.png are not.
  const std::string photo(45, 'p');
  // Three names should be listed; the short file, the upper-case ending and the folder named like
  // a photo should not.
  checks.add(write_min_photo_fixture(fixture.at("glimmora_001.png"), photo) &&
             write_min_photo_fixture(fixture.at("glimmora_002.png"), photo) &&
             write_min_photo_fixture(fixture.at("glimmora_004.png"), photo) &&
             write_plain_file(fixture.at("tiny.png"), std::string(44, '\0')) &&
             write_min_photo_fixture(fixture.at("wrong.PNG"), photo) && make_fixture_dir(fixture.at("glimmora_003.png")));
  using Names = std::vector<std::string>;
  checks.add(list_photo_names(fixture.at(""), kNoLimit, kNoLimit) == Names{"glimmora_001.png", "glimmora_002.png", "glimmora_004.png"});
  // A result limit of 2 drops the smallest name, and the rest stay in ascending order.
  checks.add(list_photo_names(fixture.at(""), kNoLimit, 2) == Names{"glimmora_002.png", "glimmora_004.png"});
  checks.add(select_greatest_names({"001", "005", "003", "004", "002"}, kNoLimit, 3) == Names{"003", "004", "005"});
  // The first limit counts entries looked at, including those without a name: "001" and the empty
  // one use up the 2, so "999" is not reached.
  checks.add(select_greatest_names({"001", std::nullopt, "999"}, 2, kNoLimit) == Names{"001"});
  std::vector<std::optional<std::string>> many;
  // Ten names more than the 16384 that are looked at. Padding to five digits makes text order
  // equal number order. The names seen end at "16383", and the greatest 4096 of them start at
  // 16384 - 4096 = 12288.
  for (int i = 0; i < 16394; ++i) {
    std::string name = std::to_string(i);
    many.push_back(std::string(5 - name.size(), '0') + name);
  }
  const Names kept = select_greatest_names(many, 16384, 4096);
  checks.add(kept.size() == 4096 && kept.front() == "12288" && kept.back() == "16383");
  // A link to a photo and a name that is no photo name are not listed.
  checks.add(make_symlink(fixture.at("glimmora_001.png"), fixture.at("glimmora_005.png")) &&
             write_min_photo_fixture(fixture.at("bad name.png"), photo) &&
             list_photo_names(fixture.at(""), kNoLimit, kNoLimit) ==
                 Names{"glimmora_001.png", "glimmora_002.png", "glimmora_004.png"});
  checks.add(list_photo_names(fixture.at("absent"), kNoLimit, kNoLimit).empty());
  return part_passed(checks, 9);
}

// Asks for success before value(), so a failed load counts as false.
bool loads_as(const std::string& path, const std::string& bytes) {
  const TextResult<std::string> loaded = load_photo_file(path);
  return loaded.ok() && loaded.value() == bytes;
}

bool check_photo_write_policy() {
  FixtureDir fixture(fixture_prefix("photo-write"));
  if (!fixture.ok()) return false;
  const std::string photos = fixture.at("photos");
  const std::string out = fixture.at("outside");
  const std::string image = reference_image();
  CheckList checks;

  checks.add(make_fixture_dir(photos) && make_fixture_dir(out));
  checks.add(png_structure_ok(image));
  checks.add(write_photo_file(photos + "/fresh.png", image).ok() && file_reads(photos + "/fresh.png", image));
  checks.add(loads_as(photos + "/fresh.png", image));
  // A filled folder takes the temporary name, so the write must fail without emptying it or
  // leaving a target behind.
  checks.add(make_fixture_dir(photos + "/blocked-temp.png.tmp") && write_keep_fixture(photos + "/blocked-temp.png.tmp/keep.txt"));
  checks.add(!write_photo_file(photos + "/blocked-temp.png", image).ok() &&
             file_reads(photos + "/blocked-temp.png.tmp/keep.txt", "KEEP") && path_absent(photos + "/blocked-temp.png"));
  checks.add(write_plain_file(photos + "/tiny.png", std::string(44, '\0')) && !load_photo_file(photos + "/tiny.png").ok());
  // Long enough this time, but zero bytes are no PNG.
  checks.add(write_plain_file(photos + "/invalid.png", std::string(45, '\0')) && !load_photo_file(photos + "/invalid.png").ok());
  // One byte more than 48 MiB (50331648).
  checks.add(write_sparse_file(photos + "/oversized.png", 50331649) && !load_photo_file(photos + "/oversized.png").ok());
  // The photo name shares its file with target.txt; the write must give the name a new file.
  checks.add(write_plain_file(out + "/target.txt", "KEEP") && make_hard_link(out + "/target.txt", photos + "/linked.png"));
  checks.add(write_photo_file(photos + "/linked.png", image).ok());
  checks.add(file_reads(out + "/target.txt", "KEEP") && file_reads(photos + "/linked.png", image));
  checks.add(write_plain_file(out + "/temp.txt", "TMP-KEEP") && make_hard_link(out + "/temp.txt", photos + "/linked.png.tmp"));
  checks.add(write_photo_file(photos + "/linked.png", image).ok());
  checks.add(file_reads(out + "/temp.txt", "TMP-KEEP") && path_absent(photos + "/linked.png.tmp"));
  const FileResult<> blocked =
      make_fixture_dir(photos + "/blocked.png") ? write_photo_file(photos + "/blocked.png", image) : FileResult<>(Done{});
  checks.add(!blocked.ok() && blocked.error().text == "photo target is not a regular file");

  // Photo names: stems of 1 to 80 bytes, a lower-case ".png".
  checks.add(is_valid_photo_stem(std::string(80, 'a')));
  checks.add(!is_valid_photo_stem(std::string(81, 'a')));
  checks.add(is_valid_photo_file_name("glimmora_001.png") && !is_valid_photo_file_name("glimmora_001.PNG"));
  // A newer photo replaces an older one of the same name.
  const std::string interlaced = with_byte(image, 28, 1);
  checks.add(write_photo_file(photos + "/fresh.png", interlaced).ok() && loads_as(photos + "/fresh.png", interlaced));
  // Links are never followed, neither to load nor to write.
  checks.add(make_symlink(photos + "/fresh.png", photos + "/link.png") && !load_photo_file(photos + "/link.png").ok());
  checks.add(!load_photo_file(photos + "/missing.png").ok());
  // The link leads to an existing file outside, which must keep its text when the write is
  // refused.
  const FileResult<> escaped = make_symlink(out + "/target.txt", photos + "/escape.png")
                                   ? write_photo_file(photos + "/escape.png", image)
                                   : FileResult<>(Done{});
  checks.add(!escaped.ok() && escaped.error().text == "photo target is not a regular file" &&
             file_reads(out + "/target.txt", "KEEP"));
  return part_passed(checks, 23);
}

}  // namespace

// A later part does not run after a failure, so a new part has to be joined with && here to count.
bool self_test_photo_policy() {
  // Stops at the first part that fails.
  return check_png_payloads() && check_photo_directory_policy() && check_photo_catalog_policy() &&
         check_photo_write_policy();
}

}  // namespace glimmora
