#include <iostream>
#include <string>
#include <vector>

#include "host/desktop/DesktopMain.h"

int main(int argc, char** argv) {
    return krvhost::runDesktopMain(std::vector<std::string>(argv + 1, argv + argc), std::cout);
}
