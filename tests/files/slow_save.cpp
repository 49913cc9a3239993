// A save whose flush to disk is held back, as on a slow or stalled disk: it
// saves FILE with the game's own SaveFile, and when the save forces its
// temporary to disk it first makes the temporary look two minutes old (as
// a flush held that long leaves it), creates PAUSED and waits until GO
// exists. Prints "saved" or why not; exit 0 only when saved.
// Usage: files_slow_save FILE TEXT PAUSED GO
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_io.h"

namespace {

const char* gPaused = nullptr;
const char* gGo = nullptr;
constexpr int kLongestWaitTenths = 600;

bool IsSavesTemporary(int fd) {
    char name[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), name, sizeof name - 1);
    return n > 0 && std::string_view(name, static_cast<size_t>(n)).ends_with(".tmp");
}

void HoldBack(int fd) {
    struct timespec twoMinutesAgo[2];
    ::clock_gettime(CLOCK_REALTIME, &twoMinutesAgo[0]);
    twoMinutesAgo[0].tv_sec -= 120;
    twoMinutesAgo[1] = twoMinutesAgo[0];
    ::futimens(fd, twoMinutesAgo);
    const int marker = ::open(gPaused, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (marker >= 0) ::close(marker);
    struct stat st;
    for (int i = 0; i < kLongestWaitTenths && ::stat(gGo, &st) != 0; ++i) ::usleep(100000);
}

}  // namespace

// Found before the C library's by the save linked into this program.
extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    if (gGo != nullptr && IsSavesTemporary(fd)) {
        HoldBack(fd);
        gGo = nullptr;  // once
    }
    return real ? real(fd) : (errno = ENOSYS, -1);
}

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: files_slow_save FILE TEXT PAUSED GO\n", stderr);
        return 2;
    }
    gPaused = argv[3];
    gGo = argv[4];
    std::string why;
    if (pelo::files::SaveFile(argv[1], argv[2], &why) != pelo::files::SaveResult::Saved) {
        std::printf("%s\n", why.c_str());
        return 1;
    }
    std::puts("saved");
    return 0;
}
