/*
 * Turns the compiled-in art into pixel buffers, setting the kOpaque bits on each pixel. The common
 * sheets are built together on the first GameSheets call, and each ending picture on its own first
 * request.
 */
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
    // The values are matched to the members of Sheets by position, so the order here must follow
    // the declaration; a swap would still compile.
    static const Sheets sheets{
        Load(Sheet::Tiles),          Load(Sheet::Goal),  Load(Sheet::Ivy),          Load(Sheet::Donut),
        Load(Sheet::Spike),          Load(Sheet::Drink), Load(Sheet::SidewaysLift), Load(Sheet::UpDownLift),
        Load(Sheet::Spring),         Load(Sheet::Warp),  Load(Sheet::Heroine),      Load(Sheet::HeroineMask),
        Load(Sheet::HeroinePowered), Load(Sheet::Logo),  Load(Sheet::LogoMask),     Load(Sheet::Prompt),
        Load(Sheet::PanelLettering),
    };
    return sheets;
}

const PixelBuffer& Sheets::Ending() const {
    static const PixelBuffer ending = Load(art::Sheet::Ending);
    return ending;
}

const PixelBuffer& Sheets::EndingOverlay() const {
    static const PixelBuffer overlay = Load(art::Sheet::EndingOverlay);
    return overlay;
}

}  // namespace pelo
