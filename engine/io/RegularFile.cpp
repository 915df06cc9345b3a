/*
 * Reads a whole file into memory within a size limit, and finds an unused name beside a given one.
 * The status keeps a file that does not exist apart from one that could not be read, which lets
 * PlayerPrefs start empty in the first case and hold back its saves in the second. The kind and
 * size are checked on the open descriptor, so they belong to the very file that is then read.
 */
#include "engine/io/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <system_error>

namespace engine {

namespace {

constexpr int kMaxAsideNumber = 1000;

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string TooLargeText(std::size_t limit) {
    return "the file is larger than the limit of " + std::to_string(limit) + " bytes";
}

}  // namespace

RegularFile::Status RegularFile::ReadAll(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                                         std::string& error, std::size_t maxBytes) {
    bytes.clear();
    // Without O_NONBLOCK the opening of a pipe would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Copied first, because building the message could change errno before the test below.
        const int code = errno;
        error = ErrnoText(code);
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either.
        return code == ENOENT || code == ENOTDIR ? Status::Missing : Status::Failed;
    }
    struct stat info {};
    Status status = Status::Read;
    if (::fstat(fd, &info) != 0) {
        error = ErrnoText(errno);
        status = Status::Failed;
    } else if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is no regular file";
        status = Status::NotAFile;
    } else if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        error = TooLargeText(maxBytes);
        status = Status::TooLarge;
    }
    try {
        // Only a hint that saves regrowth: the loop reads until the end of the file, whatever size
        // was reported.
        if (status == Status::Read) bytes.reserve(static_cast<std::size_t>(info.st_size));
        std::uint8_t buffer[65536];
        while (status == Status::Read) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = ErrnoText(errno);
                status = Status::Failed;
            } else if (n == 0) {
                break;
            } else if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) {
                // The file grew while it was read.
                error = TooLargeText(maxBytes);
                status = Status::TooLarge;
            } else {
                // The total stays within maxBytes, so the subtraction above cannot wrap: with a
                // limit of 100 and 60 bytes held, a read of 50 exceeds the 40 left and is refused.
                bytes.insert(bytes.end(), buffer, buffer + n);
            }
        }
    } catch (const std::bad_alloc&) {
        // Caught here so that the descriptor is still closed below.
        error = "not enough memory for the file";
        status = Status::Failed;
    }
    ::close(fd);
    if (status != Status::Read) bytes = {};
    return status;
}

std::filesystem::path RegularFile::FreeName(const std::filesystem::path& base) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as a taken
    // name.
    if (!std::filesystem::exists(std::filesystem::symlink_status(base, ec))) return base;
    for (int n = 1; n <= kMaxAsideNumber; ++n) {
        std::filesystem::path name = base;
        name += "." + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(name, ec))) return name;
    }
    // The base name and all numbers up to kMaxAsideNumber are taken; callers must test for the
    // empty path.
    return {};
}

}  // namespace engine
