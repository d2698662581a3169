// Test entry point: a QApplication exists for the whole run (fonts, images,
// widgets need it), on the offscreen platform unless another was chosen.
#include <QApplication>
#include <gtest/gtest.h>

// The sanitizers ask these hooks for their options, so a test program behaves
// the same under ctest and run by hand.
extern "C" {
__attribute__((used)) const char* __asan_default_options() { return NORVIK_ASAN_OPTIONS; }
__attribute__((used)) const char* __lsan_default_options() { return NORVIK_LSAN_OPTIONS; }
__attribute__((used)) const char* __ubsan_default_options() { return NORVIK_UBSAN_OPTIONS; }
}

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
