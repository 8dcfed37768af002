#include "platform/engine/FileReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/Quoted.h"

namespace engine {
namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::atomic<uint64_t> tempCounter{0};

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes, bool durable, std::string& error) {
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = file;
        temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = "cannot create " + Quoted(temp) + ": " + ErrnoText(errno);
        return false;
    }
    auto fail = [&](const std::string& step) {
        error = step + " " + Quoted(temp) + ": " + ErrnoText(errno);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    if (!WriteAll(fd, bytes)) return fail("cannot write");
    if (durable && ::fsync(fd) != 0) return fail("cannot sync");
    const int closing = fd;
    fd = -1;
    if (::close(closing) != 0) return fail("cannot close");
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = "cannot rename " + Quoted(temp) + " to " + Quoted(file) + ": " + ErrnoText(errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (!durable) return true;
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || ::fsync(dirFd) != 0)
        Log::Warning("could not sync the folder " + Quoted(dir) + " after replacing " + Quoted(file) + ": " +
                     ErrnoText(errno));
    if (dirFd >= 0) ::close(dirFd);
    return true;
}

}  // namespace engine
