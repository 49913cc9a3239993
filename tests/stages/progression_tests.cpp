// Placeholder until the progression tests land.
#include <gtest/gtest.h>
