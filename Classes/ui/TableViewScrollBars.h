#pragma once

// The scroll-bar picture names now live with the list itself.
#include "ui/TableView.h"
