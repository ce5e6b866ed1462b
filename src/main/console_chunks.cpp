/*
 * Splits UTF-8 text into UTF-16 pieces for the console. Each piece is made from at most
 * console_chunk_bytes input bytes and never cuts a sequence.
 */
#include "src/main/console_chunks.h"

#include "base/utf8.h"
#include "src/main/utf16.h"

ConsoleChunk next_console_chunk(std::string_view text) {
  ConsoleChunk chunk;
  while (chunk.bytes < text.size()) {
    const base::Utf8Sequence sequence = base::decode_utf8_sequence(text.substr(chunk.bytes));
    // A sequence that would cross the limit starts the next chunk instead: with 4095 bytes taken,
    // a three-byte character is left for the next chunk.
    if (chunk.bytes + sequence.length > console_chunk_bytes) break;
    append_utf16(chunk.text, sequence.code_point);
    chunk.bytes += sequence.length;
  }
  return chunk;
}

std::vector<std::u16string> console_chunks(std::string_view text) {
  std::vector<std::u16string> chunks;
  while (!text.empty()) {
    ConsoleChunk chunk = next_console_chunk(text);
    text.remove_prefix(chunk.bytes);
    chunks.push_back(std::move(chunk.text));
  }
  return chunks;
}
