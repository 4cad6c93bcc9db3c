/*
 * Packs text masks into bytes and unpacks them again. DrawMasks writes one record per text, and
 * the constructor reads records in the same field order until the bytes run out, filling the map
 * that Render searches. The two must change together, as the bytes hold neither a version nor a
 * record count.
 */
#include "platform/drivers/offscreen/mask_text.h"

#include <stdexcept>

#include "platform/engine/le_bytes.h"

namespace {

constexpr std::uint32_t kLargestSide = 4096;  // pixels; a mask beyond it is no mask

class Reader {
 public:
  explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
  bool Done() const { return at_ == bytes_.size(); }
  std::uint32_t Number() { return ReadLe32(Take(4).data()); }
  std::span<const unsigned char> Take(std::size_t count) {
    // Compares with what is left instead of adding count to at_, so a huge count cannot wrap
    // around; at_ never passes the size.
    if (count > bytes_.size() - at_) throw std::runtime_error("The canvas text masks are cut short");
    const std::span<const unsigned char> taken = bytes_.subspan(at_, count);
    at_ += count;
    return taken;
  }

 private:
  std::span<const unsigned char> bytes_;
  std::size_t at_ = 0;
};

void PutNumber(std::vector<unsigned char>& out, std::uint32_t value) {
  // Lowest byte first: 258 is written as 2, 1, 0, 0.
  for (int byte = 0; byte < 4; ++byte) out.push_back(static_cast<unsigned char>(value >> (8 * byte)));
}

}  // namespace

MaskTextRenderer::MaskTextRenderer(std::span<const unsigned char> bytes) {
  Reader in(bytes);
  while (!in.Done()) {
    const std::span<const unsigned char> text = in.Take(in.Number());
    const std::uint32_t width = in.Number(), height = in.Number();
    // Both sides are checked before they are multiplied, which limits one mask to 4096 x 4096 =
    // 16777216 bytes.
    if (width > kLargestSide || height > kLargestSide)
      throw std::runtime_error("A canvas text mask is too large");
    TextMask mask;
    mask.width = static_cast<int>(width);
    mask.height = static_cast<int>(height);
    const std::span<const unsigned char> coverage = in.Take(std::size_t{width} * height);
    mask.coverage.assign(coverage.begin(), coverage.end());
    // When a text comes twice the first mask stays, since emplace does not replace.
    masks_.emplace(std::string(text.begin(), text.end()), std::move(mask));
  }
}

const TextMask& MaskTextRenderer::Render(std::string_view text) {
  const auto found = masks_.find(text);
  return found != masks_.end() ? found->second : none_;
}

std::vector<unsigned char> DrawMasks(TextRenderer& renderer, std::span<const std::string_view> texts) {
  std::vector<unsigned char> out;
  for (const std::string_view text : texts) {
    const TextMask& mask = renderer.Render(text);
    PutNumber(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    PutNumber(out, static_cast<std::uint32_t>(mask.width));
    PutNumber(out, static_cast<std::uint32_t>(mask.height));
    out.insert(out.end(), mask.coverage.begin(), mask.coverage.end());
  }
  return out;
}
