#pragma once
// One QApplication for a whole test program, gone before the process's own
// exit handlers run (Qt's static data does not outlive them). A test file
// includes this once; the environment registers itself.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>

namespace pelo::test {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "pelo_qt_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] inline ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace pelo::test
