// The greeting of the scroller: written here in UTF-8, stored in the
// program in code page 1251, the glyph sheet's own code.
#include "intro/scroll_text.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "platform/components/dxfont.h"

namespace {

// The glyph sheet has no Ё, so е stands for it; the wording steers clear of
// the words that would then read two ways (все and всё).
constexpr std::u8string_view kGreeting =
    u8"Привет, Q-Mirra! Teal Gate crew от всей души поздравляет тебя "
    u8"с прошедшим днем рождения! Желаем, чтобы идей для новых демок "
    u8"хватало на годы вперед, твои санки с ракетой всегда летели, "
    u8"куда ты рулишь, а ночи за компом кончались рассветом и "
    u8"удачным релизом. Пусть рядом будут те, кто тебя любит, а "
    u8"подарков - не меньше 99 в год! Привет всем фидошникам, "
    u8"которые еще держат FidoNet на плаву, - спасибо за теплые "
    u8"письма, мудрые советы и живые эхи! Большой привет ребятам из "
    u8"компаний \"Северный ветер\" и \"Зеленый кот\" - спасибо за "
    u8"помощь, терпение и хорошее настроение. Пожелания для Q-Mirra "
    u8"шлите нетмейлом на узел 2:5020/0000, письмом на "
    u8"q-mirra@example.org или оставляйте в гостевой книге нашего "
    u8"сайта www.example.org/tealgate - мы передадим ей каждое! С "
    u8"любовью, Teal Gate crew.";

// The text runs out of the picture before it starts again.
constexpr std::size_t kSpacesBeforeFarewell = 47;
constexpr std::string_view kFarewell = "BAY";
constexpr std::size_t kSpacesAfterFarewell = 26;
constexpr std::size_t kScrollTextLength = 851;  // characters

// Next code point of UTF-8 text; throws (a compile error in a constant
// expression) on a malformed sequence.
constexpr char32_t NextCodePoint(std::u8string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(text.at(i)));
  };
  const char32_t lead = byte(at);
  if (lead < 0x80) {
    at += 1;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0 && at + 1 < text.size() && (byte(at + 1) & 0xC0) == 0x80) {
    const char32_t c = ((lead & 0x1F) << 6) | (byte(at + 1) & 0x3F);
    at += 2;
    return c;
  }
  throw std::invalid_argument("the greeting holds a character the glyph sheet cannot show");
}

// ASCII as it is, the Cyrillic letters A to ya at 0xC0 to 0xFF.
constexpr unsigned char ToCp1251(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  if (c >= 0x410 && c <= 0x44F) return static_cast<unsigned char>(0xC0 + (c - 0x410));
  throw std::invalid_argument("the greeting holds a character outside code page 1251's letters");
}

constexpr std::size_t CodePointCount(std::u8string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) NextCodePoint(text, at);
  return count;
}

template <std::size_t N>
constexpr std::array<unsigned char, N> Encode(std::u8string_view text) {
  std::array<unsigned char, N> bytes{};
  std::size_t at = 0;
  for (unsigned char& b : bytes) {
    b = ToCp1251(NextCodePoint(text, at));
    if (GlyphOf(UpperCase1251(b)) == kNoGlyph) throw std::invalid_argument("no glyph for a character");
  }
  return bytes;
}

constexpr auto kGreeting1251 = Encode<CodePointCount(kGreeting)>(kGreeting);
static_assert(kGreeting1251.size() + kSpacesBeforeFarewell + kFarewell.size() + kSpacesAfterFarewell ==
              kScrollTextLength);

}  // namespace

std::string GreetingText() {
  std::string text(kGreeting1251.begin(), kGreeting1251.end());
  text.append(kSpacesBeforeFarewell, ' ');
  text.append(kFarewell);
  text.append(kSpacesAfterFarewell, ' ');
  return text;
}
