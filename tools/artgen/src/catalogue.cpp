/*
 * Ties each output name to its size, depth, key colour and painter, and takes an entry from
 * painting to file bytes. buildPicture does this for any depth, while buildIndexed stops at
 * palette and indices so that main can mirror the glider sheet before encoding it. Both paint
 * through paintChecked, so a canvas that disagrees with its table row ends in an exception, not a
 * file.
 */
#include "catalogue.h"

#include <stdexcept>

#include "pictures.h"
#include "quantise.h"

namespace artgen {

namespace {
constexpr Rgb8 kMagenta{255, 0, 255};
constexpr float kSoft = 1.0f / 40;   // smooth gradients: dither a little
}  // namespace

// The table is built on the first call and then kept, so references to its entries stay valid
// while main loops.
const std::vector<PictureEntry>& pictureCatalogue() {
    // "mirra" and "plan2" are not painted: they are derived in main from
    // "nmirras" and "plan", so the catalogue's equalities hold by construction.
    static const std::vector<PictureEntry> entries = {
        {"fon", 320, 160, 8, std::nullopt, kSoft, paintFon},
        {"plan", 400, 75, 8, Rgb8{0, 255, 0}, 0, paintPlan},
        {"qmirra", 144, 94, 4, Rgb8{226, 0, 127}, 0, paintQmirra},
        {"trav1", 128, 45, 24, kMagenta, 0, paintTrav1},
        {"trav2", 62, 29, 24, kMagenta, 0, paintTrav2},
        {"trav3", 62, 29, 8, kMagenta, 0, paintTrav3},
        {"gory", 235, 180, 8, std::nullopt, kSoft, paintGory},
        {"podarok", 45, 55, 8, kMagenta, 0, paintPodarok},
        {"fonspiral", 400, 400, 8, std::nullopt, kSoft, paintFonSpiral},
        {"nmirras", 320, 190, 8, Rgb8{252, 4, 252}, 0, paintMirra},
        {"nadpis", 300, 111, 8, kMagenta, 0, paintNadpis},
        {"raketa", 300, 18, 8, kMagenta, 0, paintRaketa},
        {"quatro", 291, 240, 8, std::nullopt, kSoft, paintQuatro},
        {"presents", 210, 30, 4, std::nullopt, 0, paintPresents},
        {"yellowtext", 704, 66, 8, Rgb8{61, 17, 123}, 0, paintYellowText},
        {"darkgold", 248, 248, 4, Rgb8{76, 38, 108}, 0, paintDarkGold},
        {"banner", 193, 50, 8, std::nullopt, kSoft, paintBanner},
    };
    return entries;
}

static Image paintChecked(const PictureEntry& e) {
    Image img = e.paint();
    if (img.width() != e.width || img.height() != e.height)
        throw std::runtime_error(e.name + " was painted at the wrong size");
    return img;
}

IndexedPicture buildIndexed(const PictureEntry& e) {
    return quantise(paintChecked(e), {e.bitsPerPixel, e.key, e.dither});
}

std::vector<uint8_t> buildPicture(const PictureEntry& e) {
    // 24-bit entries such as trav1 skip the palette step, but their key colour is still passed on.
    if (e.bitsPerPixel == 24) return encodeBmp(toTrueColour(paintChecked(e), e.key));
    return encodeBmp(buildIndexed(e));
}

IndexedPicture mirrored(const IndexedPicture& pic) {
    // The copy brings size, depth and palette along, so only indices move: in plan's 400-pixel
    // rows, x = 0 takes column 399.
    IndexedPicture out = pic;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x)
            out.indices[size_t(y) * pic.width + x] = pic.indices[size_t(y) * pic.width + (pic.width - 1 - x)];
    return out;
}

}  // namespace artgen
