/*
 * Finds a file by path in a table of Brotli-packed entries, unpacks an entry in memory, and picks
 * a content type from a path's ending. Lookup hands back a pointer into the table's own array, so
 * the result lives only as long as that array.
 */
#include "base/embedded_files.h"

#include <brotli/decode.h>

namespace glimmora {

const EmbeddedFile* find_embedded_file(EmbeddedFileTable table, std::string_view path) {
  for (std::size_t i = 0; i < table.count; ++i) {
    // An entry without packed data counts as absent, even when its path matches.
    if (table.files[i].packed != nullptr && path == table.files[i].path) return &table.files[i];
  }
  return nullptr;
}

std::optional<std::string> unpack_embedded_file(const EmbeddedFile& file) {
  std::string out(file.size, '\0');
  std::size_t out_size = file.size;
  if (file.size == 0) return out;
  // out_size goes in as the buffer's capacity and comes back as the decoded length, so a shorter
  // result is refused too.
  const BrotliDecoderResult r = BrotliDecoderDecompress(file.packed_size, file.packed, &out_size,
                                                        reinterpret_cast<uint8_t*>(out.data()));
  if (r != BROTLI_DECODER_RESULT_SUCCESS || out_size != file.size) return std::nullopt;
  return out;
}

std::string mime_type_for_path(std::string_view path) {
  struct Row {
    std::string_view ext, type;
  };
  static constexpr Row rows[] = {
      {".html", "text/html; charset=utf-8"}, {".css", "text/css; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"}, {".json", "application/json"},
      {".png", "image/png"}, {".svg", "image/svg+xml"}, {".txt", "text/plain; charset=utf-8"},
  };
  for (const Row& row : rows) {
    if (path.size() >= row.ext.size() && path.substr(path.size() - row.ext.size()) == row.ext)
      return std::string(row.type);
  }
  return "application/octet-stream";
}

}  // namespace glimmora
