/*
 * Writes a temporary file in full, flushes and closes it, and only then renames it over the
 * target. The order matters: a rename ahead of the flush could, after a crash, leave the target's
 * name on content that never reached the disk. A failure up to the rename sets `error` and returns
 * false.
 */
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace engine {

namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A result of zero counts as failure too, since retrying without progress could loop
        // forever.
        if (n <= 0) return false;
        // A write may take fewer bytes than asked: if 4 of 10 are taken, the next call starts at
        // offset 4 with 6 left.
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool AtomicFile::Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error,
                         bool uniqueTemporary) {
    static std::atomic<unsigned> s_counter{0};
    std::string temp = path.string() + ".tmp";
    if (uniqueTemporary) temp += std::to_string(::getpid()) + "_" + std::to_string(++s_counter);
    const std::string target = path.string();

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create '" + temp + "': " + ErrnoText(errno);
        return false;
    }
    bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Kept now because close may overwrite errno, and the first failure is the one to report.
    int writeErrno = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        writeErrno = errno;
    }
    if (!written) {
        error = "cannot write '" + temp + "': " + ErrnoText(writeErrno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = "cannot replace '" + target + "': " + ErrnoText(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself is durable only once the folder is.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
