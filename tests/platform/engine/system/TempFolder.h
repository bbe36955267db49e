#pragma once

#include "tests/support/TempFolder.h"

using TempFolder = krvtest::TempFolder;
