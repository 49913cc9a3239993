// peloHelp: the game's help browser.
#include "form1.h"

int main(int argc, char** argv) { return pelo::help::RunHelp(argc, argv); }
