#pragma once

// The construction helpers of the vu toolkit in one include.
#include "ui/Button.h"
#include "ui/VuFormat.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
