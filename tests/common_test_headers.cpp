// The object that carries the precompiled common test headers (common_test_headers.h).
