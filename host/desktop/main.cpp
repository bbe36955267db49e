#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <iostream>
#include <string>
#include <vector>

#include "host/desktop/DesktopMain.h"

int main(int argc, char** argv) {
#if defined(M_MMAP_THRESHOLD)
    // Big blocks (decoded pictures, downloads) go back to the system as soon as they are freed. By
    // default the threshold for that rises with every big block freed, and the pictures of screens
    // long gone then stay in the process's memory.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    return krvhost::runDesktopMain(std::vector<std::string>(argv + 1, argv + argc), std::cout);
}
