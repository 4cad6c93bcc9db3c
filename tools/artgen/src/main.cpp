// artgen <output-dir>: writes every picture and sound of the intro.
//   <out>/pictures/<name>.bmp, <out>/banner.bmp, <out>/waves/Hit.wav, Tada.wav
// The output depends only on this code and the system's DejaVu fonts, so the
// committed assets can be checked by regenerating them.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "catalogue.h"
#include "sounds.h"
#include "wav.h"

namespace fs = std::filesystem;
using namespace artgen;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen <output-dir>\n");
        return 2;
    }
    try {
        const fs::path out = argv[1];
        fs::create_directories(out / "pictures");
        fs::create_directories(out / "waves");
        for (const PictureEntry& e : pictureCatalogue()) {
            if (e.name == "banner") {
                writeFile((out / "banner.bmp").string(), buildPicture(e));
            } else if (e.name == "plan") {
                // The left-heading glider is the same sheet mirrored as a whole.
                IndexedPicture plan = buildIndexed(e);
                writeFile((out / "pictures/plan.bmp").string(), encodeBmp(plan));
                writeFile((out / "pictures/plan2.bmp").string(), encodeBmp(mirrored(plan)));
            } else if (e.name == "nmirras") {
                // "mirra" is never drawn but must hold the same bitmap.
                std::vector<uint8_t> bytes = buildPicture(e);
                writeFile((out / "pictures/nmirras.bmp").string(), bytes);
                writeFile((out / "pictures/mirra.bmp").string(), bytes);
            } else {
                writeFile((out / "pictures" / (e.name + ".bmp")).string(), buildPicture(e));
            }
        }
        writeFile((out / "waves/Hit.wav").string(), encodeWav8Mono(synthHit(), kSampleRate));
        writeFile((out / "waves/Tada.wav").string(), encodeWav8Mono(synthTada(), kSampleRate));
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "artgen: %s\n", ex.what());
        return 1;
    }
    return 0;
}
