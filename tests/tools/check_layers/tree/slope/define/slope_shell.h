#pragma once

#include "definecore/app/define_app.h"
