// The greeting of the scroller: written here in UTF-8, stored in the
// program in code page 1251, the glyph sheet's own code.
#include "intro/scroll_text.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "platform/dxfont.h"

namespace {

constexpr std::u8string_view kGreeting =
    u8"Привет, Q-Mirra! Teal Gate crew от всей души поздравляет тебя с "
    u8"прошедшим днем рождения! Пусть этот год принесет тебе "
    u8"много радости, тепла, удачи и верных друзей, пусть "
    u8"сбудутся все мечты и планы, а каждый новый день будет "
    u8"светлым, добрым и полным улыбок. Здоровья, вдохновения "
    u8"и солнца круглый год! Огромный респект всем "
    u8"пользователям FidoNet - спасибо вам за теплые письма, "
    u8"мудрые советы и живое общение! Большой привет "
    u8"сотрудникам компаний \"Северный Ветер\" и \"Зеленый "
    u8"Кот\" - спасибо за помощь, терпение и хорошее "
    u8"настроение. Свои пожелания для Q-Mirra присылайте "
    u8"нетмейлом на узел 2:5020/0000, письмом на адрес q-mirra@example.org "
    u8"или оставьте запись в гостевой книге на нашей "
    u8"странице www.example.org/tealgate - мы обязательно все ей "
    u8"передадим! С любовью, Teal Gate crew.";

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
