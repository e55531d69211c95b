// Test fixtures: every test gets its own temporary directory, its own settings and class store
// (XDG directories pointed into it) and a fresh headless platform.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/headless/HeadlessPlatform.h"

namespace testsupport {

// A directory that exists for the life of the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);

// Makes the platform a test runs on, once XDG_CONFIG_HOME and XDG_DATA_HOME point into the
// test's directory (so a platform that reads them at construction finds the test's own).
using PlatformMaker = std::function<std::unique_ptr<platform::Platform>(const TempDir&)>;

// Installs a HeadlessPlatform whose settings live in the test's directory, and points
// XDG_CONFIG_HOME and XDG_DATA_HOME there, for the duration of the test.
class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest();
    // The same isolation on another platform (the Qt one); headless() is then not available.
    explicit HeadlessTest(const PlatformMaker& makePlatform);
    ~HeadlessTest() override;
    platform::HeadlessPlatform& headless();
    bool OnHeadlessPlatform() const { return headless_ != nullptr; }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    platform::HeadlessPlatform* headless_ = nullptr;
    std::string oldConfig_, oldData_;
};

}  // namespace testsupport
