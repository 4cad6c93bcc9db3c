// Lettering through FreeType: a line of text becomes a coverage mask that the
// pictures then outline, shade and glow.
#pragma once

#include <memory>
#include <string>

#include "image.h"

namespace artgen {

// Where the generator finds Debian's DejaVu fonts (package fonts-dejavu-core).
// The font itself is never copied into the repository.
#ifndef ARTGEN_FONT_DIR
#define ARTGEN_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

struct TextMask {
    Mask mask;
    int baseline = 0;  // row of the baseline inside the mask
    // Ink bounds: the smallest rectangle holding all covered pixels
    // (right and bottom exclusive). Empty text gives left == right.
    int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
    int inkWidth() const { return inkRight - inkLeft; }
    int inkHeight() const { return inkBottom - inkTop; }
};

class Font {
public:
    explicit Font(const std::string& fileName);  // e.g. "DejaVuSans-Bold.ttf"
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Renders one line of UTF-8 text at `pixelSize` pixels per em.
    // xScale squeezes or widens the letters; tracking adds pixels between them;
    // yScale below 1 shortens them about the baseline (a tall glyph in a
    // cell); widenStrokes adds that many pixels to every stroke's width.
    TextMask render(const std::string& utf8, float pixelSize, float xScale = 1.0f, float tracking = 0.0f,
                    bool hinted = false, float yScale = 1.0f, float widenStrokes = 0.0f) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Crops a text mask to its ink, keeping `pad` empty pixels around it.
Mask cropToInk(const TextMask& t, int pad);

}  // namespace artgen
