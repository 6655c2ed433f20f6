// SPDX-License-Identifier: GPL-2.0-or-later
// slidemint-demo OUTPUT.pdf
// Writes a sample PDF with the document engine: text in several fonts,
// sizes, angles and styles, a Russian and a right-to-left line, text boxes,
// a table, hatched shapes, an e-mail link and a paragraph over two pages,
// with embedded font subsets, a slide-show transition and document
// information.
#include <exception>
#include <iostream>
#include <string>

#include "demo_document.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: slidemint-demo OUTPUT.pdf\n";
        return 2;
    }
    try {
        slidemint::WriteDemoDocument(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "slidemint-demo: could not write " << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
    std::cout << "wrote " << argv[1] << "\n";
    return 0;
}
