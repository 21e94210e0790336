// Writes the sample tray bitmaps for the sample catalogue into a folder, one line per tray on
// standard output: file, sanitizer code, left strip (or "-"), description.

#include "support/SampleTrays.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: make-sample-trays FOLDER\n";
        return 2;
    }
    std::filesystem::path folder = argv[1];
    for (const auto& tray : brook::test::SampleTrays()) {
        if (!brook::SaveBmpFile(tray.image, folder / tray.file)) {
            std::cerr << "make-sample-trays: cannot write " << (folder / tray.file).string()
                      << '\n';
            return 1;
        }
        std::cout << tray.file << '\t' << tray.sanitizer << '\t'
                  << (tray.leftStrip.empty() ? "-" : tray.leftStrip) << '\t' << tray.description
                  << '\n';
    }
    return 0;
}
