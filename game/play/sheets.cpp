#include "play/sheets.h"

#include "pelo/art.h"

namespace pelo {
namespace {

PixelBuffer Load(art::Sheet id) {
    const art::Image& image = art::Get(id);
    PixelBuffer buffer(image.width, image.height);
    for (size_t i = 0; i < buffer.pixels.size(); ++i) buffer.pixels[i] = image.pixels[i] | kOpaque;
    return buffer;
}

}  // namespace

const Sheets& GameSheets() {
    using art::Sheet;
    static const Sheets sheets{
        Load(Sheet::Picture5), Load(Sheet::Doa), Load(Sheet::Bou), Load(Sheet::Donat), Load(Sheet::Toge),
        Load(Sheet::Wain), Load(Sheet::idou), Load(Sheet::Tateidou), Load(Sheet::Bane), Load(Sheet::NazoB),
        Load(Sheet::sati0), Load(Sheet::sati1), Load(Sheet::sati2), Load(Sheet::dailogo0), Load(Sheet::dailogo1),
        Load(Sheet::Picture9), Load(Sheet::End_Pic), Load(Sheet::Picture8), Load(Sheet::Picture6),
    };
    return sheets;
}

}  // namespace pelo
