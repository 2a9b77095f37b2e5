// platform/base/format.h
#pragma once
