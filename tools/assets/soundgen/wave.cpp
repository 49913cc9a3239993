/*
 * Builds WAVE images and sound archives as byte vectors, and moves such vectors to and from disk.
 * Numbers go through Put16 and Put32, which write the low byte first whatever the host's byte
 * order. Failures surface as exceptions, including those the text-file helpers report by returning
 * false.
 */
#include "wave.h"

#include <cmath>
#include <stdexcept>
#include <string_view>

#include "text_file.h"

namespace pelo::soundgen {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

// The RIFF size leaves out its own first 8 bytes: 100 samples give 200 data bytes, a size of 236
// and 244 bytes in all.
std::vector<uint8_t> WaveImage(const std::vector<float>& samples, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, uint32_t(rate));
    Put32(out, uint32_t(rate) * 2);  // bytes per second
    Put16(out, 2);                   // block align
    Put16(out, 16);                  // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        // A NaN comes out as 1.0, because fmin returns its other argument.
        const float clipped = std::fmax(-1.0f, std::fmin(1.0f, s));
        // Scaling by 32767 keeps both ends in range: -1 becomes -32767.
        const auto v = static_cast<int16_t>(std::nearbyint(clipped * 32767.0f));
        Put16(out, static_cast<uint16_t>(v));
    }
    return out;
}

// No offsets are stored; they follow from the lengths. Sounds of 10 and 20 bytes start at 12 and
// 22, after 4 header bytes and two 4-byte lengths.
std::vector<uint8_t> ArchiveImage(const std::vector<std::vector<uint8_t>>& sounds) {
    if (sounds.size() > 99) throw std::invalid_argument("an archive holds at most 99 sounds");
    std::vector<uint8_t> out = {'C', 'W', 'V', uint8_t(sounds.size())};
    for (const auto& s : sounds) {
        if (s.empty() || s.size() > 0x7fffffffu) throw std::invalid_argument("every sound needs 1 to 2^31-1 bytes");
        Put32(out, static_cast<uint32_t>(s.size()));
    }
    for (const auto& s : sounds) out.insert(out.end(), s.begin(), s.end());
    return out;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::string text, why;
    if (!ReadTextFile(path, text, &why)) throw std::runtime_error(why);
    return {text.begin(), text.end()};
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string why;
    // The size is passed explicitly, so zero bytes in the data do not end it early.
    if (!ReplaceTextFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &why))
        throw std::runtime_error(why);
}

}  // namespace pelo::soundgen
