// Where the programs find the files the package ships: beside them, else in the shared folder.
#include "package_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class PackageFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/package_files_test_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    root_ = folder;
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "share" / "ordamex");
  }
  void TearDown() override { fs::remove_all(root_); }
  static void touch(const fs::path& path) { std::ofstream(path) << "x"; }

  fs::path root_;
};

TEST_F(PackageFilesTest, BesideTheProgramComesFirst) {
  touch(root_ / "bin" / "Lp.html");
  touch(root_ / "share" / "ordamex" / "Lp.html");
  EXPECT_EQ(package_file((root_ / "bin").string(), "Lp.html"),
            (root_ / "bin" / "Lp.html").string());
}

TEST_F(PackageFilesTest, InstalledInTheSharedFolder) {
  touch(root_ / "share" / "ordamex" / "Lp.html");
  EXPECT_EQ(package_file((root_ / "bin").string(), "Lp.html"),
            (root_ / "share" / "ordamex" / "Lp.html").string());
}

TEST_F(PackageFilesTest, MissingNamesTheInstalledPlace) {
  EXPECT_EQ(package_file((root_ / "bin").string(), "Lp.html"),
            (root_ / "share" / "ordamex" / "Lp.html").string());
}

TEST_F(PackageFilesTest, AFolderBesideIsNoFile) {
  fs::create_directories(root_ / "bin" / "Lp.html");
  EXPECT_EQ(package_file((root_ / "bin").string(), "Lp.html"),
            (root_ / "share" / "ordamex" / "Lp.html").string());
}
