/*
 * Puts new content in place of a file through a temporary sibling, so the target changes in one
 * rename after its bytes are synced. The path is first checked and a link resolved, because
 * renaming over a link would replace the link itself. If the temporary cannot be created for lack
 * of permission, an existing target is rewritten through its own descriptor, with its old content
 * held in memory. Failures travel as errno, saved before any cleanup call can change it, and end
 * as text.
 */
#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::string reason(int error) { return std::strerror(error); }

// Writes all of `bytes` to `fd`; false with errno set when a write fails.
bool write_all(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write of 0 bytes sets no errno; EIO gives the caller a reason and keeps the loop from
    // spinning.
    if (wrote == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<size_t>(wrote);
  }
  return true;
}

// The whole content of an open file from its start; false when it cannot be read.
bool read_all(int fd, std::string& bytes) {
  if (lseek(fd, 0, SEEK_SET) != 0) return false;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    bytes.append(buffer, static_cast<size_t>(got));
  }
}

// Writes `bytes` over the content of an open file and cuts it to their size.
bool overwrite(int fd, const std::string& bytes) {
  // The cut comes after the write: 4 bytes over an old 10 leave 6 stale ones, which ftruncate
  // removes.
  return lseek(fd, 0, SEEK_SET) == 0 && write_all(fd, bytes) &&
         ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
}

// The folder that takes no new file: the file is written where it is; on a
// failure its old bytes go back.
std::string replace_in_place(const std::string& target, const std::string& bytes) {
  const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return reason(errno);
  std::string old;
  if (!read_all(fd, old)) {
    const int error = errno;
    ::close(fd);
    return reason(error);
  }
  if (overwrite(fd, bytes)) {
    if (::close(fd) == 0) return "";
    return reason(errno);
  }
  const int error = errno;
  overwrite(fd, old);
  ::close(fd);
  return reason(error);
}

// The umask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
mode_t creation_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string replace_file(const std::string& path, const std::string& bytes) {
  if (path.empty()) return "no file name";
  std::string target = path;
  struct stat info;
  bool exists = stat(path.c_str(), &info) == 0;
  struct stat link;
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (!exists) return "it is a symbolic link to a file that does not exist";
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return reason(errno);
    target = resolved;
  }
  if (exists && !S_ISREG(info.st_mode)) {
    return "it is not a regular file (a device, a pipe or a folder): nothing was written";
  }
  const size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // "out/a.txt" gives "out/.a.txt.XXXXXX" and "a.txt" gives "./.a.txt.XXXXXX". Staying in the
  // target's folder matters because rename cannot cross file systems.
  std::string temporary = folder + (slash == std::string::npos ? "/" : "") + "." + name + ".XXXXXX";
  std::vector<char> pattern(temporary.begin(), temporary.end());
  pattern.push_back('\0');
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    const int error = errno;
    if (exists && (error == EACCES || error == EPERM || error == EROFS)) {
      return replace_in_place(target, bytes);
    }
    return reason(error);
  }
  temporary = pattern.data();
  // mkstemp creates the file with mode 0600, so the mode is set explicitly; 07777 drops the file
  // type bits from st_mode.
  const mode_t mode = exists ? (info.st_mode & 07777) : creation_mode();
  bool written = fchmod(fd, mode) == 0 && write_all(fd, bytes) && fsync(fd) == 0;
  int error = written ? 0 : errno;
  // close can report a late write error, but an earlier failure keeps its own errno.
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && rename(temporary.c_str(), target.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    unlink(temporary.c_str());
    return reason(error);
  }
  return "";
}
