#pragma once
// What every fuzz harness shares: the entry point each one defines, and a scratch file for readers that
// take a path.
#include <cstddef>
#include <cstdint>
#include <string>

// Runs the harness once on the input. libFuzzer calls it; the replay driver calls it for each corpus file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Writes the input to `name` in a folder of this process (made on first use, removed at exit) and gives
// the path. The files a reader writes beside it stay in that folder.
std::string WriteFuzzInput(const std::uint8_t* data, std::size_t size, const std::string& name);

// The bytes of a file a reader or writer left, empty when there is none.
std::string ReadFuzzFile(const std::string& path);

// Every message box the code under test raises takes its default answer without a word: a harness has
// nobody to answer it.
void AnswerMessageBoxesSilently();

// Stops the process so that the fuzzer keeps the input: a property of the code under test did not hold.
[[noreturn]] void FuzzPropertyFailed(const char* what);
