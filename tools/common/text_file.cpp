#include "text_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace pelo {

bool ReadTextFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad()) return false;
    text = all.str();
    return true;
}

bool ReplaceTextFile(const std::string& path, const std::string& text) {
    const std::string copy = path + ".new";
    {
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::remove(copy.c_str());
            return false;
        }
    }
    if (std::rename(copy.c_str(), path.c_str()) != 0) {
        std::remove(copy.c_str());
        return false;
    }
    return true;
}

}  // namespace pelo
