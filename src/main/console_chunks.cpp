#include "src/main/console_chunks.h"

#include "base/utf8.h"
#include "src/main/utf16.h"

std::vector<std::u16string> console_chunks(std::string_view text) {
  std::vector<std::u16string> chunks;
  std::size_t chunk_bytes = 0;
  while (!text.empty()) {
    const base::Utf8Sequence sequence = base::decode_utf8_sequence(text);
    if (chunks.empty() || chunk_bytes + sequence.length > console_chunk_bytes) {
      chunks.emplace_back();
      chunk_bytes = 0;
    }
    append_utf16(chunks.back(), sequence.code_point);
    chunk_bytes += sequence.length;
    text.remove_prefix(sequence.length);
  }
  return chunks;
}
