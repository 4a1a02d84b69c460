#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // The game reads in the system's language; tests read the same English on every machine
    // (and so does every game a test starts), unless a test sets a locale of its own.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(variable);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
