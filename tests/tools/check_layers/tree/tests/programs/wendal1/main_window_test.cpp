#include "programs/wendal1/main_window.h"

#include <QApplication>
