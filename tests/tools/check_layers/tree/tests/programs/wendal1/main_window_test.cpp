// tests/programs/wendal1/main_window_test.cpp
#include "programs/wendal1/main_window.h"

#include <QApplication>
