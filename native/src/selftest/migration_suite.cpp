// The migration suite: the legacy-folder copy on a prepared tree, what
// arrives, what is left out and what it must not touch.
#include "selftest/fixtures.h"
#include "selftest/suites.h"
#include "storage/legacy_migration.h"
#include "storage/safe_files.h"

namespace glimmora {

// Builds a source tree with ordinary files and awkward ones, runs migrate_legacy_tree over it, and
// then looks at the destination, the outside folder and the counters. The tree is finished before
// the first copy, and the results are read after the last one. Two further runs use a link as the
// source and a plain file as the destination, and both must fail.
bool self_test_migration_policy() {
  FixtureDir fixture(fixture_prefix("migration"));
  if (!fixture.ok()) return false;
  const std::string src = fixture.at("src");
  const std::string dst = fixture.at("dst");
  const std::string out = fixture.at("outside");
  if (!create_dir_all(src + "/photos").ok()) return false;
  CheckList checks;

  const bool dirs = create_dir_all(dst).ok() && create_dir_all(out).ok();
  // "collision" is a file in the source but a filled folder in the destination; the folder has to
  // survive.
  checks.add(dirs && write_plain_file(src + "/state.json", "STATE") && write_png_marker_fixture(src + "/photos/safe.png") &&
             write_six_byte_fixture(src + "/collision", "SOURCE") && make_fixture_dir(dst + "/collision") &&
             write_keep_fixture(dst + "/collision/keep.txt") && write_six_byte_fixture(out + "/secret.txt", "SECRET"));
  // The destination name shares its file with outside/dest.txt, so the copy must replace the name
  // and not write through it.
  checks.add(write_plain_file(src + "/linked-dest.txt", "MIGRATED") && write_plain_file(out + "/dest.txt", "KEEP") &&
             make_hard_link(out + "/dest.txt", dst + "/linked-dest.txt"));
  checks.add(write_plain_file(out + "/temp.txt", "TMP-KEEP") && make_hard_link(out + "/temp.txt", dst + "/linked-dest.txt.tmp"));
  // One byte more than 64 MiB (67108864).
  checks.add(write_sparse_file(src + "/oversized.bin", 67108865));
  checks.add(write_plain_file(src + "/temp-dir-dest.txt", "LOCAL") && make_fixture_dir(dst + "/temp-dir-dest.txt.tmp") &&
             write_keep_fixture(dst + "/temp-dir-dest.txt.tmp/keep.txt"));
  std::string deep = src + "/deep";
  bool chain = make_fixture_dir(deep);
  // Nine nested folders, d0 to d8, put too-deep.txt below the depth that is copied.
  for (int i = 0; i <= 8; ++i) {
    deep += "/d" + std::to_string(i);
    chain = chain && make_fixture_dir(deep);
  }
  checks.add(chain && write_plain_file(deep + "/too-deep.txt", "DEEP"));
  checks.add(make_symlink(out, src + "/escape"));

  // The failing runs count into b, which keeps the exact number expected in a free of them.
  MigrationCounters a;
  MigrationCounters b;
  const bool migrated = migrate_legacy_tree(src, dst, 0, a).ok();
  const bool link_source = migrate_legacy_tree(src + "/escape", fixture.at("link-copy"), 0, b).ok();
  const bool bad_written = write_plain_file(fixture.at("bad-dst"), "FILE");
  const bool file_destination = migrate_legacy_tree(src, fixture.at("bad-dst"), 0, b).ok();

  checks.add(migrated);
  checks.add(file_reads(dst + "/state.json", "STATE"));
  checks.add(file_reads(dst + "/photos/safe.png", "PNG"));
  checks.add(path_absent(dst + "/escape"));
  checks.add(path_absent(dst + "/deep/d0/d1/d2/d3/d4/d5/d6/d7/d8/too-deep.txt"));
  checks.add(file_reads(dst + "/collision/keep.txt", "KEEP"));
  checks.add(file_reads(dst + "/linked-dest.txt", "MIGRATED"));
  checks.add(file_reads(out + "/dest.txt", "KEEP"));
  checks.add(file_reads(out + "/temp.txt", "TMP-KEEP"));
  checks.add(path_absent(dst + "/linked-dest.txt.tmp"));
  checks.add(path_absent(dst + "/oversized.bin"));
  checks.add(file_reads(dst + "/temp-dir-dest.txt.tmp/keep.txt", "KEEP"));
  checks.add(path_absent(dst + "/temp-dir-dest.txt"));
  // The three are state.json, photos/safe.png and linked-dest.txt.
  checks.add(a.copied == 3);
  checks.add(a.skipped > 4);
  checks.add(!link_source);
  checks.add(bad_written && !file_destination);
  return part_passed(checks, 24);
}

}  // namespace glimmora
