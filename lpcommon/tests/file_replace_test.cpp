#include "file_replace.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

// A folder of the running test's own, removed with everything in it at the end.
class Folder {
 public:
  Folder() {
    std::string pattern = test_temp_path("XXXXXX");
    path_ = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~Folder() {
    if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // The names in the folder, "." and ".." left out.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    DIR* dir = opendir(path_.c_str());
    while (dirent* entry = dir ? readdir(dir) : nullptr) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") found.push_back(name);
    }
    if (dir) closedir(dir);
    return found;
  }

 private:
  std::string path_;
};

void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ReplaceFile, ReplacesTheBytesAndKeepsThePermissions) {
  Folder folder;
  const std::string path = folder.file("model.lpx");
  write(path, "old text that is longer than the new one");
  chmod(path.c_str(), 0640);
  EXPECT_EQ(replace_file(path, "new"), "");
  EXPECT_EQ(read_file(path), "new");
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"model.lpx"});
  // A new file is made too.
  EXPECT_EQ(replace_file(folder.file("fresh.lpx"), "fresh"), "");
  EXPECT_EQ(read_file(folder.file("fresh.lpx")), "fresh");
}

TEST(ReplaceFile, FollowsASymbolicLinkWhichStaysALink) {
  Folder folder;
  const std::string target = folder.file("target.lpx");
  const std::string link = folder.file("link.lpx");
  write(target, "old");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  EXPECT_EQ(replace_file(link, "new"), "");
  EXPECT_EQ(read_file(target), "new");
  struct stat info;
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST(ReplaceFile, RefusesWhatIsNoRegularFile) {
  Folder folder;
  const std::string pipe = folder.file("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_NE(replace_file(pipe, "bytes").find("not a regular file"), std::string::npos);
  struct stat info;
  ASSERT_EQ(lstat(pipe.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  const std::string sub = folder.file("folder");
  ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
  EXPECT_NE(replace_file(sub, "bytes"), "");
  EXPECT_NE(replace_file(folder.file("missing/model.lpx"), "bytes"), "");
}

// A write that fails half-way, as on a full disk (a file-size limit stands in
// for it, in a child process so the limit stays there): the old file keeps
// every byte and nothing is left beside it.
TEST(ReplaceFile, AFailedWriteLeavesTheOldFile) {
  Folder folder;
  const std::string path = folder.file("model.lpx");
  const std::string old(300, 'o');
  write(path, old);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string failure = replace_file(path, std::string(5000, 'n'));
    _exit(failure.empty() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail";
  EXPECT_EQ(read_file(path), old);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"model.lpx"});
}

}  // namespace
